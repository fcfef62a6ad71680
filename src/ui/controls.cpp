#include "ui/controls.h"

#include <QPalette>

#include "ui/color.h"

namespace tulm::ui {

int tag(const QObject* o) { return o->property("tag").toInt(); }
void setTag(QObject* o, int value) { o->setProperty("tag", value); }
int helpContext(const QObject* o) { return o->property("helpContext").toInt(); }
void setHelpContext(QObject* o, int value) { o->setProperty("helpContext", value); }

void setColor(QWidget* w, std::uint32_t bgr) {
  w->setProperty("color", QVariant::fromValue<uint>(bgr));
  QPalette p = w->palette();
  const QColor c = toQColor(bgr);
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

std::uint32_t color(const QWidget* w) {
  const QVariant v = w->property("color");
  return v.isValid() ? v.toUInt() : fromQColor(w->palette().color(QPalette::Window));
}

void setFontColor(QWidget* w, std::uint32_t bgr) {
  w->setProperty("fontColor", QVariant::fromValue<uint>(bgr));
  QPalette p = w->palette();
  const QColor c = toQColor(bgr);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

std::uint32_t fontColor(const QWidget* w) {
  const QVariant v = w->property("fontColor");
  return v.isValid() ? v.toUInt() : fromQColor(w->palette().color(QPalette::WindowText));
}

}  // namespace tulm::ui
