// The items of one folder, in panel order, as the columns Name, Size, Type and Modified of a folder list.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <memory>
#include <vector>

#include "panels/folder_listing.h"
#include "panels/panel_sort.h"

namespace tulm {

class Gate;

class FolderModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kName = 0, kSize = 1, kType = 2, kModified = 3, kColumns = 4 };

  explicit FolderModel(QObject* parent = nullptr);
  ~FolderModel() override;

  // Replaces the items; folder is the folder they lie in ("" when the names are full paths themselves).
  void setItems(const QString& folder, std::vector<PanelItem> items);
  // The sizes and times of the items shown, in their order; the rows stay where they are. Ignored unless
  // there is one for each row.
  void setDetails(const std::vector<EntryDetails>& details);
  // Types found by looking into files of the items shown (rows as they are now).
  void setTypes(const std::vector<TypeFound>& types);
  const std::vector<PanelItem>& items() const { return items_; }
  const PanelItem& item(int row) const { return items_[size_t(row)]; }
  QString filePath(int row) const;
  // Row of the first item whose caption is name, or -1.
  int rowOf(const QString& name) const;
  // The folder whose items the model holds (empty before the first).
  const QString& folder() const { return folder_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override;

  // The texts of the Size, Type and Modified columns.
  static QString sizeText(const PanelItem& it);
  QString typeText(const PanelItem& it) const;
  static QString modifiedText(const PanelItem& it);

 private:
  void typesLoaded();

  QString folder_;
  std::vector<PanelItem> items_;
  std::shared_ptr<Gate> gate_;  // the type database's word that it is loaded
  mutable bool typesAwaited_ = false;
};

}  // namespace tulm
