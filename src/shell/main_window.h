// The main window: viewer area, two file panels, tool bar, command bar, full-mode title bar, tray and menus.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "comm/chat_indicators.h"
#include "core/settings_records.h"
#include "ui/program.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace tulm {

class CommandLine;
class FilePanel;
class MainCommands;
class PanelKeys;
class PanelNavigation;
class PanelPair;
class Splitter;
enum class OpenAs;
namespace ui {
class EditContextMenu;
class ExtProgressBar;
class MainMenuPainter;
class Picture;
}  // namespace ui

class MainWindow : public QWidget, public ChatIndicators {
  Q_OBJECT
 public:
  // The window's place and size before any placement was stored.
  static constexpr int kDesignLeft = 100, kDesignTop = 90, kDesignWidth = 1000, kDesignHeight = 640;

  // The window loads the program's records and registers its own commands in the program's registry.
  explicit MainWindow(Program& program, const QStringList& arguments = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  SetupRecord& setup() { return setup_; }
  LangRecord& lang() { return lang_; }
  PanelsRecord& panels() { return panels_; }
  FilePanel& panel(int side) { return side == 1 ? *panel1_ : *panel2_; }
  QString title() const { return title_; }
  QString get_user() const { return userName_; }
  bool windowShown() const { return window_shown_; }
  bool firstActivationPending() const { return first_activation_pending_; }
  void setFirstActivationPending(bool on) { first_activation_pending_ = on; }
  bool isFullMode() const { return panels_.fullscreen != 0; }
  QMenu* mainMenu() const { return pm_main_; }
  QMenu* trayMenu() const { return pm_app_; }
  QSystemTrayIcon* trayIcon() const { return tray_; }
  // The tray shows picture 0 normally and picture 1 while a file plays; the tray menu offers the player then.
  void setTrayPicture(int picture);
  int trayPicture() const { return trayPicture_; }
  // The painter of the main window's menus, and the edit menu every edit field of the program shares.
  ui::MainMenuPainter* menuPainter() const { return menuPainter_.get(); }
  ui::EditContextMenu* editMenu() const { return editMenu_; }
  Program& program() const { return program_; }
  PanelPair& panelPair() const { return *pair_; }
  QImage& scratchPicture() { return scratch_; }
  QComboBox* commandLine() const { return comand_; }
  CommandLine& commands() const { return *commandLine_; }
  PanelNavigation& navigation() const { return *navigation_; }
  PanelKeys& panelKeys() const { return *panelKeys_; }
  QLabel* commandLabel() const { return comand_label_; }
  // The containers the viewer builds in: the viewer area `main`, its display `show`, the window bar `menu`, and
  // the command bar `bottom` that holds the window-button pictures.
  QWidget* viewerArea() const { return main_; }
  QWidget* viewerDisplay() const { return show_; }
  QWidget* windowBar() const { return menu_; }
  QWidget* commandBar() const { return bottom_; }

  // The layout pass; also run by every part that changes the layout.
  void FormResize();
  void firstResize();
  void secondResize();
  void mainResize();
  void topResize();
  void bottomResize();
  // Toggles the borderless full mode, then lays everything out again.
  void full1Click();
  // F12 and "e.fullscreen": the same toggle, keeping a playing file playing.
  void toggleFullModeKeepingPlayer();
  // Sets the viewer's share of the width (the preview size commands) and lays out.
  void setViewShare(int share);
  void mini1Click();
  void minimize1Click();
  void Activate1Click();
  void Help1Click();
  void Image2Click();
  // The keys that act everywhere; the panels, the command line and the zoom field pass their key releases on.
  bool FormKeyUp(QKeyEvent* event);
  void t_statusTimer();
  // Opens the clipboard's picture or text in the viewer (the clipboard button, its menu entry, Ctrl+F7).
  void clip_okClick();
  // What the clipboard indicator last showed: the clipboard holds text or a picture.
  bool clipboardHasContent() const { return clipboardHasContent_; }

  // A skin file opened from a panel: copied into Skins/ with its picture folder unless it lies there, then
  // made the skin (the program restarts with it when it is another than the current one).
  void installSkin(const QString& skinFile);

  // Stores the chosen names and, when either changed, restarts with the chosen skin's settings.
  // Returns whether a restart was started.
  bool switch_skin_and_language(const QString& language, const QString& skin);

  // Where the main menu pops up below the menu button.
  QPoint mainMenuPosition() const;

  // While a copy runs in the background the bottom bar shows its overall progress over the command line.
  void showCopyProgress(bool inBackground);
  void followCopyProgress(std::uint64_t minimum, std::uint64_t maximum, std::uint64_t position);

  // The chat indicators of the tool bar (bt_conect: com1 / com2, bt_conect2: ipxx / ipxy), as the chats set them.
  void setChatIndicator(ChatLink link, bool open, bool unread) override;

 signals:
  // Step 1 of the closing sequence (the alarm clock saves its list).
  void closingStarted();
  // Step 4: the viewer releases its windows, memos and pictures.
  void releaseViewerObjects();
  // Step 6: the media player is released.
  void releasePlayer();
  // The first activation found a file named on the command line; the panels open it.
  void commandLineFileRequested(const QString& path);
  // Every activation: the free-space fields are refreshed.
  void activated();
  // A click on the title label: the About box shows the title.
  void aboutRequested(const QString& title);
  // A panel opened an item: the viewer shows it after its delay.
  void openFileRequested(const QString& path, const QString& size, const QString& type, const QString& date, OpenAs as);
  // "RM" / "DEL" on the command line: delete exactly this entry with the current delete mode.
  void removeRequested(const QString& path);
  // "MD" on the command line: the create-folder window for this panel, preset with the name.
  void makeFolderRequested(int side, const QString& nameOrFullPath);
  // F11: clear the viewer's main window.
  void clearViewerRequested();
  // F12 leaves and enters the full mode around these, so a playing file survives.
  void fullModeAboutToToggle();
  void fullModeToggled();
  // A click on the copy progress in the bottom bar: the Copy window comes back.
  void copyBoxClicked();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void moveEvent(QMoveEvent*) override;
  void showEvent(QShowEvent*) override;
  void changeEvent(QEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildToolBar();
  void buildTitleBar();
  void buildCommandBar();
  void buildMenus();
  void buildTray();
  void buildTimers();
  void buildPanelControl();
  void registerCommands();
  void FormCreate();
  void FormActivate();
  void readSettingsRecords();
  void load_setup();
  void load_panels();
  void applySetup();
  std::pair<QString, QString> startFolders();
  void save_panels();
  void writeSettings();
  void writePathFile();
  void FormClose();
  void enterFullLayout();
  void leaveFullLayout();
  void titleButtonHover(ui::Picture* normal, QMouseEvent* e);
  // The tool-bar and title-bar pictures a skin may replace.
  void addSkinPictures();
  void resetTitleButtons();
  void splitterDragged(Splitter* s, int x);
  void resetPlacement();
  // Places the window by its outer edge and outer size, as the placement record keeps them. The frame a
  // window manager adds is known only once the window is shown; the size is corrected then.
  void placeWindow(int left, int top, int outerWidth, int outerHeight);
  void correctForFrame();
  void correctPlaceForFrame();
  // Takes the border off or puts it back, on the same native window once there is one.
  void setFrameless(bool frameless);
  // The frame round the playing file is redrawn a moment after the window changed.
  void restartPlayingFrameTimer();
  int outerWidth() const;
  int outerHeight() const;
  QSize outerSize() const;

  Program& program_;
  SetupRecord& setup_;
  LangRecord& lang_;
  PanelsRecord& panels_;
  QStringList arguments_;
  QString title_;
  QString userName_;
  QImage scratch_;
  bool window_shown_ = false;
  bool first_activation_pending_ = false;
  bool closed_ = false;
  QRect normalPlace_;                  // the framed window's client area before the borderless mode
  QSize borderBeforeFullMode_{0, 0};   // what the window manager's frame added to the size before it
  std::optional<QRect> pendingPlace_;  // where the client area must come back once the frame is known
  QElapsedTimer placeClock_;           // since the border came back
  int placeCorrections_ = 0;
  bool layingOut_ = false;
  bool clipboardHasContent_ = false;
  int trayPicture_ = 0;
  QSize pendingOuterSize_;  // an outer size still waiting for the frame to be known

  QWidget* main_ = nullptr;
  QWidget* show_ = nullptr;
  QWidget* menu_ = nullptr;
  QWidget* first_ = nullptr;
  QWidget* second_ = nullptr;
  Splitter* resize1_ = nullptr;
  Splitter* resize2_ = nullptr;
  QWidget* front_ = nullptr;
  QWidget* bt_menu_ = nullptr;
  ui::Picture* clip_ok_ = nullptr;
  ui::Picture* clip_storno_ = nullptr;
  QWidget* bt_conect_ = nullptr;
  QWidget* bt_conect2_ = nullptr;
  ui::Picture *com1_ = nullptr, *com2_ = nullptr, *ipxx_ = nullptr, *ipxy_ = nullptr;
  QWidget* bottom_ = nullptr;
  QLabel* comand_label_ = nullptr;
  QComboBox* comand_ = nullptr;
  ui::Picture* copy_box_ = nullptr;
  ui::ExtProgressBar* copyBar_ = nullptr;
  QWidget* top_ = nullptr;
  ui::Picture *close_ = nullptr, *close1_ = nullptr, *minimize_ = nullptr, *minimize1_ = nullptr;
  ui::Picture *mini_ = nullptr, *mini1_ = nullptr, *full_ = nullptr, *full1_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* logo_ = nullptr;
  QWidget* img_info_ = nullptr;
  QListWidget* menubox_ = nullptr;
  PanelPair* pair_ = nullptr;
  FilePanel* panel1_ = nullptr;
  FilePanel* panel2_ = nullptr;
  std::unique_ptr<ui::MainMenuPainter> menuPainter_;
  ui::EditContextMenu* editMenu_ = nullptr;
  QMenu* pm_main_ = nullptr;
  QMenu* pm_app_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QTimer* t_status_ = nullptr;
  QTimer* t_lised_ = nullptr;
  QTimer* t_update_ = nullptr;
  QTimer* t_drive_size_ = nullptr;
  QTimer* t_web_ = nullptr;
  QTimer* t_musik_paint_ = nullptr;
  // The controllers watch the panels' and the command bar's widgets through event filters. They have no Qt
  // parent: these members go before the base destructor deletes the widgets, so no filter sees a widget of a
  // half-destroyed window. Each one uses those declared above it, so they end in reverse order of use.
  std::unique_ptr<PanelNavigation> navigation_;
  std::unique_ptr<MainCommands> mainCommands_;
  std::unique_ptr<CommandLine> commandLine_;
  std::unique_ptr<PanelKeys> panelKeys_;
};

}  // namespace tulm
