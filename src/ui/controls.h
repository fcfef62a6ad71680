// Small state kept on controls (tag, help context), colours of controls, and lookup of controls by name.
#pragma once

#include <QWidget>
#include <cstdint>

namespace tulm::ui {

int tag(const QObject* o);
void setTag(QObject* o, int value);
int helpContext(const QObject* o);
void setHelpContext(QObject* o, int value);

// Background colour of a control (0x00BBGGRR), kept as the property "color" and applied to its palette.
void setColor(QWidget* w, std::uint32_t bgr);
std::uint32_t color(const QWidget* w);
// Font colour of a control (0x00BBGGRR), kept as the property "fontColor" and applied to its palette.
void setFontColor(QWidget* w, std::uint32_t bgr);
std::uint32_t fontColor(const QWidget* w);

// The first descendant of root (or root itself) with this objectName.
template <class T = QWidget>
T* find(QObject* root, const QString& name) {
  if (root && root->objectName() == name) return qobject_cast<T*>(root);
  return root ? root->findChild<T*>(name) : nullptr;
}

}  // namespace tulm::ui
