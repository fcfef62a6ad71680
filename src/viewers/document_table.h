// The table of pinned viewer windows: which file is in which window, their order on the window bar, each
// button's look and which window is selected. No widgets: the window bar and the contents are drawn from it.
#pragma once

#include <QString>
#include <vector>

namespace tulm {

enum class DocumentKind { Text, Image };
enum class ButtonLook { Normal = 0, Hover = 1, Selected = 2 };

struct PinnedDocument {
  DocumentKind kind = DocumentKind::Text;
  QString path;
  QString hint;  // "name\nType: ...\nSize: ..." as the main button had it
  // The window's number among its kind: text windows count from 1, image windows from 0.
  int number = 0;
  ButtonLook look = ButtonLook::Normal;

  bool image() const { return kind == DocumentKind::Image; }
  // The button state others read: 0..2 a text window, 3..5 an image window (normal, under the mouse, selected).
  int state() const { return (image() ? 3 : 0) + int(look); }
};

class DocumentTable {
 public:
  int count() const { return int(docs_.size()); }
  int count(DocumentKind kind) const;
  const PinnedDocument& at(int position) const { return docs_.at(position); }
  bool valid(int position) const { return position >= 0 && position < count(); }

  // Appends a window on the bar; returns its position.
  int pin(DocumentKind kind, const QString& path, const QString& hint);
  // Takes the window off the bar; the later windows of its kind move down a number.
  void close(int position);
  void clear();

  // The window "close window" acts on: the last one selected, -1 before any.
  int selected() const { return selected_; }
  // Selects the window: it takes the selected look, every other selected window its normal one.
  void select(int position);
  void setLook(int position, ButtonLook look) { docs_.at(position).look = look; }
  void setHint(int position, const QString& hint) { docs_.at(position).hint = hint; }
  // Every window but `except` leaves its hover look; true for those that changed.
  std::vector<int> dropHovers(int except = -1);
  // Every window leaves its hover and selected looks (the main window is shown again).
  std::vector<int> dropSelection();

  // The position of a kind's window number, or -1.
  int positionOf(DocumentKind kind, int number) const;

 private:
  std::vector<PinnedDocument> docs_;
  int selected_ = -1;
};

}  // namespace tulm
