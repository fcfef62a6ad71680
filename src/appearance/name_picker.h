// TForm22, the name picker: lists the installed languages or skins and returns the chosen name.
#pragma once

#include <QDialog>
#include <QStringList>

#include "core/settings_records.h"

class QListWidget;

namespace tulm::ui {
class ConfirmButton;
class Picture;
}  // namespace tulm::ui

namespace tulm::appearance {

enum class PickerMode;

class NamePicker : public QDialog {
  Q_OBJECT
 public:
  explicit NamePicker(const SetupRecord& setup, QWidget* parent = nullptr);

  // The current name going in, the chosen one coming out (the window's hint text); closing the window with its
  // title bar leaves it as it was.
  QString name() const { return toolTip(); }
  void setName(const QString& name) { setToolTip(name); }
  // Language (tag 0) or skin (tag 1) mode.
  void setMode(PickerMode mode);
  PickerMode mode() const;

  // The download panel opens this address in the browser.
  static constexpr const char* kSkinPage = "https://tulm-commander.example.org/skins";

  void FormShow();
  void yesClick();
  void ListBox1DblClick();
  void Panel1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* ListBox1_;
  ui::Picture* Panel1_;
  ui::ConfirmButton* confirm_;
  QStringList names_;
};

}  // namespace tulm::appearance
