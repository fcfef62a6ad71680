// The Options dialog TForm21: its controls, the pair rules of the button options, confirm and cancel.
#include "appearance/options_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include "appearance/name_list.h"
#include "appearance/name_picker.h"
#include "core/language_table.h"
#include "panels/copy_pictures.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"
#include "ui/picture.h"

namespace tulm::appearance {

namespace {

// The built-in pictures of the language and skin choices: a speech bubble and a brush.
QPixmap choicePicture(bool language) {
  QPixmap pm(40, 40);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (language) {
    p.setPen(QPen(QColor(30, 60, 140), 2));
    p.setBrush(QColor(235, 240, 255));
    p.drawRoundedRect(QRectF(4, 6, 32, 22), 6, 6);
    p.drawPolygon(QPolygonF({{12, 27}, {10, 36}, {20, 27}}));
    p.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
    p.drawText(QRectF(4, 6, 32, 22), Qt::AlignCenter, "Aa");
  } else {
    p.setPen(QPen(QColor(90, 60, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 6), QPointF(18, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(14, 28), 7, 6);
    p.setBrush(QColor(40, 120, 200));
    p.drawEllipse(QPointF(27, 32), 5, 4);
    p.setBrush(QColor(240, 190, 30));
    p.drawEllipse(QPointF(8, 18), 4, 4);
  }
  return pm;
}

}  // namespace

OptionsDialog::OptionsDialog(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setup_(setup) {
  setObjectName("TForm21");
  setWindowTitle(builtInTitle(21));
  setFixedSize(416, 447);
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setGeometry(0, 0, 416, 400);

  auto label = [panel](const char* name, int left, int top, int width = 190) {
    auto* l = new QLabel(builtInText(21, name), panel);
    l->setObjectName(name);
    l->setGeometry(left, top, width, 16);
    return l;
  };
  auto check = [this, panel](int number, int left, int top) {
    const QByteArray name = "CheckBox" + QByteArray::number(number);
    auto* c = new QCheckBox(builtInText(21, name.constData()), panel);
    c->setObjectName(QString::fromLatin1(name));
    c->setToolTip(builtInText(21, name.constData(), TextTarget::Hint));
    c->setGeometry(left, top, 190, 18);
    boxes_[number] = c;
    return c;
  };
  auto edit = [panel](const char* name, const QString& value, int left, int top, int width) {
    auto* e = new QLineEdit(value, panel);
    e->setObjectName(name);
    e->setGeometry(left, top, width, 20);
    return e;
  };

  // Left column: the lists, the application, the player.
  label("Label5", 10, 8);
  check(6, 16, 26);
  check(1, 16, 44);
  check(20, 16, 62);
  label("Label7", 16, 84, 104)->setToolTip(builtInText(21, "Label7", TextTarget::Hint));
  Edit3_ = edit("Edit3", "500", 124, 82, 60);
  label("Label2", 10, 110);
  check(5, 16, 128);
  check(7, 16, 146);
  check(21, 16, 164);

  label("Label4", 10, 190);
  Edit1_ = edit("Edit1", "text", 10, 208, 180);
  Edit1_->setMaxLength(254);
  label("Label8", 10, 234);
  Edit2_ = edit("Edit2", "image", 10, 252, 180);
  Edit2_->setMaxLength(254);

  const char* fontNames[] = {"den", "CSpinEdit1", "CSpinEdit2", "CSpinEdit3", "CSpinEdit4"};
  const char* fontLabels[] = {"Label9", "Label10", "Label11", "Label13", "Label12"};
  for (int i = 0; i < 5; ++i) {
    label(fontLabels[i], 10, 282 + i * 22, 128);
    fonts_[i] = new QSpinBox(panel);
    fonts_[i]->setObjectName(fontNames[i]);
    fonts_[i]->setRange(1, 64);
    fonts_[i]->setValue(i == 3 ? 10 : 8);
    fonts_[i]->setGeometry(140, 280 + i * 22, 50, 20);
  }

  // Right column: the button options of the text and image windows, then language and skin.
  label("Label6", 210, 8);
  const int components[] = {
      3, 2, 14, 15, 16, 17, 18, 19, 4, 11, 10, 12, 8, 9, 13,
  };
  int top = 26;
  for (int number : components) {
    check(number, 216, top);
    top += 18;
  }
  Label1_ = label("Label1", 216, 310, 90);
  Image1_ = new ui::Picture("Image1", panel);
  Image1_->setPixmap(choicePicture(true));
  Image1_->setGeometry(226, 330, 40, 40);
  Image1_->setCursor(Qt::PointingHandCursor);
  Label3_ = label("Label3", 316, 310, 90);
  Image2_ = new ui::Picture("Image2", panel);
  Image2_->setPixmap(choicePicture(false));
  Image2_->setGeometry(326, 330, 40, 40);
  Image2_->setCursor(Qt::PointingHandCursor);
  connect(Image1_, &ui::Picture::clicked, this, &OptionsDialog::Image1Click);
  connect(Image2_, &ui::Picture::clicked, this, &OptionsDialog::Image2Click);

  // The design: these boxes checked, the others not.
  for (int number : {3, 4, 7, 8, 10, 11, 14, 15, 17, 20, 21}) box(number)->setChecked(true);
  connect(box(14), &QCheckBox::toggled, this, [this] { pairRules(14, 15, 16); });
  connect(box(11), &QCheckBox::toggled, this, [this] { pairRules(11, 10, 12); });
  for (auto [own, other] : {std::pair{15, 16}, std::pair{16, 15}, std::pair{10, 12}, std::pair{12, 10}})
    connect(box(own), &QCheckBox::toggled, this, [this, other](bool on) { box(other)->setChecked(!on); });

  ye_ = new QWidget(this);
  ye_->setObjectName("ye");
  ye_->setGeometry(100, 405, 84, 34);
  ye_->setAutoFillBackground(true);
  n_ = new QWidget(this);
  n_->setObjectName("n");
  n_->setGeometry(232, 405, 84, 34);
  n_->setAutoFillBackground(true);
  auto* yes = new ui::Picture("yes", ye_);
  yes->setGeometry(2, 2, 80, 30);
  yes->setPixmap(copyButtonPicture(true));
  yes->setCursor(Qt::PointingHandCursor);
  auto* no = new ui::Picture("no", n_);
  no->setGeometry(2, 2, 80, 30);
  no->setPixmap(copyButtonPicture(false));
  no->setCursor(Qt::PointingHandCursor);
  yes_ = yes;
  no_ = no;
  connect(yes, &ui::Picture::clicked, this, &OptionsDialog::yesClick);
  connect(no, &ui::Picture::clicked, this, &OptionsDialog::noClick);
  for (QWidget* w : {static_cast<QWidget*>(this), panel, yes_, no_}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  new ui::DialogKeys(
      this, [this] { yesClick(); }, [this] { noClick(); });
}

void OptionsDialog::pairRules(int caption, int strings, int exts) {
  const bool on = box(caption)->isChecked();
  box(strings)->setEnabled(on);
  box(exts)->setEnabled(on);
  if (on && !box(strings)->isChecked() && !box(exts)->isChecked()) box(strings)->setChecked(true);
}

void OptionsDialog::setValues(const OptionValues& v) {
  const std::pair<int, bool> checks[] = {
      {6, v.hotTrack},         {1, v.gridLines},     {20, v.rowSelect},   {5, v.autoUpdate},     {3, v.textResave},
      {2, v.text2dStroke},     {14, v.textCaption},  {15, v.textStrings}, {16, v.textExts},      {17, v.textNumber},
      {18, v.textCount},       {19, v.textAutoSize}, {4, v.imageResave},  {11, v.imageCaption},  {10, v.imageStrings},
      {12, v.imageExts},       {8, v.imageNumber},   {9, v.imageCount},   {13, v.imageAutoSize}, {7, v.playingFrame},
      {21, v.playerShowDialog}};
  for (const auto& [number, on] : checks) {
    box(number)->setChecked(on);
    if (number == 20) Edit3_->setText(v.previewDelay);
  }
  // A caption box set to the state it had runs no rule; its pair follows it all the same.
  box(15)->setEnabled(box(14)->isChecked());
  box(16)->setEnabled(box(14)->isChecked());
  box(10)->setEnabled(box(11)->isChecked());
  box(12)->setEnabled(box(11)->isChecked());
  Edit1_->setText(v.textCaptionText);
  Edit2_->setText(v.imageCaptionText);
  for (int i = 0; i < 5; ++i) fonts_[i]->setValue(v.fontSizes[i]);
  Image1_->setToolTip(v.language);
  Image2_->setToolTip(v.skin);
}

OptionValues OptionsDialog::values() const {
  OptionValues v;
  v.hotTrack = box(6)->isChecked();
  v.gridLines = box(1)->isChecked();
  v.rowSelect = box(20)->isChecked();
  v.previewDelay = Edit3_->text();
  v.autoUpdate = box(5)->isChecked();
  v.textResave = box(3)->isChecked();
  v.text2dStroke = box(2)->isChecked();
  v.textCaption = box(14)->isChecked();
  v.textStrings = box(15)->isChecked();
  v.textExts = box(16)->isChecked();
  v.textNumber = box(17)->isChecked();
  v.textCount = box(18)->isChecked();
  v.textAutoSize = box(19)->isChecked();
  v.imageResave = box(4)->isChecked();
  v.imageCaption = box(11)->isChecked();
  v.imageStrings = box(10)->isChecked();
  v.imageExts = box(12)->isChecked();
  v.imageNumber = box(8)->isChecked();
  v.imageCount = box(9)->isChecked();
  v.imageAutoSize = box(13)->isChecked();
  v.playingFrame = box(7)->isChecked();
  v.playerShowDialog = box(21)->isChecked();
  v.textCaptionText = Edit1_->text();
  v.imageCaptionText = Edit2_->text();
  for (int i = 0; i < 5; ++i) v.fontSizes[i] = fonts_[i]->value();
  v.language = Image1_->toolTip();
  v.skin = Image2_->toolTip();
  return v;
}

int OptionsDialog::result() const { return ui::tag(this); }

void OptionsDialog::showEvent(QShowEvent* event) {
  ui::setTag(this, 0);
  highlight(nullptr);
  QDialog::showEvent(event);
}

void OptionsDialog::yesClick() {
  Edit3_->setText(QString::number(previewDelayFrom(Edit3_->text())));
  ui::setTag(this, 1);
  accept();
}

void OptionsDialog::noClick() {
  ui::setTag(this, 0);
  reject();
}

void OptionsDialog::pick(ui::Picture* image, QLabel* label, int mode) {
  if (!picker_) return;
  picker_->setName(image->toolTip());
  picker_->setMode(PickerMode(mode));
  picker_->setWindowTitle(label->text());
  picker_->exec();
  image->setToolTip(picker_->name());
}

void OptionsDialog::Image1Click() { pick(Image1_, Label1_, int(PickerMode::Language)); }
void OptionsDialog::Image2Click() { pick(Image2_, Label3_, int(PickerMode::Skin)); }

void OptionsDialog::highlight(QWidget* under) {
  ui::setColor(ye_, under == yes_ ? setup_.video_bar_color : setup_.video_bar_text_color);
  ui::setColor(n_, under == no_ ? setup_.video_bar_color : setup_.video_bar_text_color);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) highlight(qobject_cast<QWidget*>(watched));
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm::appearance
