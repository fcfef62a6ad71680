// The name picker TForm22: listing, confirming by button, double click, Enter or Escape, and the skin download.
#include "appearance/name_picker.h"

#include <QListWidget>

#include "appearance/name_list.h"
#include "core/language_table.h"
#include "core/program_folder.h"
#include "panels/copy_pictures.h"
#include "platform/shell.h"
#include "ui/confirm_button.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm::appearance {

NamePicker::NamePicker(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TForm22");
  setFixedSize(250, 340);
  ListBox1_ = new QListWidget(this);
  ListBox1_->setObjectName("ListBox1");
  ListBox1_->setGeometry(10, 10, 230, 240);
  connect(ListBox1_, &QListWidget::itemDoubleClicked, this, &NamePicker::ListBox1DblClick);
  Panel1_ = new ui::Picture("Panel1", this);
  Panel1_->setText(builtInText(22, "Panel1"));
  Panel1_->setAlignment(Qt::AlignCenter);
  Panel1_->setFrameShape(QFrame::Panel);
  Panel1_->setFrameShadow(QFrame::Raised);
  Panel1_->setCursor(Qt::PointingHandCursor);
  Panel1_->setGeometry(10, 255, 230, 30);
  connect(Panel1_, &ui::Picture::clicked, this, &NamePicker::Panel1Click);
  // Both keys confirm: Escape is no way out of a choice here.
  confirm_ = new ui::ConfirmButton(
      this, setup, {83, 296}, copyButtonPicture(true), [this] { yesClick(); }, [this] { yesClick(); });
  setMode(PickerMode::Language);
}

void NamePicker::setMode(PickerMode mode) { ui::setTag(this, int(mode)); }

PickerMode NamePicker::mode() const { return ui::tag(this) == 0 ? PickerMode::Language : PickerMode::Skin; }

void NamePicker::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void NamePicker::FormShow() {
  confirm_->highlight(false);
  ListBox1_->clear();
  const bool language = mode() == PickerMode::Language;
  // In language mode the list covers the download panel's place.
  ListBox1_->setFixedHeight(language ? 280 : 240);
  Panel1_->setVisible(!language);
  names_ = installedNames(programFolder(), mode());
  ListBox1_->addItems(names_);
  ListBox1_->setCurrentRow(rowOfName(names_, name()));
}

void NamePicker::yesClick() {
  const QList<QListWidgetItem*> selected = ListBox1_->selectedItems();
  if (!selected.isEmpty()) setName(nameOfRow(names_, ListBox1_->row(selected.first())));
  accept();
}

void NamePicker::ListBox1DblClick() {
  if (!ListBox1_->selectedItems().isEmpty()) yesClick();
}

void NamePicker::Panel1Click() { platform::shell().openDocument(kSkinPage); }

}  // namespace tulm::appearance
