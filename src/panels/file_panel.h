// One file panel (left or right): its folder list, up row, sort bar, drive box, free space and path bar.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QTreeView;
class QWidget;

namespace tulm {

struct LangRecord;
struct SetupRecord;

class FilePanel : public QObject {
  Q_OBJECT
 public:
  // side 1 is the left panel, 2 the right; the controls' names end in the side number.
  // The list, up row and sort bar go into panelHost (`first` / `second`); the drive box, free-space field
  // and path bar with its up button go into barHost (`front`). The records belong to the main window.
  FilePanel(int side, QWidget* panelHost, QWidget* barHost, SetupRecord& setup, LangRecord& lang,
            QObject* parent = nullptr);

  int side() const { return side_; }
  QTreeView* list() const { return list_; }             // list1 / list2
  QListWidget* upRow() const { return upRow_; }         // listup1 / listup2
  QWidget* sortBar() const { return sortBar_; }         // sort1 / sort2
  QComboBox* driveBox() const { return driveBox_; }     // drive1 / drive2
  QLabel* driveSize() const { return driveSize_; }      // drive_size1 / drive_size2
  QWidget* pathBarFrame() const { return pathFrame_; }  // listhint01 / listhint02
  QLabel* pathBar() const { return pathBar_; }          // listhint1 / listhint2
  QLabel* upButton() const { return upButton_; }        // up1 / up2

  // The folder the list shows.
  QString root() const { return root_; }
  // Changes the folder in two steps, first to the root of the file system, then to the folder.
  void setRoot(const QString& folder);

  // Places the list, up row and sort bar inside the panel host after its size changed.
  void layoutPanel();

 signals:
  void rootChanged(const QString& folder);

 private:
  void applyRoot(const QString& folder);

  int side_;
  QWidget* panelHost_;
  SetupRecord& setup_;
  LangRecord& lang_;
  QString root_;
  QTreeView* list_;
  QListWidget* upRow_;
  QWidget* sortBar_;
  QComboBox* driveBox_;
  QLabel* driveSize_;
  QWidget* pathFrame_;
  QLabel* pathBar_;
  QLabel* upButton_;
};

}  // namespace tulm
