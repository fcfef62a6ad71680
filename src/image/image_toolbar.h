// The image toolbar: the strip `paint_controll` with its buttons, the tool panels, the display-mode button
// and the zoom box, its scroll tabs and hover looks. It only shows and reports; the image viewer acts.
#pragma once

#include <QObject>
#include <cstdint>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QTimer;
class QWidget;

namespace tulm {

class ThemedParts;
struct SetupRecord;
struct ToolbarLook;
namespace ui {
class Picture;
}

namespace image {

class ImageToolbar : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStripWidth = 330;
  static constexpr int kHoverResetMs = 750;
  static constexpr std::uint32_t kGrey = 0x808080;

  // panel: `paint_panel`; strip: `paint_controll` in it; commands: the window command panel (text_break).
  ImageToolbar(const SetupRecord& setup, QWidget* panel, QWidget* strip, QWidget* commands, QObject* parent);

  QComboBox* zoomBox() const { return zoom_percent_; }
  // Marks the tool's panel pressed and shows the display-mode button for the mode.
  void applyLook(const ToolbarLook& look);
  void markTool(int tool);
  void showMode(int mode);
  int shownMode() const { return mode_; }
  void setZoomText(const QString& text);
  // The scroll tabs and the strip's place (`paint_panelResize`).
  void paint_panelResize();
  void pics_panel_leftMouseDown();
  void pics_panel_rightMouseDown();
  void resetHoverLooks();
  // The buttons' pictures a skin may replace, and their hints a language does.
  void addThemedParts(ThemedParts& themes) const;

 signals:
  void toolChosen(int tool);
  // The display-mode button: forward (left click) or back (right click).
  void modeStepped(bool forward);
  void zoomToolDoubleClicked();
  void zoomChosen(const QString& boxText);
  // Enter, Esc and keys with Ctrl or Alt in the zoom box: for the main window's key handler.
  void zoomBoxKey(int key, Qt::KeyboardModifiers modifiers);
  void rotateClicked();
  void thumbnailsClicked();
  // The right button on "Thumbnails": the strip with a count and a size asked for.
  void thumbnailsExClicked();
  void saveClicked();
  // The right button on "Save .. Save As".
  void saveAsClicked();
  void emailClicked();
  void printClicked();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  ui::Picture* button(const char* name, int glyph, QWidget* parent, int x);
  void hovered(QWidget* button);
  std::uint32_t background() const { return background_; }

  const SetupRecord& setup_;
  QWidget* panel_;
  QWidget* strip_;
  QWidget* commands_;
  ui::Picture* thumbs_ = nullptr;
  QLabel* left_ = nullptr;   // "<" pics_panel_left
  QLabel* right_ = nullptr;  // ">" pics_panel_right
  QFrame* toolPanels_[3] = {};
  ui::Picture* modeButtons_[3] = {};
  std::vector<ui::Picture*> plain_;  // the buttons that take the hover colour
  QComboBox* zoom_percent_ = nullptr;
  QTimer* t_unselected_ = nullptr;
  std::uint32_t background_ = 0;
  std::uint32_t buttonDown_ = 0;
  std::uint32_t hoverColour_ = 0;
  int tool_ = 0;
  int mode_ = 0;
};

}  // namespace image
}  // namespace tulm
