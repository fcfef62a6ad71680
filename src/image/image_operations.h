// The operations of the image menu on the image shown: filters and rotations through the image library on a
// worker, resampling, cropping, text, and the program-wide one-step undo.
#pragma once

#include <QFont>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>

#include "image/image_library.h"
#include "image/image_operations_table.h"

class QLabel;

namespace tulm {

class ViewerEngine;

namespace image {

class ValueDialog;

// The one hidden copy of a picture for the whole program, and whether a filter was ever applied.
struct UndoCopy {
  QImage picture;
  bool filterMark = false;
};

// The picture an image control holds: full resolution once an edit has loaded it, the shown one before.
QImage heldPicture(const QLabel* control);
// Puts a changed picture into the control (kept at full resolution for the next edit and the colour read-out).
void holdPicture(QLabel* control, const QImage& picture);

class ImageOperations : public QObject {
  Q_OBJECT
 public:
  // dialog may be null (tests of the operations without asking).
  ImageOperations(ViewerEngine& engine, ValueDialog* dialog, QObject* parent = nullptr);
  ~ImageOperations() override;

  // A menu entry of the table, asking its dialog first where it has one.
  void run(const Operation& op);
  // The operations with their values given.
  void filter_image(int code, int value = 0, int a = 0, int b = 0, float c = 0);
  void rotate_image(Rotation mode, float angle = 0);
  void resample(double xPercent, double yPercent);
  void crop();
  void undo();
  // "Resample", "Crop" and "Text" of the menu: ask, then act.
  void askResample();
  void askText();
  // The next press on the image with tool 3 (without Ctrl) draws the prepared text there.
  void placeText(QLabel* control, QPoint at);

  // Where the zoom box's text comes from (crop, resample and text read its number).
  void setZoomBox(std::function<QString()> text) { zoomBox_ = std::move(text); }

  bool busy() const { return running_; }
  const UndoCopy& undoCopy() const { return undo_; }
  // Waits for a running change (tests, closing).
  void waitForWorker();

 signals:
  // A change came back and is shown (or failed with the canvas caption).
  void changed();
  // A filter kept the view in place: the zoom box shows again what it showed before.
  void zoomTextKept(const QString& boxText);
  // The tool of the shown image changed (text placed, or prepared).
  void toolChanged(QLabel* control, int tool);

 private:
  struct Outcome {
    ImageResult result;
    QImage full;  // the picture before the change, at full resolution
  };
  using Job = std::function<ImageResult(const QImage& full, const ImageLibrary& library)>;
  enum class Place { Keep, Anew };
  // Runs job on the worker on the shown picture (loaded at full size first when shown shrunk).
  void change(Job job, Place place, bool takeUndo, bool markFilter);
  void finished();
  double zoomNumber() const;
  int zoomWhole() const;

  ViewerEngine& engine_;
  std::function<QString()> zoomBox_;
  QPointer<ValueDialog> dialog_;
  UndoCopy undo_;
  QFutureWatcher<Outcome> watcher_;
  QPointer<QLabel> working_;
  QRect keptPlace_;
  QString keptZoomText_;
  Place place_ = Place::Keep;
  bool takeUndo_ = false;
  bool running_ = false;  // from the start of a change until its result is shown
  // The prepared text: what, and how it is drawn; the tool that comes back after.
  QString text_;
  QFont font_;
  QColor fontColour_, background_;
  int toolBeforeText_ = 0;
};

}  // namespace image
}  // namespace tulm
