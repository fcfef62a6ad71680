// The folder list control of a panel: a report view without headers, whole-row selection and grid lines
// switchable (the options dialog sets them), its selection kept visible when it loses the focus.
#pragma once

#include <QTreeView>

namespace tulm {

class FolderModel;

class FolderList : public QTreeView {
  Q_OBJECT
  Q_PROPERTY(bool rowSelect READ rowSelect WRITE setRowSelect)
  Q_PROPERTY(bool gridLines READ gridLines WRITE setGridLines)
 public:
  explicit FolderList(QWidget* parent = nullptr);

  FolderModel* folderModel() const { return model_; }
  bool rowSelect() const { return rowSelect_; }
  void setRowSelect(bool on);
  bool gridLines() const { return gridLines_; }
  void setGridLines(bool on);

  // Selects and focuses row (clearing the rest) and scrolls it to the top; -1 clears the selection.
  void selectRow(int row);
  // Row of the focused item, or -1.
  int focusedRow() const;
  QList<int> selectedRows() const;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void keepSelectionVisible();

  FolderModel* model_;
  bool rowSelect_ = true;
  bool gridLines_ = false;
};

}  // namespace tulm
