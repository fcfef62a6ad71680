// The window bar's buttons and arrows: pictures, captions and places from the document table.
#include "viewers/window_bar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "core/language_table.h"
#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "viewers/button_caption.h"
#include "viewers/document_table.h"
#include "viewers/viewer_pictures.h"

namespace tulm {

QPixmap templatePicture(const QWidget* bottom, const char* name) {
  auto* l = bottom ? ui::find<QLabel>(const_cast<QWidget*>(bottom), name) : nullptr;
  if (!l) return {};
  // No skin gave it a picture: the built-in one, drawn once.
  if (l->pixmap().isNull()) l->setPixmap(builtInTemplatePicture(name));
  return l->pixmap();
}

namespace {

QString captionOf(const SetupRecord& setup, const DocumentTable& table, int position) {
  const PinnedDocument& d = table.at(position);
  return buttonCaptionText(tabCaptionSettings(setup, d.image()), d.path, d.image() ? d.number + 1 : d.number,
                           table.count());
}

}  // namespace

WindowBar::WindowBar(QWidget* menu, QWidget* bottom, const SetupRecord& setup, const DocumentTable& table,
                     QObject* parent)
    : QObject(parent), menu_(menu), bottom_(bottom), setup_(setup), table_(table) {
  static const char* arrowNames[6] = {"prb", "prb1", "prb2", "nxb", "nxb1", "nxb2"};
  for (int i = 0; i < 6; ++i) {
    auto* a = new ui::Picture(arrowNames[i], menu);
    a->setPixmap(arrowPicture(i >= 3, i % 3));
    a->resize(WindowBarLogic::kArrowWidth, kBarHeight);
    a->hide();
    arrows_[i] = a;
    if (i % 3 == 0) continue;  // the disabled looks do nothing
    a->setToolTip(builtInText(1, arrowNames[i], TextTarget::Hint));
    connect(a, &ui::Picture::clicked, this, i >= 3 ? &WindowBar::stepNext : &WindowBar::stepPrevious);
    if (i % 3 == 1) {
      connect(a, &ui::Picture::mouseMoved, this, [this, i] {
        arrows_[i]->hide();
        arrows_[i + 1]->show();
        emit arrowHovered();
      });
    }
  }
}

int WindowBar::positionOf(const ui::Picture* button) const {
  const auto it = std::find(buttons_.begin(), buttons_.end(), button);
  return it == buttons_.end() ? -1 : int(it - buttons_.begin());
}

void WindowBar::added(int mainRight) {
  const int position = table_.count() - 1;
  const PinnedDocument& d = table_.at(position);
  auto* b = new ui::Picture("window_button", menu_);
  const QSize templ = templatePicture(bottom_, d.image() ? "nzdroj1" : "nzdroj").size();
  const QSize size = templ.isEmpty() ? QSize(92, kBarHeight) : templ;
  b->resize(size);
  b->move(buttons_.empty() ? mainRight : buttons_.back()->x() + size.width(), 0);
  b->setCursor(Qt::PointingHandCursor);
  b->setToolTip(d.hint);
  b->setProperty("filePath", d.path);
  connect(b, &ui::Picture::clicked, this, [this, b] { emit buttonClicked(positionOf(b)); });
  connect(b, &ui::Picture::mouseMoved, this, [this, b] { emit buttonHovered(positionOf(b)); });
  buttons_.push_back(b);
  ui::setTag(b, d.state());
  ui::setHelpContext(b, d.number);
  b->show();
}

void WindowBar::removed(int position) {
  ui::Picture* gone = buttons_.at(position);
  const int width = gone->width();
  delete gone;
  buttons_.erase(buttons_.begin() + position);
  for (int i = position; i < int(buttons_.size()); ++i) {
    buttons_[i]->move(buttons_[i]->x() - width, buttons_[i]->y());
    ui::setHelpContext(buttons_[i], table_.at(i).number);
  }
}

void WindowBar::clear() {
  for (ui::Picture* b : buttons_) delete b;
  buttons_.clear();
}

void WindowBar::redraw(int position) {
  ui::Picture* button = buttons_.at(position);
  const PinnedDocument& d = table_.at(position);
  // The tag and help context show the window's state and number to skins and tests; the table keeps them.
  ui::setTag(button, d.state());
  ui::setHelpContext(button, d.number);
  const bool image = d.image();
  const int look = int(d.look);
  static const char* names[2][3] = {{"nzdroj", "azdroj", "szdroj"}, {"nzdroj1", "azdroj1", "szdroj1"}};
  QPixmap pm = templatePicture(bottom_, names[image][look]);
  if (pm.isNull()) pm = windowButtonPicture(image, look);
  const std::uint32_t brush = image ? (look ? setup_.image_tab_color_sel : setup_.image_tab_color)
                                    : (look ? setup_.text_tab_color_sel : setup_.text_tab_color);
  const std::uint32_t ink = image ? (look ? setup_.image_tab_text_color_sel : setup_.image_tab_text_color)
                                  : (look ? setup_.text_tab_text_color_sel : setup_.text_tab_text_color);
  const QString caption = captionOf(setup_, table_, position);
  QFont font("Courier New", setup_.button_font_size > 0 ? setup_.button_font_size : 8);
  font.setBold(true);
  font = fitCaptionFont(font, caption, pm.width(), tabCaptionSettings(setup_, image).autosize,
                        [](const QFont& f, const QString& t) { return QFontMetrics(f).horizontalAdvance(t); });
  if (!caption.isEmpty()) {
    QPainter p(&pm);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int textHeight = fm.boundingRect("t").height();
    const int tw = fm.horizontalAdvance(caption);
    const QRect box((pm.width() - tw) / 2, (pm.height() - textHeight) / 2 - 4, tw, textHeight);
    p.fillRect(box, ui::toQColor(brush));
    p.setPen(ui::toQColor(ink));
    p.drawText(box, Qt::AlignCenter, caption);
  }
  button->setPixmap(pm);
  button->setProperty("caption", caption);
}

void WindowBar::relayout(int mainWidth) {
  std::vector<BarButton> bar(buttons_.size());
  const int buttonWidth = buttons_.empty() ? 92 : buttons_[0]->width();
  WindowBarLogic::relayout(bar, buttonWidth, mainWidth, menu_->width(), previous_, next_);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    ui::Picture* b = buttons_[i];
    b->move(bar[i].left, 0);
    b->setVisible(bar[i].visible);
    // Numbers and the window count change as windows come and go; only a changed caption is drawn again.
    if (b->pixmap().isNull() || captionOf(setup_, table_, int(i)) != b->property("caption").toString()) redraw(int(i));
  }
  setArrowLooks();
}

void WindowBar::step(bool forward) {
  const ArrowLook look = forward ? next_ : previous_;
  if (look == ArrowLook::Disabled || look == ArrowLook::Hidden || buttons_.empty()) return;
  std::vector<BarButton> bar;
  for (ui::Picture* b : buttons_) bar.push_back({b->x(), !b->isHidden()});
  if (forward)
    WindowBarLogic::stepNext(bar, buttons_[0]->width(), previous_, next_);
  else
    WindowBarLogic::stepPrevious(bar, buttons_[0]->width(), previous_, next_);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->move(bar[i].left, buttons_[i]->y());
    buttons_[i]->setVisible(bar[i].visible);
  }
  setArrowLooks();
}

void WindowBar::stepNext() { step(true); }
void WindowBar::stepPrevious() { step(false); }

void WindowBar::placeArrows() {
  const int w = menu_->width();
  for (int i = 0; i < 3; ++i) {
    arrows_[i]->move(w - 2 * WindowBarLogic::kArrowWidth, 0);
    arrows_[i + 3]->move(w - WindowBarLogic::kArrowWidth, 0);
  }
}

void WindowBar::dropArrowHovers() {
  for (int a : {0, 3}) {
    if (arrows_[a + 2]->isVisible()) {
      arrows_[a + 2]->hide();
      arrows_[a + 1]->show();
    }
  }
}

void WindowBar::setArrowLooks() {
  const ArrowLook looks[2] = {previous_, next_};
  for (int side = 0; side < 2; ++side) {
    const ArrowLook l = looks[side];
    arrows_[side * 3 + 0]->setVisible(l == ArrowLook::Disabled);
    arrows_[side * 3 + 1]->setVisible(l == ArrowLook::Active);
    arrows_[side * 3 + 2]->setVisible(l == ArrowLook::Hover);
    for (int i = 0; i < 3; ++i) arrows_[side * 3 + i]->raise();
  }
}

}  // namespace tulm
