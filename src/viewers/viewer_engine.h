// The viewer engine: runs an open (the plan of the open decision, carried out by the viewer kinds), lays out the
// display and its labels, and keeps the pinned windows (document table and window bar) in step.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "viewers/document_table.h"
#include "viewers/loaded_image.h"
#include "viewers/open_request.h"
#include "viewers/viewer_kind.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace tulm {

struct SetupRecord;
struct LangRecord;
struct PanelsRecord;
class ExtensionLists;
class ViewerPlayer;
class WindowBar;
namespace ui {
class Picture;
class PreviewMenuPainter;
}  // namespace ui

// The containers and services the engine works with; the main window owns all of them.
struct ViewerHost {
  QWidget* main = nullptr;    // the viewer area
  QWidget* show = nullptr;    // the display, whose content the engine owns
  QWidget* menu = nullptr;    // the window bar, which the engine fills
  QWidget* bottom = nullptr;  // holds the hidden button templates (created here when missing)
  SetupRecord* setup = nullptr;
  LangRecord* lang = nullptr;
  PanelsRecord* panels = nullptr;
  ExtensionLists* lists = nullptr;

  // Points the active file panel at the folder holding path and selects it there.
  std::function<void(const QString& path)> locateInActivePanel;
  // Gives the keyboard focus back to the active file panel.
  std::function<void()> focusActivePanel;
  std::function<void()> refreshDriveLabels;
  std::function<void()> repaintPanels;
  std::function<void(int picture)> setTrayPicture;  // 0 normally, 1 while a file plays
  std::function<void()> resetTrayHint;
  std::function<void(const QString& fileName)> playingTrayHint;  // the base hint and the playing file's name
  std::function<void(int share)> setViewShare;                   // the preview menu's sizes
  std::function<bool()> isFullMode;                              // the borderless full mode of the main window
  std::function<void()> fullScreenRequested;                     // the preview menu's "Fullscreen"
};

// The image state record of the main image and of each pinned image window.
struct ImageStateRecord {
  QString zoom_text = "100%";
  std::int32_t display_mode = 0;
  std::uint32_t image_setting = 0;
  std::uint8_t image_setting_flag = 0;
  std::int32_t setting_low = 0;
  std::int32_t setting_high = 0;
  std::uint8_t slideshow_running = 0;
};

// What the toolbar of the content now shown should look like; the text and image parts colour their own
// buttons from it (the engine never touches them).
struct ToolbarLook {
  int component = 0;  // 1 text, 2 image
  std::uint32_t background = 0;
  std::uint32_t buttonDown = 0;  // the colour of the button that is down
  int selected = 0;              // the scroll mode (text) or the tool (image) whose button is down
  int displayMode = 0;           // image only: which of the display-mode buttons shows
};

class ThemedParts;

class ViewerEngine : public QObject {
  Q_OBJECT
 public:
  static constexpr int kShowDelayMs = 500;
  static constexpr int kEmptyState = 999;  // the main button's state with nothing shown
  static constexpr int kTextToolbarHeight = 31;

  // The window bar's pictures a skin may replace; the main button's kept copy is taken again after them.
  void addSkinPictures(ThemedParts& themes);
  // The captions and hints of the display's labels, the window commands and the bar's arrows a language replaces.
  void addTexts(ThemedParts& themes);
  static constexpr int kImageToolbarHeight = 31;
  static constexpr int kPlayerToolbarHeight = 44;

  explicit ViewerEngine(const ViewerHost& host, QObject* parent = nullptr);
  ~ViewerEngine() override;

  // --- the entry point of every open ---------------------------------------------------------------
  // Fills the request and restarts t_execute, or (now) runs the open at once.
  void open(const QString& path, const QString& size = {}, const QString& type = {}, const QString& date = {},
            ForceKind force = ForceKind::None, bool now = false);
  OpenRequest& request() { return request_; }
  QTimer* t_execute() const { return t_execute_; }
  void setShowDelay(int ms);
  void t_executeTimer();

  // --- the services ----------------------------------------------------------------------------------
  void setImageLoader(ImageLoader loader) { loader_ = std::move(loader); }
  // The player kind opens music through the player; nullptr leaves music unopened.
  void setPlayer(ViewerPlayer* player);
  // A further kind of content; it is asked before those already there, so it may stand in for a built-in one.
  void addKind(std::unique_ptr<ViewerKind> kind);
  ViewerPlayer* player() const { return player_; }
  // Part of the music step: lays out the display for the player (used by the player's open).
  void prepareMusicDisplay();
  QWidget* video() const { return video_; }
  QMenu* previewMenu() const { return pm_preview_; }
  // The full-screen window's part: "Fullscreen" enters it, and while on() says so ":=:" leaves it.
  struct FullScreen {
    std::function<void()> enter, leave;
    std::function<bool()> on;
    // The slideshow's way in: the next enter leaves the file-name line and the window bar off the screen.
    std::function<void()> enterWithoutChrome;
    // A key for the full-screen window's key table (the image toolbar's zoom box passes Ctrl and Alt keys on).
    std::function<void(QKeyEvent*)> key;
  };
  void setFullScreen(FullScreen fullScreen) { fullScreen_ = std::move(fullScreen); }
  const FullScreen& fullScreen() const { return fullScreen_; }
  bool fullScreenOn() const { return fullScreen_.on && fullScreen_.on(); }
  // The image part's keys in the full-screen window; true when the key was used.
  void setFullScreenImageKeys(std::function<bool(QKeyEvent*)> keys) { fullScreenImageKeys_ = std::move(keys); }
  bool fullScreenImageKey(QKeyEvent* e) const { return fullScreenImageKeys_ && fullScreenImageKeys_(e); }
  void leaveFullScreen() {
    if (fullScreenOn() && fullScreen_.leave) fullScreen_.leave();
  }
  QWidget* musikPanel() const { return musik_panel_; }
  void setPlayerActive(bool on) { player_active_ = on; }
  const SetupRecord& setupRecord() const { return setup_; }

  // --- for the kinds: the display and its labels ------------------------------------------------------
  QWidget* display() const { return host_.show; }
  QWidget* area() const { return host_.main; }  // the viewer area holding the display and the window bar
  // The main memo for the information page (made when missing); the main window then holds a text.
  QPlainTextEdit* mainMemoForPage();
  // Hides the text, image and player toolbars.
  void hideToolbars();
  void showLabels(const QString& name, const QString& size) { setLabels(name, size); }
  void setMainHint(const QString& hint, bool on);
  // A pinned window's hint: its button's tooltip, and the labels it shows when selected.
  void setWindowHint(int position, const QString& hint);
  // The strip the text toolbar's buttons sit on (the text part fills it; the engine lays it out).
  QWidget* textToolbarStrip() const { return text_controll_; }
  // The tray shows the playing picture (the player keeps the main window).
  void markPlaying();

  // --- for the image tier: the canvas, the image toolbar and the image shown now ------------------------
  QLabel* canvas() const { return platno_; }
  QWidget* slidePanel() const { return slide_; }  // slide, the thumbnail strip's panel
  // Width kept free at the right of the canvas (the thumbnail strip), asked on every layout pass.
  void setCanvasReserve(std::function<int()> reserve) { canvasReserve_ = std::move(reserve); }
  QLabel* fileNameCaption() const { return FILE_NAME_CAPTION_; }
  QWidget* imagePanel() const { return paint_panel_; }       // paint_panel
  QWidget* imageToolbar() const { return paint_controll_; }  // paint_controll, the button strip in it
  QWidget* windowCommands() const { return text_break_; }    // the "open in new window" / "close window" panel
  // The image control the user sees now and its record; nullptr when no image is shown.
  QLabel* shownImage() const;
  ImageStateRecord* shownImageRecord();

  // --- window operations -----------------------------------------------------------------------------
  void new_window1Click();
  void close_window1Click();
  void tlmainClick();
  void nzdrojClick(ui::Picture* button);
  void nzdroj1Click(ui::Picture* button);
  void nxb2Click();
  void prb2Click();
  void prehodnot_npbutton();
  void menuResize();
  void showResize();
  void text_panelResize();
  void FILE_NAME_CAPTIONClick();
  int get_component() const;
  void main_resizeClick();
  void obarvy_panel_main(int mode);
  void windowButtonMouseMove(ui::Picture* button);
  void tlmainMouseMove();
  void menuMouseMove();
  void t_unselectedTimer();
  // Closing the program: frees every window button, memo, image and record.
  void releaseViewerObjects();
  // Keeps the picture of `tlmain` as the main button's selected look (after a skin loaded its bitmaps).
  void keepMainButtonPicture();

  // --- state other parts read ------------------------------------------------------------------------
  bool viewingMain() const { return viewing_main_; }
  // The main window is in its borderless full mode.
  bool fullMode() const { return host_.isFullMode && host_.isFullMode(); }
  // The tray's hint names the playing file after the base hint ("" for the base hint alone).
  void showTrayHint(const QString& fileName) const {
    if (host_.playingTrayHint) host_.playingTrayHint(fileName);
  }
  bool mainText() const { return main_text_; }
  bool mainImage() const { return main_image_; }
  bool playerActive() const { return player_active_; }
  QString currentFile() const { return current_file_; }
  int mainButtonState() const;
  QString mainButtonHint() const { return mainHint_; }
  // memo slot 0, or nullptr
  QPlainTextEdit* mainMemo() const { return memo0_; }
  QLabel* paint() const { return paint_; }
  ImageStateRecord& mainRecord() { return mainRecord_; }
  // Which file is in which pinned window, in bar order.
  const DocumentTable& documents() const { return table_; }
  int windowCount() const { return table_.count(); }
  int textWindowCount() const { return table_.count(DocumentKind::Text); }
  int imageWindowCount() const { return table_.count(DocumentKind::Image); }
  ui::Picture* windowButton(int position) const;
  // The pinned text window number n (1-based) and the pinned image window i (0-based).
  QPlainTextEdit* pinnedMemo(int number) const { return textMemos_.at(number - 1); }
  QLabel* pinnedImage(int index) const { return images_.at(index).control; }
  ImageStateRecord& pinnedRecord(int index) { return images_.at(index).record; }
  // The bar position of the selected pinned window (held by the "close window" button).
  int selectedPosition() const { return table_.selected(); }
  // The memo or image control the user sees now, or nullptr.
  QWidget* shownContent() const;

  // Program-wide image values kept with the image toolbar: current tool, display mode, last zoom percentage.
  int imageTool = 0;
  int displayMode = 0;
  double lastZoomPercent = 200;
  // The scroll-bar mode for new texts (0 both, 1 horizontal, 2 vertical, 3 none).
  int textScrollMode = 2;

  static void applyScrollMode(QPlainTextEdit* memo, int mode);

 signals:
  // A memo (main or pinned) or an image control was made; the text and image parts attach menus and tools.
  void memoCreated(QPlainTextEdit* memo);
  void imageControlCreated(QLabel* control);
  // t_unselected fired: the toolbars return their hover looks to normal.
  void hoverLooksReset();
  // A main image or an image window went away; the slideshow stops its timer when no image remains.
  void imageDiscarded();
  // An open finished (after the last step).
  void opened();
  // The content shown changed, or its window was selected: its toolbar takes this look.
  void toolbarLookChanged(const tulm::ToolbarLook& look);
  // The shown picture was placed (opened, selected, display mode or canvas size changed): the zoom box shows this.
  void zoomTextChanged(const QString& zoomText);
  // The display was laid out (showResize): the thumbnail strip lays out its part.
  void displayLaidOut();

 private:
  struct Remembered {
    int state = 999;
    QString hint;
    bool hintOn = false;
    QString name, size;
    int nameLeft = 0, nameWidth = 0, sizeLeft = 0, sizeWidth = 0;
  };
  struct PinnedImage {
    QLabel* control = nullptr;
    ImageStateRecord record;
  };
  enum class Result { Nothing, Text, Image, Music };

  void buildControls();
  // A pinned window's button was clicked (it opens when under the mouse) or hovered.
  void selectWindow(int position);
  void windowButtonHovered(int position);
  bool selectedIsImage() const;
  void resetButtonHovers(int except);
  void ensureTemplates();
  QPixmap templatePicture(const char* name) const;
  QPlainTextEdit* makeMemo(const QString& name);
  // The kinds built into the viewer for now; they work on the engine's own controls.
  class TextView;
  class ImageView;
  void discardMainImage();
  void freeMainMemo();
  void releasePlayerIfUnused(Result result, bool locked, const Remembered& before);
  void handToShell();

  Remembered remember() const;
  void restore(const Remembered& r);
  void setMainState(int state);
  void setLabels(const QString& name, const QString& size);
  void alignLabels();
  void drawMainButton();
  void placeShownImage();
  void moveTextBreak(QWidget* toolbar);
  void showWindowCommand(bool close, bool hover);
  void windowCommandMouseMove(ui::Picture* look, QMouseEvent* e);
  QString fileHint() const;
  int currentTool() const { return imageTool; }
  bool eventFilter(QObject* watched, QEvent* event) override;

  ViewerHost host_;
  SetupRecord& setup_;
  OpenRequest request_;
  ImageLoader loader_;
  ViewerPlayer* player_ = nullptr;
  FullScreen fullScreen_;
  std::function<bool(QKeyEvent*)> fullScreenImageKeys_;
  std::function<int()> canvasReserve_;

  bool viewing_main_ = true;
  bool main_text_ = false;
  bool main_image_ = false;
  bool player_active_ = false;
  bool busy_ = false;
  int mainState_ = 999;  // the main button's state
  bool infoPageThisOpen_ = false;
  QString current_file_;
  QString mainHint_;
  bool mainHintOn_ = false;
  QPixmap savedMainPicture_;

  QTimer* t_execute_ = nullptr;
  QTimer* t_unselected_ = nullptr;
  QLabel* FILE_NAME_CAPTION_ = nullptr;
  QLabel* FILE_SIZE_ = nullptr;
  QLabel* main_resize_ = nullptr;
  QWidget* text_panel_ = nullptr;
  QWidget* text_controll_ = nullptr;
  QLabel* text_panel_left_ = nullptr;
  QLabel* text_panel_right_ = nullptr;
  QWidget* paint_panel_ = nullptr;
  QWidget* paint_controll_ = nullptr;
  QWidget* musik_panel_ = nullptr;
  QWidget* video_ = nullptr;
  QWidget* slide_ = nullptr;
  QLabel* platno_ = nullptr;
  QWidget* text_break_ = nullptr;
  ui::Picture* new_window_ = nullptr;
  ui::Picture* new_window1_ = nullptr;
  ui::Picture* close_window_ = nullptr;
  ui::Picture* close_window1_ = nullptr;
  ui::Picture* tlmain_ = nullptr;
  QMenu* pm_preview_ = nullptr;
  std::unique_ptr<ui::PreviewMenuPainter> previewPainter_;

  QPlainTextEdit* memo0_ = nullptr;
  QLabel* paint_ = nullptr;
  ImageStateRecord mainRecord_;
  // The information page first, then the contents in the order they came (the newest is asked first).
  std::vector<std::unique_ptr<ViewerKind>> kinds_;
  ViewerKind* textKind_ = nullptr;  // the kinds of the pinned windows
  ViewerKind* imageKind_ = nullptr;
  ViewerKind* playerKind_ = nullptr;
  ViewerKind* pageKind_ = nullptr;
  DocumentTable table_;
  WindowBar* bar_ = nullptr;                // child of the engine
  std::vector<QPlainTextEdit*> textMemos_;  // text windows 1..n
  std::vector<PinnedImage> images_;         // image windows 0..n-1
};

}  // namespace tulm
