// Saving the shown image: Save over its own file (with its question), Save As through the preview file dialog,
// the write itself on a worker with the image's encode option, quality and resolution, and the Image Options.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "viewers/loaded_image.h"

class QLabel;

namespace tulm {

struct SetupRecord;
class ExtensionLists;
class MessageWindow;
class ViewerEngine;

namespace image {

class ImageOperations;
class ImageOptionsWindow;

class ImageSaving : public QObject {
  Q_OBJECT
 public:
  // setup: the program's live record (image_save_no_prompt); the windows belong to the main window, lists and
  // operations outlive this object; previews decodes the Save As dialog's pictures (may be empty).
  ImageSaving(ViewerEngine& engine, SetupRecord& setup, MessageWindow* question, ImageOptionsWindow* options,
              const ExtensionLists* lists, const ImageOperations* operations, ImageLoader previews,
              QObject* parent = nullptr);
  ~ImageSaving() override;

  // "Save": over the image's own file, asking first; an image without a file of its own goes to Save As.
  void tbi16Click();
  // "Save As": a name from the preview file dialog.
  void SaveAs1Click();
  // Writes the shown image to path ("0": its own file) on a worker; its hint and labels follow once it is written.
  void save_image(const QString& path);
  // "Image Quality": the Image Options window on the shown image's record.
  void Delete2Click();
  // Runs then with the shown image's file: at once when it has one, else after Save has written one (Send As
  // Email attaches it); nothing when the user gives no name or the save fails.
  void withOwnFile(std::function<void(const QString& file)> then);

  bool busy() const { return watcher_.isRunning() || running_; }
  void waitForWorker();

 signals:
  // A save finished: written (the hint and labels say so) or not (the user was told).
  void saved(const QString& path);
  void saveFailed(const QString& path, const QString& error);

 private:
  struct Outcome {
    QString error;  // empty when written
    qint64 bytes = 0;
    QImage full;  // the picture at the size of its file, when it was shown shrunk
  };
  // The question of Save, on the image's own file; true when the save goes ahead.
  bool mayWrite(const QString& ownFile);
  void finished();

  ViewerEngine& engine_;
  SetupRecord& setup_;
  QPointer<MessageWindow> question_;
  QPointer<ImageOptionsWindow> options_;
  const ExtensionLists* lists_;
  const ImageOperations* operations_;
  ImageLoader previews_;
  QFutureWatcher<Outcome> watcher_;
  bool running_ = false;
  std::function<void(const QString&)> afterSave_;
  // The save under way: which image, where to, and whose button describes it afterwards.
  QPointer<QLabel> saving_;
  QString target_;
  bool mainWindow_ = true;
  int position_ = -1;
};

}  // namespace image
}  // namespace tulm
