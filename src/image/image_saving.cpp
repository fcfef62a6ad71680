// Saving the shown image and its Image Options.
#include "image/image_saving.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

#include "core/message_texts.h"
#include "core/settings_records.h"
#include "image/image_library.h"
#include "image/image_operations.h"
#include "image/image_options_window.h"
#include "image/image_save_rules.h"
#include "ui/message_window.h"
#include "viewers/extension_lists.h"
#include "viewers/preview_file_dialog.h"
#include "viewers/saved_file_hint.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {
namespace {

// A picture from the clipboard ("*...") or one whose file is gone has nothing to save over.
bool hasOwnFile(const QString& path) { return !path.startsWith('*') && QFileInfo(path).isFile(); }

}  // namespace

ImageSaving::ImageSaving(ViewerEngine& engine, SetupRecord& setup, MessageWindow* question, ImageOptionsWindow* options,
                         const ExtensionLists* lists, const ImageOperations* operations, ImageLoader previews,
                         QObject* parent)
    : QObject(parent),
      engine_(engine),
      setup_(setup),
      question_(question),
      options_(options),
      lists_(lists),
      operations_(operations),
      previews_(std::move(previews)) {
  connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &ImageSaving::finished);
}

ImageSaving::~ImageSaving() { waitForWorker(); }

void ImageSaving::waitForWorker() {
  if (watcher_.isRunning()) watcher_.waitForFinished();
}

bool ImageSaving::mayWrite(const QString& ownFile) {
  bool stopAsking = setup_.image_save_no_prompt != 0;
  const bool write =
      stopAsking || !question_ ||
      question_->confirm(messageText(MessageLine::SaveImageQuestion),
                         messageText(MessageLine::File) + ": " + QFileInfo(ownFile).fileName(), stopAsking);
  setup_.image_save_no_prompt = stopAsking ? 1 : 0;
  return write;
}

void ImageSaving::tbi16Click() {
  QLabel* control = engine_.shownImage();
  if (!control) return;
  const QString path = control->toolTip();
  if (!hasOwnFile(path)) {
    SaveAs1Click();
    return;
  }
  if (mayWrite(path)) save_image("0");
}

void ImageSaving::SaveAs1Click() {
  // The dialog waits for the user; an open meanwhile may replace the image.
  QPointer<QLabel> control = engine_.shownImage();
  if (!control) return;
  QString chosen;
  {
    PreviewFileDialog dialog(engine_.area() ? engine_.area()->window() : nullptr, "Save File");
    dialog.set_params(previews_, lists_ ? lists_->list(ListKind::Text) : QStringList());
    dialog.setNameFilters(imageSaveFilters());
    // An existing name is asked about with our own question below.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A picture with a file of its own is saved beside it unless the user goes elsewhere.
    if (hasOwnFile(control->toolTip())) dialog.setDirectory(QFileInfo(control->toolTip()).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    chosen = dialog.selectedFiles().constFirst();
  }
  const QString path = saveAsName(chosen);
  // No format of the library: nothing is written and nothing said.
  if (!canSaveAs(path) || !control || control != engine_.shownImage()) return;
  // The question names the shown image's own file, as Save asks it.
  if (QFileInfo::exists(path) && !mayWrite(control->toolTip())) return;
  save_image(path);
}

void ImageSaving::save_image(const QString& path) {
  QLabel* control = engine_.shownImage();
  ImageStateRecord* record = engine_.shownImageRecord();
  // A change still running would be lost to the save, and one save at a time writes the file.
  if (!control || !record || busy() || (operations_ && operations_->busy())) return;
  const ImageLibrary library;
  if (!library.isLoaded()) {
    engine_.canvas()->setText(library.error());
    return;
  }
  const QString own = control->toolTip();
  saving_ = control;
  target_ = path == "0" ? own : path;
  mainWindow_ = engine_.viewingMain();
  position_ = engine_.selectedPosition();
  const ImageSettings settings{record->image_setting, record->image_setting_flag, record->setting_low,
                               record->setting_high};
  const QImage shown = heldPicture(control);
  const QSize fileSize = control->property("pictureSize").toSize();
  // A picture shown shrunk is saved at the size of its file: loaded again at full size, on the worker.
  const bool reload = !control->property("fullPicture").isValid() && fileSize.isValid() && fileSize != shown.size();
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  watcher_.setFuture(QtConcurrent::run([shown, reload, own, target = target_, settings]() -> Outcome {
    const ImageLibrary library;
    QImage picture = shown;
    if (reload) {
      const LoadedImage loaded = library.load(own);
      if (loaded.ok() && !loaded.image.isNull()) picture = loaded.image;
    }
    Outcome out;
    if (reload) out.full = picture;
    out.error = library.save(picture, target, settings);
    QFile written(target);
    if (out.error.isEmpty() && written.open(QIODevice::ReadOnly)) out.bytes = written.size();
    return out;
  }));
}

void ImageSaving::finished() {
  QApplication::restoreOverrideCursor();
  running_ = false;
  const Outcome out = watcher_.result();
  auto after = std::move(afterSave_);
  afterSave_ = {};
  QLabel* control = saving_;
  // From now on the control holds its picture whole: the next save (or edit) starts from it, not from whatever
  // file the picture was last written to (a FAX4 TIFF keeps only black and white).
  if (control && !out.full.isNull()) {
    const QRect place = control->geometry();
    holdPicture(control, out.full);
    control->setGeometry(place);
  }
  if (!out.error.isEmpty()) {
    if (question_) question_->notice(messageText(MessageLine::SaveImageQuestion), out.error);
    emit saveFailed(target_, out.error);
    return;
  }
  const QString name = QFileInfo(target_).fileName();
  if (control) control->setToolTip(target_);
  const QString hint = savedFileHint(name, messageText(MessageLine::ClipboardFile), out.bytes);
  if (mainWindow_)
    engine_.setMainHint(hint, true);
  else
    engine_.setWindowHint(position_, hint);
  if (control && control == engine_.shownImage()) engine_.showLabels(name, savedSizeLabel(out.bytes));
  emit saved(target_);
  if (after) after(target_);
}

void ImageSaving::withOwnFile(std::function<void(const QString&)> then) {
  QLabel* control = engine_.shownImage();
  if (!control || busy()) return;
  if (hasOwnFile(control->toolTip())) {
    then(control->toolTip());
    return;
  }
  afterSave_ = std::move(then);
  tbi16Click();
  if (!busy()) afterSave_ = {};  // no name given, nothing written
}

void ImageSaving::Delete2Click() {
  ImageStateRecord* record = engine_.shownImageRecord();
  if (!record || !options_) return;
  ImageOptions current;
  current.quality = record->image_setting_flag;
  current.dpiX = record->setting_low;
  current.dpiY = record->setting_high;
  current.encodeOption = record->image_setting;
  const ImageOptions chosen = options_->ask(current);
  // The record may have gone while the window was open (the image closed under it).
  if (record != engine_.shownImageRecord()) return;
  record->image_setting_flag = quint8(chosen.quality);
  record->setting_low = chosen.dpiX;
  record->setting_high = chosen.dpiY;
  record->image_setting = chosen.encodeOption;
}

}  // namespace tulm::image
