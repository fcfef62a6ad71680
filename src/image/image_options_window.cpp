// The Image Options window TForm19.
#include "image/image_options_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/message_window.h"
#include "ui/picture.h"

namespace tulm::image {

ImageOptionsWindow::ImageOptionsWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup) {
  setObjectName("TForm19");
  setWindowTitle(builtInTitle(19));
  setFixedSize(225, 294);
  auto label = [this](const char* name, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 16);
    return l;
  };
  auto edit = [this](const char* name, const QString& text, int y) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setGeometry(10, y, 205, 21);
    return e;
  };
  label("text2", builtInText(19, "text2"), 10, 8, 120);
  label("Label3", "[0..100]", 150, 8, 65)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1_ = edit("Edit1", "75", 26);
  label("Label1", builtInText(19, "Label1"), 10, 54, 205);
  Edit2_ = edit("Edit2", "100", 72);
  label("Label2", builtInText(19, "Label2"), 10, 100, 205);
  Edit3_ = edit("Edit3", "100", 118);
  label("Label4", builtInText(19, "Label4"), 10, 148, 205);
  for (int i = 0; i < 5; ++i) {
    const QString name = QString("RadioButton%1").arg(i + 1);
    choices_[i] = new QRadioButton(builtInText(19, qPrintable(name)), this);
    choices_[i]->setObjectName(name);
    choices_[i]->setGeometry(18, 166 + 18 * i, 200, 18);
  }
  choices_[0]->setChecked(true);
  ye_ = new QWidget(this);
  ye_->setObjectName("ye");
  ye_->setGeometry(20, 256, 84, 34);
  n_ = new QWidget(this);
  n_->setObjectName("n");
  n_->setGeometry(121, 256, 84, 34);
  auto* yes = new ui::Picture("yes", ye_);
  yes->setGeometry(2, 2, 80, 30);
  yes->setPixmap(MessageWindow::defaultYesPicture());
  auto* no = new ui::Picture("no", n_);
  no->setGeometry(2, 2, 80, 30);
  no->setPixmap(MessageWindow::defaultNoPicture());
  yes_ = yes;
  no_ = no;
  connect(yes, &ui::Picture::clicked, this, &ImageOptionsWindow::yesClick);
  connect(no, &ui::Picture::clicked, this, &ImageOptionsWindow::noClick);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(yes), static_cast<QWidget*>(no)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  new ui::DialogKeys(
      this, [this] { yesClick(); }, [this] { noClick(); });
  // The window, its edits and labels take the dialogs' colours at start; the buttons' backings are its own.
  hover(nullptr);
}

ImageOptions ImageOptionsWindow::ask(const ImageOptions& current) {
  Edit1_->setText(QString::number(current.quality));
  Edit2_->setText(QString::number(current.dpiX));
  Edit3_->setText(QString::number(current.dpiY));
  choices_[encodeChoice(current.encodeOption)]->setChecked(true);
  exec();
  return shownValues();
}

ImageOptions ImageOptionsWindow::shownValues() const {
  ImageOptions o;
  // Both ways of closing leave whole numbers in the edits; the fallbacks are for a window closed otherwise.
  o.quality = correctedQuality(Edit1_->text()).toInt();
  o.dpiX = correctedResolution(Edit2_->text()).toInt();
  o.dpiY = correctedResolution(Edit3_->text()).toInt();
  for (int i = 0; i < 5; ++i)
    if (choices_[i]->isChecked()) o.encodeOption = encodeOptionOfChoice(i);
  return o;
}

void ImageOptionsWindow::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void ImageOptionsWindow::FormShow() {
  keptQuality_ = Edit1_->text();
  keptDpiX_ = Edit2_->text();
  keptDpiY_ = Edit3_->text();
  for (int i = 0; i < 5; ++i)
    if (choices_[i]->isChecked()) keptChoice_ = i;
  ui::setTag(this, 0);
  hover(nullptr);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  Edit1_->setFocus();
  Edit1_->selectAll();
}

void ImageOptionsWindow::yesClick() {
  Edit1_->setText(correctedQuality(Edit1_->text()));
  Edit2_->setText(correctedResolution(Edit2_->text()));
  Edit3_->setText(correctedResolution(Edit3_->text()));
  ui::setTag(this, kAccepted);
  done(kAccepted);
}

void ImageOptionsWindow::noClick() {
  Edit1_->setText(keptQuality_);
  Edit2_->setText(keptDpiX_);
  Edit3_->setText(keptDpiY_);
  choices_[keptChoice_]->setChecked(true);
  ui::setTag(this, kCancelled);
  done(kCancelled);
}

// The title bar's close button counts as No.
void ImageOptionsWindow::reject() {
  if (isVisible()) noClick();
}

void ImageOptionsWindow::hover(QWidget* backing) {
  ui::setColor(ye_, backing == ye_ ? setup_.video_bar_color : setup_.video_bar_text_color);
  ui::setColor(n_, backing == n_ ? setup_.video_bar_color : setup_.video_bar_text_color);
}

bool ImageOptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) hover(watched == yes_ ? ye_ : watched == no_ ? n_ : nullptr);
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm::image
