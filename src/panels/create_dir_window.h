// The "Create Directory" window (TForm18): one edit for the new folder's name, created in a base folder.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QLabel;

namespace tulm {

struct SetupRecord;

class CreateDirWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CreateDirWindow(const SetupRecord& setup, QWidget* parent = nullptr);

  // F7 in a panel: the new folder goes into baseFolder; the edit starts empty. Returns 1 when a folder was made.
  int showFor(const QString& baseFolder);
  // The command line's MD: the name is preset in the edit (preset flag 1 while the window is up).
  int showPreset(const QString& baseFolder, const QString& name);

  void setBaseFolder(const QString& folder) { base_ = folder; }
  QString baseFolder() const { return base_; }
  void setPreset(bool on) { preset_ = on; }
  bool preset() const { return preset_; }
  QLineEdit* edit() const { return edit_; }
  // The folder the last Yes made (empty when none).
  QString createdPath() const { return created_; }

  // How errors are shown; a plain message box unless replaced (tests).
  void setErrorReporter(std::function<void(const QString& caption, const QString& text)> report) {
    report_ = std::move(report);
  }

  void yesClick();
  void noClick();

 protected:
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void hover(QWidget* backing);

  const SetupRecord& setup_;
  QLineEdit* edit_;
  QWidget* ye_;
  QWidget* n_;
  QLabel* yes_;
  QLabel* no_;
  QString base_;
  QString created_;
  bool preset_ = false;
  std::function<void(const QString&, const QString&)> report_;
};

}  // namespace tulm
