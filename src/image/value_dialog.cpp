// The value dialog: its controls, the layouts the callers ask for, and the acceptance of its values.
#include "image/value_dialog.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/message_texts.h"
#include "image/value_rules.h"
#include "ui/message_window.h"

namespace tulm::image {

ValueDialog::ValueDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm4");
  setWindowTitle("Filters");
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);
  auto label = [this](const char* name, int y) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(10, y, 150, 16);
    return l;
  };
  auto edit = [this](const char* name, int y) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(160, y, 120, 22);
    e->installEventFilter(this);
    return e;
  };
  text2_ = label("text2", 12);
  Edit2_ = edit("Edit2", 10);
  Panel1_ = new QLabel(this);
  Panel1_->setObjectName("Panel1");
  Panel1_->setGeometry(160, 10, 120, 22);
  Panel1_->setAutoFillBackground(true);
  Panel1_->setCursor(Qt::PointingHandCursor);
  Panel1_->installEventFilter(this);
  text_ = label("text", 42);
  Edit1_ = edit("Edit1", 40);
  Edit3_ = edit("Edit3", 40);
  RadioButton1_ = new QRadioButton(this);
  RadioButton1_->setObjectName("RadioButton1");
  RadioButton1_->setGeometry(10, 8, 270, 20);
  RadioButton2_ = new QRadioButton(this);
  RadioButton2_->setObjectName("RadioButton2");
  RadioButton2_->setGeometry(10, 32, 270, 20);
  font_button_ = new QPushButton(".. Font ..", this);
  font_button_->setObjectName("font");
  font_button_->setGeometry(160, 10, 120, 24);
  connect(font_button_, &QPushButton::clicked, this, &ValueDialog::pickFont);
  Label1_ = label("Label1", 112);
  Label1_->setText(messageText(MessageLine::ColorSpace));
  color_ = new QComboBox(this);
  color_->setObjectName("color");
  color_->addItems({"RGB", "HSL", "YUV", "YIQ", "XYZ"});
  color_->setGeometry(160, 110, 120, 22);
  yes_ = new QPushButton(this);
  yes_->setObjectName("yes");
  yes_->setIcon(MessageWindow::defaultYesPicture());
  yes_->setIconSize(yes_->icon().availableSizes().value(0, QSize(60, 20)));
  no_ = new QPushButton(this);
  no_->setObjectName("no");
  no_->setIcon(MessageWindow::defaultNoPicture());
  no_->setIconSize(no_->icon().availableSizes().value(0, QSize(60, 20)));
  yes_->setAutoDefault(false);
  no_->setAutoDefault(false);
  connect(yes_, &QPushButton::clicked, this, &ValueDialog::yesClick);
  connect(no_, &QPushButton::clicked, this, &ValueDialog::noClick);
  font_.setFamily("Arial");
  font_.setPointSize(12);
}

int ValueDialog::ask(const ValueRequest& request) {
  using L = ValueRequest::Layout;
  request_ = request;
  setWindowTitle(request.caption);
  const bool count = request.layout == L::Count;
  const bool choice = request.layout == L::Choice || count;
  const bool textLayout = request.layout == L::Text;
  const bool colour = request.layout == L::Colour;
  const bool upper = !request.upperPrompt.isEmpty() && !colour;
  RadioButton1_->setVisible(choice);
  RadioButton2_->setVisible(choice);
  RadioButton1_->setText(request.choice1);
  RadioButton2_->setText(request.choice2);
  (count ? RadioButton2_ : RadioButton1_)->setChecked(true);
  // The count layout puts the count beside the second choice and the size under its prompt.
  RadioButton1_->setGeometry(10, 8, count ? 145 : 270, 20);
  RadioButton2_->setGeometry(10, 32, count ? 145 : 270, 20);
  Edit1_->setGeometry(160, count ? 30 : 40, 120, 22);
  text2_->setGeometry(10, count ? 64 : 12, 150, 16);
  Edit2_->setGeometry(160, count ? 62 : 10, 120, 22);
  text2_->setVisible(upper || colour || textLayout);
  text2_->setText(textLayout ? QString() : request.upperPrompt);
  Edit2_->setVisible(upper);
  Edit2_->setText(request.upper);
  Panel1_->setVisible(colour);
  QPalette pal = Panel1_->palette();
  pal.setColor(QPalette::Window, swatch_);
  Panel1_->setPalette(pal);
  text_->setVisible(!choice && !colour);
  text_->setText(request.prompt);
  Edit1_->setVisible((!choice || count) && !colour && !textLayout);
  Edit1_->setText(request.value);
  Edit3_->setVisible(textLayout);
  font_button_->setVisible(textLayout);
  Label1_->setVisible(request.layout == L::Repair);
  Label1_->setText(messageText(MessageLine::ColorSpace));  // a language may have replaced it since start
  color_->setVisible(request.layout == L::Repair);
  const int height = request.layout == L::Repair ? kTallHeight : count ? kCountHeight : kClientHeight;
  setFixedSize(kClientWidth, height);
  yes_->setGeometry(kClientWidth - 150, height - 32, 68, 26);
  no_->setGeometry(kClientWidth - 76, height - 32, 68, 26);
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  answer_ = 0;
  if (Edit1_->isVisible()) Edit1_->selectAll();
  if (textLayout) {
    Edit3_->setFocus();
    Edit3_->selectAll();
  } else if (Edit1_->isVisibleTo(this)) {
    Edit1_->setFocus();
  }
  exec();
  return answer_ == kAccepted ? kAccepted : kCancelled;
}

void ValueDialog::yesClick() {
  answer_ = kAccepted;
  if (request_.layout == ValueRequest::Layout::Count) {
    // No refusal here: "all" gives 0, an unreadable count the fallback, an unreadable size 0 (the caller's default).
    bool ok = false;
    const int n = Edit1_->text().trimmed().toInt(&ok);
    value_ = RadioButton1_->isChecked() ? 0 : ok && n > 0 ? n : request_.fallback;
    upper_ = Edit2_->text().trimmed().toInt();
    finish(kAccepted);
    return;
  }
  // What the dialog tests with no value field shown: the choice gives 1 or 0, a colour or a text nothing.
  const bool noValueField = request_.layout == ValueRequest::Layout::Colour;
  const ValueVerdict verdict =
      judgeValue({Edit1_->text(), Edit2_->isVisibleTo(this) ? Edit2_->text() : QStringLiteral("1"), request_.minimum,
                  request_.maximum, request_.fallback, RadioButton1_->isVisibleTo(this) || noValueField,
                  RadioButton1_->isChecked()});
  if (verdict.accepted) {
    value_ = verdict.value;
    upper_ = verdict.upper;
    finish(kAccepted);
    return;
  }
  answer_ = 0;
  Edit1_->setText(verdict.valueText);
  Edit1_->setFocus();
  Edit1_->selectAll();
  if (Edit2_->text() != verdict.upperText) {
    Edit2_->setText(verdict.upperText);
    Edit2_->selectAll();
  }
}

void ValueDialog::noClick() { finish(kCancelled); }

void ValueDialog::finish(int answer) {
  answer_ = answer;
  text2_->hide();
  Edit2_->hide();
  Panel1_->hide();
  accept();
}

int ValueDialog::colourSpace() const { return color_->currentIndex(); }
QString ValueDialog::text() const { return Edit3_->text(); }

void ValueDialog::closeEvent(QCloseEvent* e) {
  if (answer_ == 0) answer_ = kCancelled;
  QDialog::closeEvent(e);
}

void ValueDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    yesClick();
  } else if (e->key() == Qt::Key_Escape) {
    noClick();
  } else {
    QDialog::keyPressEvent(e);
  }
}

bool ValueDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1_ && event->type() == QEvent::MouseButtonRelease) {
    pickSwatchColour();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      yesClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ValueDialog::pickSwatchColour() {
  const QColor c = QColorDialog::getColor(swatch_, this);
  if (!c.isValid()) return;
  swatch_ = c;
  QPalette pal = Panel1_->palette();
  pal.setColor(QPalette::Window, swatch_);
  Panel1_->setPalette(pal);
}

void ValueDialog::pickFont() {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, font_, this);
  if (ok) font_ = f;
  const QColor c = QColorDialog::getColor(fontColour_, this, {}, QColorDialog::DontUseNativeDialog);
  if (c.isValid()) fontColour_ = c;
}

}  // namespace tulm::image
