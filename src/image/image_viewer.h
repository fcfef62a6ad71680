// The image viewer on the engine's canvas: the toolbar's tools, display modes and zoom box, the mouse tools on
// every image control, the colour read-out, and the image menu with its clipboard and delete items.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMouseEvent;
class QTimer;

namespace tulm {

class MessageWindow;
class ViewerEngine;
struct ToolbarLook;

namespace image {

class ImageOperations;
class ImageToolbar;
class ValueDialog;

class ImageViewer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kColourDelayMs = 100;

  // The engine owns the viewer (it is the engine's child); question and dialog belong to the main window.
  ImageViewer(ViewerEngine& engine, MessageWindow* question, ValueDialog* dialog);
  ~ImageViewer() override;

  ImageToolbar& toolbar() const { return *toolbar_; }
  ImageOperations& operations() const { return *operations_; }
  QMenu* menu() const { return pm_image_; }

  // The toolbar and menu actions.
  void tbiToolClick(int tool);
  void stepDisplayMode(bool forward);
  void zoom_percentSelect(const QString& boxText);
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  // Asks, then deletes the file (the full-screen slideshow steps on first and deletes the file it left).
  void deleteFile(const QString& path);
  QAction* slideShowAction() const { return slideShow_; }
  void t_getcolorTimer();

  // Keys of the zoom box with Ctrl or Alt go to the main window's key handler.
  void setKeyForwarder(std::function<void(int key, Qt::KeyboardModifiers)> forward) { forward_ = std::move(forward); }

 signals:
  // Items wired by the saving, printing, e-mail and slideshow parts.
  void saveRequested(bool as);
  void printRequested();
  void emailRequested();
  void qualityRequested();
  void slideShowRequested();
  void thumbnailsRequested();
  void exitRequested();

 private:
  void attach(QLabel* control);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void press(QLabel* control, QMouseEvent* e);
  void drag(QLabel* control, QMouseEvent* e);
  void release(QLabel* control, QMouseEvent* e);
  void zoomClick(QLabel* control, QPoint at, double factor);
  void placeReadOut(QLabel* control, QPoint at);
  void buildMenu();
  void menuAboutToShow();

  ViewerEngine& engine_;
  QPointer<MessageWindow> question_;
  ImageToolbar* toolbar_ = nullptr;
  ImageOperations* operations_ = nullptr;
  QMenu* pm_image_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* slideShow_ = nullptr;
  QTimer* t_getcolor_ = nullptr;
  QFrame* img_info_ = nullptr;
  QLabel* img_info_size_ = nullptr;
  QLabel* collor_curr_ = nullptr;
  QLabel *x_ = nullptr, *y_ = nullptr, *hex_ = nullptr, *r_ = nullptr, *g_ = nullptr, *b_ = nullptr;
  QPointer<QLabel> pressed_;
  QPoint point_;    // the press point in the control (colour picker)
  QPoint grabbed_;  // the last mouse position on the screen (move tool)
  std::function<void(int, Qt::KeyboardModifiers)> forward_;
};

}  // namespace image
}  // namespace tulm
