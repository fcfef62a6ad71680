#include "panels/folder_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "panels/folder_model.h"

namespace tulm {
namespace {

// Paints the selection on the name only unless whole rows are selected, and the grid lines when asked.
class FolderListDelegate : public QStyledItemDelegate {
 public:
  explicit FolderListDelegate(FolderList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    if (!list_->rowSelect() && index.column() != FolderModel::kName) o.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(p, o, index);
    if (list_->gridLines()) {
      p->save();
      p->setPen(o.palette.color(QPalette::Mid));
      p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
      p->drawLine(o.rect.topRight(), o.rect.bottomRight());
      p->restore();
    }
  }

 private:
  FolderList* list_;
};

}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeView(parent), model_(new FolderModel(this)) {
  setModel(model_);
  setItemDelegate(new FolderListDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setTextElideMode(Qt::ElideRight);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  // Room for a size of several gigabytes ("3 145 728 KB") in the list font.
  header()->resizeSection(FolderModel::kSize, 84);
  header()->resizeSection(FolderModel::kType, 110);
  header()->resizeSection(FolderModel::kModified, 110);
  header()->resizeSection(FolderModel::kName, 160);
  keepSelectionVisible();
}

void FolderList::setRowSelect(bool on) {
  rowSelect_ = on;
  viewport()->update();
}

void FolderList::setGridLines(bool on) {
  gridLines_ = on;
  viewport()->update();
}

void FolderList::selectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex idx = model_->index(row, 0);
  selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(idx, QAbstractItemView::PositionAtTop);
}

int FolderList::focusedRow() const {
  const QModelIndex c = currentIndex();
  return c.isValid() ? c.row() : -1;
}

QList<int> FolderList::selectedRows() const {
  QList<int> rows;
  for (const QModelIndex& i : selectionModel()->selectedRows()) rows.append(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void FolderList::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  // The name takes the room the other columns leave, but never less than a readable width; a narrow list
  // scrolls sideways to the other columns.
  const int others = header()->sectionSize(FolderModel::kSize) + header()->sectionSize(FolderModel::kType) +
                     header()->sectionSize(FolderModel::kModified);
  header()->resizeSection(FolderModel::kName, std::max(140, viewport()->width() - others));
}

void FolderList::changeEvent(QEvent* e) {
  QTreeView::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) keepSelectionVisible();
}

void FolderList::keepSelectionVisible() {
  // The selection of a list that lost the focus looks the same as that of the focused one.
  QPalette p = palette();
  const QColor hl = p.color(QPalette::Active, QPalette::Highlight);
  const QColor ht = p.color(QPalette::Active, QPalette::HighlightedText);
  if (p.color(QPalette::Inactive, QPalette::Highlight) == hl &&
      p.color(QPalette::Inactive, QPalette::HighlightedText) == ht)
    return;
  p.setColor(QPalette::Inactive, QPalette::Highlight, hl);
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, ht);
  setPalette(p);
}

}  // namespace tulm
