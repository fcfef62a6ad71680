// The update check: downloads the version file off the user-interface thread, compares it with the own
// version and offers one of its download addresses.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace tulm {

struct SetupRecord;
class MessageWindow;

// data/update.dat holds the update server's base address on its first line; without it the address in
// TULM_UPDATE_SERVER, else the maker's server.
QString updateServerBase();
// base + "//tcommander//" + name, as the server publishes its files.
QString updateAddress(const QString& base, const QString& name);

// What a version file offers against the own minor version.
struct VersionOffer {
  enum Kind { Unreadable, NoUpdate, Newer } kind = Unreadable;
  int newest = 0;
  QStringList addresses;  // lines 1 to 3
};
// ownVersionFile is data/ver.ver (its first character is the minor version digit).
VersionOffer readVersionOffer(const QByteArray& versionFile, const QByteArray& ownVersionFile);
// A downloaded address is opened only when it is a web address: the file comes from the network.
bool isWebAddress(const QString& address);

// Downloads url into path with libcurl (user agent "InetURL/1.0", the system's proxy, certificates verified);
// true when the file was written, also after a transfer that broke off midway. Blocks: run it on a worker,
// after an UpdateCheck exists (it sets the library up).
bool downloadFile(const QString& url, const QString& path, const std::atomic<bool>& cancel);

class UpdateCheck : public QObject {
  Q_OBJECT
 public:
  UpdateCheck(SetupRecord& setup, MessageWindow* message, QWidget* centreOn);
  ~UpdateCheck() override;

  // The automatic check (t_web's single tick): silent unless a newer version exists and auto_update_off is 0.
  void t_webTimer();
  // The check on demand: reports an unreachable server and "no update" too.
  void Update1Click();

  // How the notices are shown; a plain message box unless replaced (tests).
  void setNotifier(std::function<void(const QString&)> notify) { notify_ = std::move(notify); }
  bool busy() const { return busy_; }

 signals:
  // A check ended, whatever its outcome (after the question, when one was asked).
  void checkFinished();

 private:
  // download_to_data("ver.ini") on the worker, then done(ok) back here.
  void start(bool automatic);
  void downloaded(bool automatic, bool ok);
  void offer(const VersionOffer& offer, bool automatic);

  SetupRecord& setup_;
  QPointer<MessageWindow> message_;
  QPointer<QWidget> centreOn_;
  std::function<void(const QString&)> notify_;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  bool busy_ = false;
};

}  // namespace tulm
