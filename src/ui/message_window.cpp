#include "ui/message_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/dialog_keys.h"

namespace tulm {

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kLeft = 16;
constexpr int kButtonTop = 58;
// The No button keeps this distance from the window's right edge (design width 259 - 104 = 155).
constexpr int kNoFromRight = 104;

enum class Glyph { Tick, Cross };

// A transparent 80 x 30 picture: a thin outline, a glyph and the caption; the backing panel's colour shows
// through everywhere else, so the hover colour reads as the button's colour.
QPixmap buttonPicture(const QString& caption, Glyph glyph) {
  QPixmap pm(kButtonWidth, kButtonHeight);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 30, 20, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, kButtonWidth - 1, kButtonHeight - 1), 4, 4);
  QPainterPath path;
  if (glyph == Glyph::Tick) {
    p.setPen(QPen(QColor(20, 100, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    path.moveTo(12, 15);
    path.lineTo(17, 21);
    path.lineTo(27, 9);
  } else {
    p.setPen(QPen(QColor(150, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    path.moveTo(13, 9);
    path.lineTo(25, 21);
    path.moveTo(25, 9);
    path.lineTo(13, 21);
  }
  p.drawPath(path);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(25, 20, 15));
  p.drawText(QRect(32, 0, kButtonWidth - 36, kButtonHeight), Qt::AlignVCenter | Qt::AlignLeft, caption);
  return pm;
}

void setPanelColor(QWidget* panel, std::uint32_t bgr) { ui::setColor(panel, bgr); }

}  // namespace

QPixmap MessageWindow::defaultYesPicture() { return buttonPicture(QStringLiteral("Yes"), Glyph::Tick); }
QPixmap MessageWindow::defaultNoPicture() { return buttonPicture(QStringLiteral("No"), Glyph::Cross); }

MessageWindow::MessageWindow(const SetupRecord& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      setup_(setup) {
  setObjectName(QStringLiteral("TForm2"));
  setModal(true);
  setFixedSize(kDesignWidth - kFrameAllowance, kDesignHeight);
  setMouseTracking(true);

  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("text"));
  text_->setFont(QFont(QStringLiteral("Courier New"), 9));
  text_->move(kLeft, 12);
  text_->setMouseTracking(true);

  mes_ = new QLabel(this);
  mes_->setObjectName(QStringLiteral("mes"));
  QFont large(QStringLiteral("Courier New"), 14);
  large.setBold(true);
  mes_->setFont(large);
  mes_->move(kLeft, 8);
  mes_->setMouseTracking(true);
  mes_->hide();

  check_ = new QCheckBox(builtInText(2, "check"), this);
  check_->setObjectName(QStringLiteral("check"));
  check_->setFont(text_->font());
  check_->move(kLeft, 33);
  check_->adjustSize();
  check_->setFocusPolicy(Qt::NoFocus);
  check_->hide();

  auto makeButton = [this](const char* panelName, const char* pictureName, const QPixmap& picture, QLabel*& label) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setFixedSize(kButtonWidth, kButtonHeight);
    panel->setMouseTracking(true);
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(pictureName));
    label->setGeometry(0, 0, kButtonWidth, kButtonHeight);
    label->setPixmap(picture);
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return panel;
  };
  ye_ = makeButton("ye", "yes", defaultYesPicture(), yes_);
  n_ = makeButton("n", "no", defaultNoPicture(), no_);
  ye_->move(kLeft, kButtonTop);
  n_->move(kDesignWidth - kNoFromRight, kButtonTop);
  ui::setTag(yes_, Closed);

  applyLook(text_->font(), setup_.drive_size_text_color, setup_.frame_color);
  highlight(nullptr);

  keys_ = new ui::DialogKeys(
      this, [this] { yesClick(); }, [this] { noClick(); }, /*swallowAllKeys=*/true);
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::applyLook(const QFont& labelFont, std::uint32_t labelColor, std::uint32_t frameColor) {
  ui::setColor(this, frameColor);
  for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(mes_), static_cast<QWidget*>(check_)}) {
    QFont f = labelFont;
    if (w == mes_) {
      f.setBold(true);
      f.setPointSize(std::max(labelFont.pointSize(), 1) + 5);
    }
    w->setFont(f);
    ui::setFontColor(w, labelColor);
  }
  ui::setFontColor(check_, setup_.check_text_color);
  check_->adjustSize();
}

int MessageWindow::answer() const { return ui::tag(yes_); }

int MessageWindow::ask(const QString& caption, const QString& question, bool withCheck, bool* checked) {
  if (isVisible()) return Closed;
  ui::setTag(yes_, Closed);
  setWindowTitle(caption);
  text_->setText(question);
  check_->setVisible(withCheck);
  exec();
  if (checked && withCheck) *checked = check_->isChecked();
  return answer();
}

bool MessageWindow::confirm(const QString& caption, const QString& question, bool& stopAsking) {
  if (stopAsking) return true;
  bool checked = false;
  const int tag = ask(caption, question, true, &checked);
  stopAsking = checked;
  return tag == Yes || (stopAsking && tag != No);
}

int MessageWindow::notice(const QString& caption, const QString& largeLine, QWidget* centreOn) {
  if (isVisible()) return Closed;
  const QPointer<QWidget> oldCentre = centreOn_;
  centreOn_ = centreOn;
  ui::setTag(yes_, Closed);
  setWindowTitle(caption);
  mes_->setText(largeLine);
  for (QWidget* w : {static_cast<QWidget*>(text_), ye_, n_, static_cast<QWidget*>(check_)}) w->hide();
  mes_->show();
  exec();
  mes_->hide();
  text_->show();
  ye_->show();
  n_->show();
  centreOn_ = oldCentre;
  return answer();
}

void MessageWindow::yesClick() {
  ui::setTag(yes_, Yes);
  accept();
}

void MessageWindow::noClick() {
  ui::setTag(yes_, No);
  reject();
}

void MessageWindow::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void MessageWindow::FormShow() {
  highlight(nullptr);
  if (!check_->isHidden()) check_->setChecked(false);
  // The widest visible line decides the width: the question, or the large line when only that is shown.
  text_->adjustSize();
  mes_->adjustSize();
  int lineWidth = text_->isHidden() ? 0 : text_->width();
  if (!mes_->isHidden()) lineWidth = std::max(lineWidth, mes_->width());
  QScreen* screen = centreOn_ ? centreOn_->screen() : this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 0;
  int w = kDesignWidth;
  if (lineWidth + 50 > w && lineWidth + 50 < screenWidth) w = lineWidth + 50;
  setFixedSize(w - kFrameAllowance, kDesignHeight);
  n_->move(w - kNoFromRight, kButtonTop);
  centre();
}

void MessageWindow::centre() {
  QRect area;
  if (centreOn_) {
    area = centreOn_->window()->frameGeometry();
  } else {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) area = s->geometry();
  }
  if (area.isEmpty()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize outer = size() + frame;
  move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void MessageWindow::highlight(QWidget* hovered) {
  setPanelColor(ye_, hovered == yes_ ? setup_.video_bar_color : setup_.video_bar_text_color);
  setPanelColor(n_, hovered == no_ ? setup_.video_bar_color : setup_.video_bar_text_color);
}

void MessageWindow::mouseMoveEvent(QMouseEvent* event) {
  highlight(nullptr);
  QDialog::mouseMoveEvent(event);
}

bool MessageWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == yes_ || watched == no_) {
    switch (event->type()) {
      case QEvent::Enter:
        highlight(static_cast<QWidget*>(watched));
        break;
      case QEvent::MouseMove:
        highlight(static_cast<QWidget*>(watched));
        return true;  // not on to the window, which would take the highlight off again
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint())) {
          if (watched == yes_)
            yesClick();
          else
            noClick();
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tulm
