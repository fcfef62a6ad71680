// One file panel (left or right): its folder list, up row, sort bar, drive box, free space and path bar.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

#include "panels/drive_box.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/listing_worker.h"
#include "panels/sort_bar.h"

class QLabel;
class QListWidget;
class QTimer;
class QWidget;

namespace tulm {

struct LangRecord;
struct SetupRecord;
class FolderModel;
class FolderWatch;
class Gate;
class PanelPair;

// The root that stands for the network shares (the drive box entry ">>").
inline const QString kNetworkRoot = QStringLiteral(">>");

class FilePanel : public QObject {
  Q_OBJECT
 public:
  // side 1 is the left panel, 2 the right; the controls' names end in the side number.
  // The list, up row and sort bar go into panelHost (`first` / `second`); the drive box, free-space field
  // and path bar with its up button go into barHost (`front`). The records belong to the main window.
  // The two panels share one pair: the active panel, the drives and the timers. The panel shows startFolder
  // first (the root when it cannot be read).
  // With StartRead::CollectLater the panel starts reading startFolder and goes on; collectStartReading takes
  // the answer (waiting for it as a reading always does), so that the main window builds the rest meanwhile.
  enum class StartRead { Now, CollectLater };
  FilePanel(int side, PanelPair& pair, QWidget* panelHost, QWidget* barHost, SetupRecord& setup, LangRecord& lang,
            QObject* parent = nullptr, const QString& startFolder = QStringLiteral("/"),
            StartRead startRead = StartRead::Now);
  ~FilePanel() override;

  // How long the panels wait for a folder before they leave it to arrive later (12 ms); tests that do not
  // stand for a slow volume wait longer, so a loaded machine does not turn their reads into late ones.
  // Returns the wait it replaces.
  static int setAnswerWaitForTests(int ms);

  int side() const { return side_; }
  int index() const { return side_ - 1; }  // 0 left, 1 right, as active_panel counts
  PanelPair* pair() const { return pair_; }
  SetupRecord& setup() const { return setup_; }
  LangRecord& lang() const { return lang_; }
  FilePanel* other() const;

  FolderList* list() const { return list_; }            // list1 / list2
  FolderModel* model() const;                           // the items of the list
  QListWidget* upRow() const { return upRow_; }         // listup1 / listup2
  SortBar* sortBar() const { return sortBar_; }         // sort1 / sort2
  DriveBox* driveBox() const { return driveBox_; }      // drive1 / drive2
  QLabel* driveSize() const { return driveSize_; }      // drive_size1 / drive_size2
  QWidget* pathBarFrame() const { return pathFrame_; }  // listhint01 / listhint02
  QLabel* pathBar() const { return pathBar_; }          // listhint1 / listhint2
  QLabel* upButton() const { return upButton_; }        // up1 / up2
  QLabel* readingMark() const { return reading_; }      // "reading..." over a list whose folder has not answered

  // The folder the list shows (">>" for the network list).
  QString root() const { return root_; }
  // Changes the folder in two steps, first to the root of the file system, then to the folder (rootChanged
  // tells each step that changes the root); the folder is read anew even when it is the one shown. The
  // intermediate step costs no listing.
  void setRoot(const QString& folder);
  // Reads the shown folder anew (the selection is dropped).
  void refresh();
  // Takes the answer of the reading started at construction with StartRead::CollectLater.
  void collectStartReading();
  // Reads the shown folder anew and keeps the selected item by its caption (the up row, or the first row,
  // when it is gone): what the panel does when its folder changed under it.
  void refreshKeepingSelection();

  // Folders are read on a worker. A folder that answers within a moment shows before setRoot or refresh
  // returns; one that does not leaves the window working and shows when it answers ("reading..." after a
  // while). On a volume slow to tell sizes and times, they follow the names.
  bool listingPending() const { return listingPending_; }
  bool detailsPending() const { return detailsPending_; }

  // Full path of the focused item ("" for none), captions of the selected items in list order.
  QString focusedPath() const;
  QStringList selectedNames() const;
  bool upRowShown() const;
  bool isActive() const;
  // Makes this panel the active one (or gives the activity to the other panel) and colours the path bars.
  void setActive(bool active);

  // Places the list, up row and sort bar inside the panel host after its size changed.
  void layoutPanel();
  // Colours and fonts of this panel's controls from the settings record.
  void applySetup();

  // Sort mode (tag of the sort bar) and free-space unit (tag of the size field).
  int sortMode() const;
  void setSortMode(int mode);
  int sizeUnit() const;

  // Colours the sort bar, shows the arrow, sets the sort switch to this panel and lists the folder anew.
  void sorte();
  // The sort bar in the panel's colours, showing the order the list is in; nothing is read.
  void showSortMode();
  void nameClick();
  void extClick();
  void sizeClick();
  void sipkaClick();
  // Click in the list, also run by handlers that move the selection.
  void listClick();
  // Click on the path bar: makes the panel active when the other one is.
  void listhintClick();
  // Shows the panel's remembered folder in the command label and the path bar, unless the label has it.
  void showRememberedFolder();
  // One panel's step of the folder watcher and of the periodic refresh (PanelPair runs both panels).
  void watchTick();
  void refreshTick();
  // A drive chosen in the drive box; the drive box about to open its list.
  void driveChange();
  void driveDropDown();
  // Shows free and total space of the panel's drive in the current unit.
  void showDriveSize();
  void driveSizeClick();         // left click: MB -> GB -> KB
  void driveSizeContextPopup();  // right click: MB -> KB -> GB
  // Fills the drive box from the drives of the pair, with ">>" last, selecting this panel's drive.
  void fillDriveBox();

 signals:
  void rootChanged(const QString& folder);
  // A click in the list (the main window restarts t_drive_size from it when the timers are not attached).
  void listClicked();
  // With Hot Track on, a single click opens the focused item.
  void openRequested();
  // With Hot Track off, a click redraws the frame round the playing file.
  void playingFrameRedrawRequested();
  // With Hot Track on, a click opens the item; the frame round the playing file is redrawn a moment later.
  void playingFrameTimerRestartRequested();
  // The folder this panel shows or last showed, for the command line's label.
  void folderShown(const QString& folder);
  // Double click or right click on the path bar: the folder menu at this screen position.
  void pathBarMenuRequested(const QPoint& globalPos);
  // Click on the up button "\".
  void upButtonClicked();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fill(const QString& folder, std::optional<QString> keepCaption = std::nullopt);
  struct Reading;
  // Waits for the reading just started (up to the answer wait) and shows it; a late answer comes as for a slow
  // folder.
  void takeReading(const QString& folder);
  void earlyArrived(std::uint64_t id, const QString& folder, std::vector<PanelItem> items);
  void namesArrived(std::uint64_t id, const QString& folder, FolderListing listing, bool detailed);
  // Where a panel goes back to when the folder it was sent to may not be read.
  struct LeftFolder {
    QString folder;
    std::optional<QString> caption;  // the item that had the cursor
    bool reread = false;             // its items were still on their way: read it again
  };
  void goBack(const LeftFolder& left, bool late, const QString& refused);
  void selectByCaption(const QString& caption);
  void counted(const QString& folder, int count);
  void watch(const QString& folder);
  void followChange();
  void showFolderInCommandLabel(const QString& path);
  void selectUpRow();
  void selectDriveOf(const QString& path);
  bool windowShown() const;
  QWidget* window() const;

  int side_;
  QWidget* panelHost_;
  SetupRecord& setup_;
  LangRecord& lang_;
  PanelPair* pair_;
  QString root_;
  FolderList* list_;
  QListWidget* upRow_;
  SortBar* sortBar_;
  DriveBox* driveBox_;
  QLabel* driveSize_;
  QWidget* pathFrame_;
  QLabel* pathBar_;
  QLabel* upButton_;

  QLabel* reading_;

  QString lastFolder_;  // the folder as the watcher last saw it

  // The worker side: answers come back through the gate (closed when the panel goes); each listing has a
  // number, and only the newest one's answers are taken, so a panel that moved on drops what it left.
  std::shared_ptr<Gate> gate_;
  std::shared_ptr<std::atomic<std::uint64_t>> listingId_;
  bool listingPending_ = false;
  bool detailsPending_ = false;
  bool inFill_ = false;
  bool collectingLater_ = false;
  std::unique_ptr<BoundedCall<Reading>> startReading_;
  bool earlyRows_ = false;              // the list shows the first rows of the folder being read
  QString shownFolder_;                 // the folder whose items the list holds
  QString pendingFolder_;               // the folder being read while listingPending_
  std::optional<QString> keepCaption_;  // selected again by caption when the listing arrives
  std::optional<LeftFolder> leftBehind_;
  bool returning_ = false;  // reading the folder left again: no going back from it
  QTimer* readingTimer_;
  std::shared_ptr<EntryCounter> counter_;
  bool countPending_ = false;
  bool spacePending_ = false;
  // Changes made by other programs to the shown folder, gathered for a moment into one refresh.
  FolderWatch* watcher_;
  QTimer* changeTimer_;
};

}  // namespace tulm
