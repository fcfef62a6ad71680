// The image toolbar: its buttons drawn by us, the tool and display-mode looks, the zoom box and the scroll tabs.
#include "image/image_toolbar.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "ui/table_texts.h"
#include "ui/themed_parts.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {
namespace {

enum Glyph { Thumbs, Arrow, Lens, Move, Disk, Turn, Mail, Printer, Fit, Natural, Chosen };

// Our own button pictures: plain line drawings that read at 22 pixels.
QPixmap glyph(int kind) {
  QPixmap p(22, 22);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(40, 40, 40), 1.6));
  switch (kind) {
    case Thumbs:
      for (int y : {4, 12})
        for (int x : {4, 12}) g.drawRect(x, y, 6, 6);
      break;
    case Arrow: {
      QPainterPath a;
      a.moveTo(7, 3);
      a.lineTo(7, 18);
      a.lineTo(10.5, 14.5);
      a.lineTo(13, 19);
      a.lineTo(15, 18);
      a.lineTo(12.5, 13.5);
      a.lineTo(17, 13.5);
      a.closeSubpath();
      g.setBrush(Qt::white);
      g.drawPath(a);
      break;
    }
    case Lens:
    case Chosen:
      g.drawEllipse(QPointF(9, 9), 6, 6);
      g.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
      g.drawLine(14, 14, 19, 19);
      if (kind == Chosen) {
        g.setPen(QPen(QColor(40, 40, 40), 1.4));
        g.drawLine(6, 9, 12, 9);
        g.drawLine(9, 6, 9, 12);
      }
      break;
    case Move:
      g.drawLine(11, 3, 11, 19);
      g.drawLine(3, 11, 19, 11);
      for (auto [x, y, dx, dy] : {std::tuple{11, 3, 1, 1}, {11, 19, 1, -1}, {3, 11, 1, 1}, {19, 11, -1, 1}}) {
        if (x == 11) {
          g.drawLine(x, y, x - 3, y + 3 * dy);
          g.drawLine(x, y, x + 3, y + 3 * dy);
        } else {
          g.drawLine(x, y, x + 3 * dx, y - 3);
          g.drawLine(x, y, x + 3 * dx, y + 3);
        }
      }
      break;
    case Disk:
      g.drawRect(4, 4, 14, 14);
      g.drawRect(7, 4, 8, 5);
      g.drawRect(7, 12, 8, 6);
      break;
    case Turn:
      g.drawArc(QRectF(4, 4, 14, 14), 90 * 16, -270 * 16);
      g.drawLine(11, 4, 14, 1);
      g.drawLine(11, 4, 14, 7);
      break;
    case Mail:
      g.drawRect(3, 6, 16, 11);
      g.drawLine(3, 6, 11, 12);
      g.drawLine(19, 6, 11, 12);
      break;
    case Printer:
      g.drawRect(3, 9, 16, 7);
      g.drawRect(6, 4, 10, 5);
      g.drawRect(6, 13, 10, 6);
      break;
    case Fit:
      g.drawRect(5, 5, 12, 12);
      for (auto [x, y, dx, dy] : {std::tuple{2, 2, 1, 1}, {20, 2, -1, 1}, {2, 20, 1, -1}, {20, 20, -1, -1}}) {
        g.drawLine(x, y, x + 4 * dx, y);
        g.drawLine(x, y, x, y + 4 * dy);
      }
      break;
    case Natural:
      g.setFont(QFont("DejaVu Sans", 7, QFont::Bold));
      g.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, "1:1");
      break;
  }
  return p;
}

}  // namespace

ImageToolbar::ImageToolbar(const SetupRecord& setup, QWidget* panel, QWidget* strip, QWidget* commands, QObject* parent)
    : QObject(parent), setup_(setup), panel_(panel), strip_(strip), commands_(commands) {
  t_unselected_ = new QTimer(this);
  t_unselected_->setObjectName("t_unselected_image");
  t_unselected_->setSingleShot(true);
  t_unselected_->setInterval(kHoverResetMs);
  connect(t_unselected_, &QTimer::timeout, this, &ImageToolbar::resetHoverLooks);

  auto* thumbs = button("tbi10", Thumbs, strip_, 0);
  connect(thumbs, &ui::Picture::clicked, this, &ImageToolbar::thumbnailsClicked);
  thumbs->installEventFilter(this);
  thumbs_ = thumbs;
  const char* panels[] = {"tb06", "tb07", "tb08"};
  const char* tools[] = {"tbi11", "tbi12", "tbi13"};
  const int glyphs[] = {Arrow, Lens, Move};
  for (int i = 0; i < 3; ++i) {
    auto* frame = new QFrame(strip_);
    frame->setObjectName(panels[i]);
    frame->setGeometry(25 + 25 * i, 0, 25, 25);
    frame->setAutoFillBackground(true);
    frame->setFrameShape(QFrame::NoFrame);
    toolPanels_[i] = frame;
    auto* b = button(tools[i], glyphs[i], frame, 0);
    b->move(1, 1);
    connect(b, &ui::Picture::clicked, this, [this, i] { emit toolChosen(i); });
  }
  connect(ui::find<ui::Picture>(strip_, "tbi12"), &ui::Picture::doubleClicked, this,
          &ImageToolbar::zoomToolDoubleClicked);
  plain_.push_back(thumbs);
  const struct {
    const char* name;
    int glyph;
    void (ImageToolbar::*signal)();
  } rest[] = {{"tbi16", Disk, &ImageToolbar::saveClicked},
              {"tbi14", Turn, &ImageToolbar::rotateClicked},
              {"tbi15", Mail, &ImageToolbar::emailClicked},
              {"tbi17", Printer, &ImageToolbar::printClicked}};
  int x = 100;
  for (const auto& r : rest) {
    auto* b = button(r.name, r.glyph, strip_, x);
    connect(b, &ui::Picture::clicked, this, r.signal);
    if (r.signal == &ImageToolbar::saveClicked) {
      b->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(b, &QWidget::customContextMenuRequested, this, &ImageToolbar::saveAsClicked);
    }
    plain_.push_back(b);
    x += 25;
  }
  const char* modes[] = {"tbi18", "tbi18i", "tbi18ii"};
  const int modeGlyphs[] = {Fit, Natural, Chosen};
  for (int i = 0; i < 3; ++i) {
    auto* b = button(modes[i], modeGlyphs[i], strip_, x);
    b->setContextMenuPolicy(Qt::PreventContextMenu);
    b->installEventFilter(this);  // the right button steps back
    connect(b, &ui::Picture::clicked, this, [this] { emit modeStepped(true); });
    modeButtons_[i] = b;
    plain_.push_back(b);
  }
  x += 28;
  zoom_percent_ = new QComboBox(strip_);
  zoom_percent_->setObjectName("zoom_percent");
  zoom_percent_->setEditable(true);
  zoom_percent_->setInsertPolicy(QComboBox::NoInsert);
  zoom_percent_->addItems({"10%", "25%", "50%", "75%", "100%", "125%", "150%", "200%", "400%", "800%", "1600%"});
  zoom_percent_->setGeometry(x, 1, kStripWidth - x - 2, 23);
  zoom_percent_->setCurrentText("100%");
  zoom_percent_->lineEdit()->installEventFilter(this);
  connect(zoom_percent_, &QComboBox::textActivated, this, [this](const QString& t) { emit zoomChosen(t); });

  left_ = new QLabel("<", panel_);
  left_->setObjectName("pics_panel_left");
  right_ = new QLabel(">", panel_);
  right_->setObjectName("pics_panel_right");
  for (QLabel* tab : {left_, right_}) {
    tab->setGeometry(0, 3, 10, 25);
    tab->setAlignment(Qt::AlignCenter);
    tab->setAutoFillBackground(true);
    tab->installEventFilter(this);
    tab->hide();
  }
  panel_->installEventFilter(this);
  showMode(0);
  markTool(0);
}

void ImageToolbar::addThemedParts(ThemedParts& themes) const {
  static const std::pair<const char*, const char*> pictures[] = {
      {"tbi10", "thumb.bmp"},     {"tbi11", "arrow.bmp"},     {"tbi12", "zoom.bmp"},    {"tbi13", "move.bmp"},
      {"tbi14", "rotate.bmp"},    {"tbi15", "email.bmp"},     {"tbi16", "save.bmp"},    {"tbi17", "print.bmp"},
      {"tbi18", "maximized.bmp"}, {"tbi18i", "original.bmp"}, {"tbi18ii", "zoomed.bmp"}};
  for (auto [name, file] : pictures)
    if (auto* b = ui::find<ui::Picture>(strip_, name)) {
      themes.addPicture(b, file);
      addTableTexts(themes, 1, {b});
    }
}

ui::Picture* ImageToolbar::button(const char* name, int g, QWidget* parent, int x) {
  auto* b = new ui::Picture(name, parent);
  b->setPixmap(glyph(g));
  b->setAlignment(Qt::AlignCenter);
  b->setGeometry(x, 0, 23, 23);
  b->setToolTip(builtInText(1, name, TextTarget::Hint));
  b->setAutoFillBackground(true);
  b->setMouseTracking(true);
  b->setCursor(Qt::PointingHandCursor);
  connect(b, &ui::Picture::mouseMoved, this, [this, b](QMouseEvent*) { hovered(b); });
  return b;
}

void ImageToolbar::applyLook(const ToolbarLook& look) {
  if (look.component != 2) return;
  background_ = look.background;
  buttonDown_ = look.buttonDown;
  hoverColour_ = look.background == setup_.image_view_color && look.background != setup_.view_color
                     ? setup_.image_button_hover_color
                     : setup_.button_hover_color;
  ui::setColor(left_, background_);
  ui::setColor(right_, background_);
  for (ui::Picture* b : plain_) ui::setColor(b, background_);
  ui::setColor(zoom_percent_, setup_.image_accent_color);
  markTool(look.selected);
  showMode(look.displayMode);
}

void ImageToolbar::markTool(int tool) {
  tool_ = tool;
  for (int i = 0; i < 3; ++i) {
    ui::setColor(toolPanels_[i], i == tool ? buttonDown_ : background_);
    if (auto* b = toolPanels_[i]->findChild<ui::Picture*>()) ui::setColor(b, i == tool ? buttonDown_ : background_);
    toolPanels_[i]->setFrameShape(QFrame::NoFrame);
  }
}

void ImageToolbar::showMode(int mode) {
  mode_ = mode == 0 || mode == 1 ? mode : 2;
  for (int i = 0; i < 3; ++i) modeButtons_[i]->setVisible(i == mode_);
}

void ImageToolbar::setZoomText(const QString& text) { zoom_percent_->setCurrentText(text); }

void ImageToolbar::hovered(QWidget* b) {
  for (int i = 0; i < 3; ++i) {
    QFrame* frame = toolPanels_[i];
    const bool over = b->parentWidget() == frame;
    // The inner bevel rises under the mouse, except on the pressed tool.
    frame->setFrameShape(over && i != tool_ ? QFrame::Panel : QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
  }
  for (ui::Picture* p : plain_) ui::setColor(p, p == b ? hoverColour_ : background_);
  t_unselected_->start();
}

void ImageToolbar::resetHoverLooks() {
  for (QFrame* f : toolPanels_) f->setFrameShape(QFrame::NoFrame);
  for (ui::Picture* p : plain_) ui::setColor(p, background_);
}

void ImageToolbar::paint_panelResize() {
  const int panelWidth = panel_->width();
  const int buttonWidth = 25;  // the "open in new window" button
  if (commands_ && commands_->parentWidget() == panel_)
    commands_->setGeometry(panelWidth - buttonWidth - 15, 3, buttonWidth + 15, commands_->height());
  const int strip = panelWidth - buttonWidth - 13;
  if (strip > kStripWidth + 4) {
    left_->hide();
    right_->hide();
    strip_->move(3, strip_->y());
  } else {
    left_->move(0, 3);
    left_->show();
    strip_->move(left_->width(), strip_->y());
    right_->move(std::max(0, panelWidth - (commands_ ? commands_->width() : 0) - right_->width()), 3);
    right_->show();
    right_->raise();
    left_->raise();
  }
  strip_->resize(kStripWidth, strip_->height());
  const int visible = panelWidth - (commands_ ? commands_->width() : 0);
  ui::setFontColor(right_, strip_->x() < 3 ? 0x000000 : kGrey);
  ui::setFontColor(left_, strip_->x() + strip_->width() > visible ? 0x000000 : kGrey);
}

void ImageToolbar::pics_panel_leftMouseDown() {
  const int visible = panel_->width() - (commands_ ? commands_->width() : 0);
  if (strip_->x() + strip_->width() > visible) strip_->move(strip_->x() - 30, strip_->y());
  ui::setFontColor(left_, strip_->x() + strip_->width() > visible ? 0x000000 : kGrey);
  ui::setFontColor(right_, 0x000000);
}

void ImageToolbar::pics_panel_rightMouseDown() {
  if (strip_->x() < 3) strip_->move(strip_->x() + 30, strip_->y());
  ui::setFontColor(right_, strip_->x() < 3 ? 0x000000 : kGrey);
  ui::setFontColor(left_, 0x000000);
}

bool ImageToolbar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == panel_ && type == QEvent::Resize) {
    paint_panelResize();
  } else if ((watched == left_ || watched == right_) && type == QEvent::MouseButtonPress) {
    watched == left_ ? pics_panel_leftMouseDown() : pics_panel_rightMouseDown();
    return true;
  } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (watched == thumbs_) {
      emit thumbnailsExClicked();
      return true;
    }
    for (ui::Picture* b : modeButtons_)
      if (watched == b) {
        emit modeStepped(false);
        return true;
      }
  } else if (watched == zoom_percent_->lineEdit() && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enterOrEsc = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    if (type == QEvent::KeyPress) {
      if (enterOrEsc) {
        if (key->key() != Qt::Key_Escape) emit zoomChosen(zoom_percent_->currentText());
        return true;  // swallowed: the box keeps its text and the window does not close
      }
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        emit zoomBoxKey(key->key(), key->modifiers());
        return true;
      }
    } else if (enterOrEsc) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm::image
