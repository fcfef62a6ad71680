// The folder list control of a panel: a report view without headers, whole-row selection and grid lines
// switchable (the options dialog sets them), its selection kept visible when it loses the focus.
#pragma once

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace tulm {

class FolderModel;

// The widths of the list's columns for a list of the given width; 0 for a column left out.
struct ColumnWidths {
  int name = 0, size = 0, type = 0, modified = 0;
};
ColumnWidths fitColumns(int width, int sizeWidth, int typeWidth, int dateWidth, int nameMinimum);

// A table, not a tree: a tree view lays out and measures every row itself, a frame's work and more for a
// folder of a million entries, where the table only counts them.
class FolderList : public QTableView {
  Q_OBJECT
  Q_PROPERTY(bool rowSelect READ rowSelect WRITE setRowSelect)
  Q_PROPERTY(bool gridLines READ gridLines WRITE setGridLines)
 public:
  explicit FolderList(QWidget* parent = nullptr);

  FolderModel* folderModel() const { return model_; }
  // The (hidden) column header: the columns' widths and which are shown.
  QHeaderView* header() const { return horizontalHeader(); }
  bool rowSelect() const { return rowSelect_; }
  void setRowSelect(bool on);
  bool gridLines() const { return gridLines_; }
  void setGridLines(bool on);

  // Selects and focuses row (clearing the rest) and scrolls it to the top; -1 clears the selection.
  void selectRow(int row);
  // Insert: marks the focused item (or takes its mark off) and moves the cursor one item down. While items are
  // marked, the cursor keys move the cursor only and leave the marks; a click starts afresh.
  void toggleMarkAndMoveDown();
  bool marking() const { return marking_; }
  // The colours of marked items (the cursor is a frame of the text colour of its own).
  void setMarkColors(const QColor& back, const QColor& text);
  // The cursor of the panel that is not active is drawn dimmed.
  void setCursorActive(bool active);
  bool cursorActive() const { return cursorActive_; }

  // Row of the focused item, or -1.
  int focusedRow() const;
  QList<int> selectedRows() const;

 protected:
  void changeEvent(QEvent* e) override;
  // The cursor moves between rows only; Home and End go to the first and last row.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

 private:
  void keepSelectionVisible();
  void fitColumnsToWidth();
  void fitRowHeight();

  FolderModel* model_;
  bool marking_ = false;
  bool cursorActive_ = true;
  bool rowSelect_ = true;
  bool gridLines_ = false;
};

}  // namespace tulm
