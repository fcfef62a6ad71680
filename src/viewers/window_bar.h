// The window bar's pinned-window buttons and scroll arrows, drawn from the document table (widgets only).
#pragma once

#include <QObject>
#include <QPixmap>
#include <vector>

#include "viewers/window_bar_logic.h"

class QWidget;

namespace tulm {

struct SetupRecord;
class DocumentTable;
namespace ui {
class Picture;
}

// The picture of one of the hidden templates in `bottom` (which skins replace), or a null pixmap.
QPixmap templatePicture(const QWidget* bottom, const char* name);

class WindowBar : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBarHeight = 40;

  WindowBar(QWidget* menu, QWidget* bottom, const SetupRecord& setup, const DocumentTable& table,
            QObject* parent = nullptr);

  // The table gained a window at its end: its button comes after the last one.
  void added(int mainRight);
  // The window at position left the table: its button goes and the later ones move up.
  void removed(int position);
  void clear();
  // The button shows the table's state of its window again (tag, number, picture).
  void redraw(int position);
  // Lays the buttons out from the main button's right edge and sets the arrows' looks.
  void relayout(int mainWidth);
  // "Next" and "Previous": one button further or back, when that arrow is active.
  void stepNext();
  void stepPrevious();
  // The arrows keep to the bar's right end.
  void placeArrows();
  // The arrows under the mouse go back to their active look.
  void dropArrowHovers();

  ui::Picture* button(int position) const { return buttons_.at(position); }
  // The arrows' pictures in their order: previous disabled, active, hovered, then next alike.
  ui::Picture* arrow(int index) const { return arrows_[index]; }
  int positionOf(const ui::Picture* button) const;

 signals:
  void buttonHovered(int position);
  void buttonClicked(int position);
  // The mouse is on an arrow: the hover looks wait for it to leave.
  void arrowHovered();

 private:
  void setArrowLooks();
  void step(bool forward);

  QWidget* menu_;
  QWidget* bottom_;
  const SetupRecord& setup_;
  const DocumentTable& table_;
  std::vector<ui::Picture*> buttons_;  // bar order, as the table
  ui::Picture* arrows_[6] = {};        // prb, prb1, prb2, nxb, nxb1, nxb2
  ArrowLook previous_ = ArrowLook::Hidden, next_ = ArrowLook::Hidden;
};

}  // namespace tulm
