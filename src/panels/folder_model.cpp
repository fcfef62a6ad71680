#include "panels/folder_model.h"

#include <QDateTime>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include "core/file_names.h"
#include "panels/entry_icons.h"
#include "panels/listing_worker.h"
#include "panels/type_text.h"

namespace tulm {

FolderModel::FolderModel(QObject* parent) : QAbstractTableModel(parent), gate_(std::make_shared<Gate>(this)) {
  // The type database loads on a worker from the start, before the first folder needs it.
  loadTypeDatabase();
}

FolderModel::~FolderModel() { gate_->close(); }

namespace {

// Freeing a large folder's items costs the window a frame or two; a worker frees them instead (the names they
// share with the shown items are counted atomically).
void release(std::vector<PanelItem>&& items) {
  if (items.size() < 4096) return;
  listingPool().start([old = std::move(items)]() mutable { std::vector<PanelItem>().swap(old); });
}

}  // namespace

void FolderModel::setItems(const QString& folder, std::vector<PanelItem> items) {
  beginResetModel();
  folder_ = folder;
  items_.swap(items);
  endResetModel();
  release(std::move(items));
}

void FolderModel::setDetails(const std::vector<EntryDetails>& details) {
  if (details.size() != items_.size() || details.empty()) return;
  for (std::size_t i = 0; i < details.size(); ++i) {
    items_[i].size = details[i].size;
    items_[i].mtime = details[i].mtime;
    items_[i].type = details[i].type;
  }
  emit dataChanged(index(0, kSize), index(rowCount() - 1, kModified), {Qt::DisplayRole});
}

void FolderModel::setTypes(const std::vector<TypeFound>& types) {
  if (types.empty()) return;
  for (const TypeFound& t : types)
    if (t.row < items_.size()) items_[t.row].type = t.type;
  emit dataChanged(index(int(types.front().row), kType), index(int(types.back().row), kType), {Qt::DisplayRole});
}

void FolderModel::typesLoaded() {
  typesAwaited_ = false;
  if (rowCount() > 0) emit dataChanged(index(0, kType), index(rowCount() - 1, kType), {Qt::DisplayRole});
}

QString FolderModel::filePath(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const QString& name = items_[size_t(row)].name;
  if (folder_.isEmpty()) return name;
  return folder_.endsWith('/') ? folder_ + name : folder_ + '/' + name;
}

int FolderModel::rowOf(const QString& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return int(i);
  return -1;
}

int FolderModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }
int FolderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QString FolderModel::sizeText(const PanelItem& it) {
  if (it.folder) return {};
  // Kilobytes rounded up, as file lists show them: a non-empty file is never "0 KB".
  const std::int64_t kb = (it.size + 1023) / 1024;
  QString digits = QString::number(kb);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, ' ');
  return digits + " KB";
}

QString FolderModel::typeText(const PanelItem& it) const { return tulm::typeText(it); }

QString FolderModel::modifiedText(const PanelItem& it) {
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(it.mtime), QLocale::ShortFormat);
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PanelItem& it = items_[size_t(index.row())];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case kName:
        // The name carries bytes that are not UTF-8 exactly (see file_names.h); shown, they are marked.
        return displayPath(it.name);
      case kSize:
        return sizeText(it);
      case kType: {
        const QString text = typeText(it);
        // Not known before the type database is loaded: the column is told again once it is.
        if (text.isNull() && !typesAwaited_) {
          typesAwaited_ = true;
          whenTypeDatabaseLoaded(gate_, [self = const_cast<FolderModel*>(this)] { self->typesLoaded(); });
        }
        return text;
      }
      case kModified:
        return modifiedText(it);
    }
  } else if (role == Qt::DecorationRole && index.column() == kName) {
    return entryIcon(it.folder ? EntryPicture::Folder : EntryPicture::File);
  } else if (role == Qt::TextAlignmentRole && index.column() == kSize) {
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant FolderModel::headerData(int section, Qt::Orientation o, int role) const {
  static const char* names[kColumns] = {"Name", "Size", "Type", "Modified"};
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
    return QString::fromLatin1(names[section]);
  return {};
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList FolderModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* FolderModel::mimeData(const QModelIndexList& indexes) const {
  QList<QUrl> urls;
  QSet<int> unique;
  for (const QModelIndex& i : indexes)
    if (i.isValid()) unique.insert(i.row());
  QList<int> rows(unique.begin(), unique.end());
  std::sort(rows.begin(), rows.end());
  for (int r : rows) urls.append(fileUrl(filePath(r)));
  auto* m = new QMimeData;
  m->setUrls(urls);
  return m;
}

Qt::DropActions FolderModel::supportedDragActions() const { return Qt::CopyAction | Qt::MoveAction; }

}  // namespace tulm
