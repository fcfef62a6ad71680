// The version file's download over libcurl, its rules, and the questions of the update check.
#include "tools/update_check.h"

#include <QFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QUrl>

#include "core/atomic_file.h"
#include "core/curl_library.h"
#include "core/message_texts.h"
#include "core/program_folder.h"
#include "core/settings_file_read.h"
#include "core/settings_records.h"
#include "platform/shell.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

constexpr const char* kDefaultServer = "https://tulmcommander.example.org";
constexpr qint64 kMaxVersionFile = 64 * 1024;

struct Transfer {
  QByteArray body;
  const std::atomic<bool>* cancel;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A version file is a few lines; a server sending more is not ours.
  if (t->body.size() + qint64(n) > kMaxVersionFile) return 0;
  t->body.append(data, qsizetype(n));
  return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

QStringList lines(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
  text.replace("\r\n", "\n");
  return text.split('\n');
}

}  // namespace

QString updateServerBase() {
  const auto bytes = readSettingsFile(programPath("data/update.dat"), 4096, LongFile::Refuse);
  const QString base = bytes ? lines(*bytes).value(0).trimmed() : QString();
  if (!base.isEmpty()) return base;
  // Without the file, the environment may name another server (the tests point it at the loopback address).
  const QString fromEnvironment = qEnvironmentVariable("TULM_UPDATE_SERVER");
  return fromEnvironment.isEmpty() ? QString(kDefaultServer) : fromEnvironment;
}

QString updateAddress(const QString& base, const QString& name) { return base + "//tcommander//" + name; }

VersionOffer readVersionOffer(const QByteArray& versionFile, const QByteArray& ownVersionFile) {
  VersionOffer offer;
  const QStringList l = lines(versionFile);
  bool newestOk = false, ownOk = false;
  const int newest = l.value(0).trimmed().toInt(&newestOk);
  const int own = QString::fromUtf8(ownVersionFile.left(1)).toInt(&ownOk);
  if (!newestOk || !ownOk) return offer;
  offer.newest = newest;
  offer.addresses = l.mid(1, 3);
  for (QString& a : offer.addresses) a = a.trimmed();
  offer.kind = own < newest ? VersionOffer::Newer : VersionOffer::NoUpdate;
  return offer;
}

bool isWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool downloadFile(const QString& url, const QString& path, const std::atomic<bool>& cancel) {
  const CurlApi* api = curlLibrary();
  if (!api) return false;  // reported as a server not found: the check cannot reach one either way
  const CurlApi& lib = *api;
  CURL* curl = lib.easy_init();
  if (!curl) return false;
  Transfer transfer{{}, &cancel};
  const QByteArray address = url.toUtf8();
  lib.easy_setopt(curl, CURLOPT_URL, address.constData());
  lib.easy_setopt(curl, CURLOPT_USERAGENT, "InetURL/1.0");
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode result = lib.easy_perform(curl);
  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.easy_cleanup(curl);
  // A transfer that broke off after the server answered still counts, as its first part was received.
  const bool answered = result == CURLE_OK || (status >= 200 && status < 300 && !transfer.body.isEmpty());
  if (!answered || cancel.load()) return false;
  return writeFileAtomically(path, transfer.body);
}

UpdateCheck::UpdateCheck(SetupRecord& setup, MessageWindow* message, QWidget* centreOn)
    : setup_(setup), message_(message), centreOn_(centreOn) {
  notify_ = [this](const QString& text) { QMessageBox::information(centreOn_, "Tulm commander", text); };
}

UpdateCheck::~UpdateCheck() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void UpdateCheck::t_webTimer() { start(true); }

void UpdateCheck::Update1Click() { start(false); }

void UpdateCheck::start(bool automatic) {
  if (busy_) return;
  busy_ = true;
  if (worker_.joinable()) worker_.join();
  const QString url = updateAddress(updateServerBase(), "ver.ini");
  const QString path = programPath("data/ver.ini");
  worker_ = std::thread([this, url, path, automatic] {
    const bool ok = downloadFile(url, path, cancel_);
    // The destructor joins this thread before the object goes, so the call is posted to a living object.
    QMetaObject::invokeMethod(
        this, [this, automatic, ok] { downloaded(automatic, ok); }, Qt::QueuedConnection);
  });
}

void UpdateCheck::downloaded(bool automatic, bool ok) {
  if (!ok) {
    if (!automatic) notify_(messageText(MessageLine::UpdateServerNotFound));
  } else {
    const auto versionFile = readSettingsFile(programPath("data/ver.ini"), kMaxVersionFile);
    const auto own = readSettingsFile(programPath("data/ver.ver"), 16);
    offer(readVersionOffer(versionFile.value_or(QByteArray()), own.value_or(QByteArray())), automatic);
  }
  busy_ = false;
  emit checkFinished();
}

void UpdateCheck::offer(const VersionOffer& offer, bool automatic) {
  if (offer.kind == VersionOffer::Unreadable) return;
  if (offer.kind == VersionOffer::NoUpdate) {
    if (!automatic) notify_(messageText(MessageLine::UpdateNotFound));
    return;
  }
  const int i = int(QRandomGenerator::global()->bounded(3));
  const QString address = offer.addresses.value(i);
  if (!message_) return;
  message_->setCentreOn(centreOn_);
  int answer;
  if (automatic) {
    // Only the automatic question offers to stop asking; its texts are the built-in ones.
    if (setup_.auto_update_off != 0) return;
    bool stop = false;
    answer = message_->ask("Update Tulm Veruduved?", "Download new version: 2." + QString::number(offer.newest) + "?",
                           true, &stop);
    setup_.auto_update_off = stop ? 1 : 0;
  } else {
    answer = message_->ask(messageText(MessageLine::UpdateQuestion),
                           messageText(MessageLine::DownloadNewVersion) + QString::number(offer.newest) + "?");
  }
  if (answer == MessageWindow::Yes && isWebAddress(address)) platform::shell().openDocument(address);
}

}  // namespace tulm
