#include "panels/folder_list.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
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
    // The cursor is the frame drawn below, never the style's own focus look.
    o.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(p, o, index);
    if (index.row() == list_->currentIndex().row()) paintCursor(p, o, index.column());
    if (list_->gridLines()) {
      p->save();
      p->setPen(o.palette.color(QPalette::Mid));
      p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
      p->drawLine(o.rect.topRight(), o.rect.bottomRight());
      p->restore();
    }
  }

 private:
  // A frame round the whole row, in the text colour; that of the inactive panel is thin and faint, so that the
  // panel that takes the keys is seen at once.
  void paintCursor(QPainter* p, const QStyleOptionViewItem& o, int column) const {
    QColor c = o.palette.color(QPalette::Text);
    const int width = list_->cursorActive() ? 2 : 1;
    if (!list_->cursorActive()) c.setAlpha(90);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(c);
    const QRect r = o.rect;
    p->drawRect(r.left(), r.top(), r.width(), width);
    p->drawRect(r.left(), r.bottom() - width + 1, r.width(), width);
    if (column == 0) p->drawRect(r.left(), r.top(), width, r.height());
    if (column == FolderModel::kColumns - 1 || r.right() >= list_->viewport()->width() - 1)
      p->drawRect(r.right() - width + 1, r.top(), width, r.height());
    p->restore();
  }

  FolderList* list_;
};

}  // namespace

FolderList::FolderList(QWidget* parent) : QTableView(parent), model_(new FolderModel(this)) {
  // The headers are hidden before the model comes: a shown header measures every section's title when the
  // columns appear, a cost the first paint of the window would pay for headers nobody sees.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setModel(model_);
  setItemDelegate(new FolderListDelegate(this));
  // Every row has the same height, so a row's place is a multiplication and no row is ever measured.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  setShowGrid(false);  // the delegate draws the grid lines when they are switched on
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab belongs to the panels (it switches between them), not to moving from cell to cell.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setTextElideMode(Qt::ElideRight);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fitColumnsToWidth();
  fitRowHeight();
  keepSelectionVisible();
  // A list read anew has no marks.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { marking_ = false; });
}

void FolderList::toggleMarkAndMoveDown() {
  const int row = focusedRow();
  if (row < 0) return;
  QItemSelectionModel* s = selectionModel();
  // The item the cursor selected on its way is no mark of the user's: the first Insert starts the marks.
  if (!marking_ && selectedRows() == QList<int>{row}) s->clearSelection();
  marking_ = true;
  const QModelIndex here = model_->index(row, 0);
  s->select(here, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
  const int next = std::min(row + 1, model_->rowCount() - 1);
  s->setCurrentIndex(model_->index(next, 0), QItemSelectionModel::NoUpdate);
  scrollTo(currentIndex());
  viewport()->update();
}

void FolderList::setMarkColors(const QColor& back, const QColor& text) {
  QPalette p = palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Highlight, back);
    p.setColor(g, QPalette::HighlightedText, text);
  }
  setPalette(p);
}

void FolderList::setCursorActive(bool active) {
  if (cursorActive_ == active) return;
  cursorActive_ = active;
  viewport()->update();
}

QItemSelectionModel::SelectionFlags FolderList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  const bool key = event && event->type() == QEvent::KeyPress;
  if (marking_ && key && !selectionModel()->selectedRows().isEmpty()) {
    const auto mods = static_cast<const QKeyEvent*>(event)->modifiers();
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier))) return QItemSelectionModel::NoUpdate;
  }
  return QTableView::selectionCommand(index, event);
}

void FolderList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // The cursor's frame spans the whole row: both rows are drawn anew, not only their first cells.
  for (const QModelIndex& i : {previous, current})
    if (i.isValid()) {
      const QRect r = visualRect(i.siblingAtColumn(0));
      viewport()->update(QRect(0, r.top(), viewport()->width(), r.height()));
    }
}

void FolderList::mousePressEvent(QMouseEvent* e) {
  if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) marking_ = false;
  QTableView::mousePressEvent(e);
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
  marking_ = false;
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

ColumnWidths fitColumns(int width, int sizeWidth, int typeWidth, int dateWidth, int nameMinimum) {
  ColumnWidths c;
  // The columns beside the name go, the type first, then the date, then the size, before the name would get
  // less than its minimum; the name takes all the rest. Nothing scrolls sideways.
  const int all[] = {sizeWidth, dateWidth, typeWidth};
  int shown = 3;
  auto others = [&](int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += all[i];
    return sum;
  };
  while (shown > 0 && width - others(shown) < nameMinimum) --shown;
  c.size = shown >= 1 ? sizeWidth : 0;
  c.modified = shown >= 2 ? dateWidth : 0;
  c.type = shown >= 3 ? typeWidth : 0;
  c.name = std::max(width - others(shown), 0);
  return c;
}

void FolderList::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  fitColumnsToWidth();
}

void FolderList::fitColumnsToWidth() {
  const QFontMetrics m(font());
  const int pad = 14;
  // Room for a size of several gigabytes, a short date and time of the locale, and a common type description.
  const int size = m.horizontalAdvance("3 145 728 KB") + pad;
  const int date =
      m.horizontalAdvance(QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat)) +
      pad;
  const int type = m.horizontalAdvance("plain text document") + pad;  // the commonest description
  const ColumnWidths c =
      fitColumns(viewport()->width(), size, type, date, m.horizontalAdvance("a name, 14 ch") + pad + 16);
  QHeaderView* h = header();
  const std::pair<int, int> widths[] = {{FolderModel::kSize, c.size},
                                        {FolderModel::kType, c.type},
                                        {FolderModel::kModified, c.modified},
                                        {FolderModel::kName, c.name}};
  for (auto [column, w] : widths) {
    h->setSectionHidden(column, w == 0 && column != FolderModel::kName);
    if (w > 0) h->resizeSection(column, w);
  }
}

void FolderList::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) keepSelectionVisible();
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
    fitColumnsToWidth();
    fitRowHeight();
  }
}

void FolderList::fitRowHeight() {
  // The height the style gives an item of one line of text with a small icon, as a list of such items has.
  QStyleOptionViewItem o;
  initViewItemOption(&o);
  o.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  o.text = QStringLiteral("Xy");
  o.decorationSize = iconSize().isValid() ? iconSize() : QSize(16, 16);
  const int pm = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  if (!iconSize().isValid()) o.decorationSize = QSize(pm, pm);
  const QSize s = style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), this);
  verticalHeader()->setDefaultSectionSize(std::max(s.height(), fontMetrics().height()));
}

QModelIndex FolderList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  const int rows = model_->rowCount();
  switch (action) {
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
      return current;
    case MoveHome:
      return rows > 0 ? model_->index(0, 0) : QModelIndex();
    case MoveEnd:
      return rows > 0 ? model_->index(rows - 1, 0) : QModelIndex();
    default: {
      const QModelIndex to = QTableView::moveCursor(action, modifiers);
      return to.isValid() ? to.siblingAtColumn(0) : to;
    }
  }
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
