#include "image/image_operations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "core/message_texts.h"
#include "image/value_dialog.h"
#include "image/zoom_cursor.h"
#include "image/zoom_rules.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {

QImage heldPicture(const QLabel* control) {
  const QVariant full = control->property("fullPicture");
  if (full.isValid()) return full.value<QImage>();
  return control->pixmap().toImage();
}

void holdPicture(QLabel* control, const QImage& picture) {
  control->setProperty("fullPicture", picture);
  control->setProperty("pictureSize", picture.size());
  control->setPixmap(QPixmap::fromImage(picture));
}

ImageOperations::ImageOperations(ViewerEngine& engine, ValueDialog* dialog, QObject* parent)
    : QObject(parent), engine_(engine), dialog_(dialog) {
  connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &ImageOperations::finished);
}

ImageOperations::~ImageOperations() { waitForWorker(); }

void ImageOperations::waitForWorker() {
  if (watcher_.isRunning()) watcher_.waitForFinished();
}

double ImageOperations::zoomNumber() const {
  const auto n = zoomBoxNumber(zoomBox_ ? zoomBox_() : QString());
  return n ? *n : 100;
}

int ImageOperations::zoomWhole() const { return int(zoomNumber()); }

void ImageOperations::change(Job job, Place place, bool takeUndo, bool markFilter) {
  QLabel* control = engine_.shownImage();
  if (!control || busy()) return;
  working_ = control;
  keptPlace_ = control->geometry();
  keptZoomText_ = zoomBox_ ? zoomBox_() : QString();
  place_ = place;
  takeUndo_ = takeUndo;
  if (markFilter) undo_.filterMark = true;
  running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QImage shown = heldPicture(control);
  const QSize fileSize = control->property("pictureSize").toSize();
  // A picture shown shrunk is edited at the size of its file: loaded again, on the worker, before the first edit.
  const bool reload = !control->property("fullPicture").isValid() && fileSize.isValid() && fileSize != shown.size();
  const QString path = control->toolTip();
  watcher_.setFuture(QtConcurrent::run([job = std::move(job), shown, reload, path]() -> Outcome {
    const ImageLibrary library;
    Outcome out;
    out.full = shown;
    if (reload && library.isLoaded()) {
      const LoadedImage loaded = library.load(path);
      if (loaded.ok() && !loaded.image.isNull()) out.full = loaded.image;
    }
    out.result = job(out.full, library);
    return out;
  }));
}

void ImageOperations::finished() {
  QApplication::restoreOverrideCursor();
  running_ = false;
  const Outcome out = watcher_.result();
  QLabel* control = working_;
  working_ = nullptr;
  if (!control) return;  // the image went away meanwhile
  if (takeUndo_) undo_.picture = out.full;
  if (!out.result.ok()) {
    if (!out.full.isNull()) holdPicture(control, out.full);
    control->setGeometry(keptPlace_);
    engine_.canvas()->setText(out.result.error);
    emit changed();
    return;
  }
  holdPicture(control, out.result.image);
  engine_.showResize();
  if (place_ == Place::Keep) {
    control->setGeometry(keptPlace_);
    emit zoomTextKept(keptZoomText_);
  }
  emit changed();
}

void ImageOperations::filter_image(int code, int value, int a, int b, float c) {
  change(
      [=](const QImage& full, const ImageLibrary& library) {
        if (code <= 17) return library.filter1(full, code);
        if (code <= 27) return library.filter2(full, code, value);
        return library.filter3(full, code, a, b, c);
      },
      Place::Keep, true, true);
}

void ImageOperations::rotate_image(Rotation mode, float angle) {
  change([=](const QImage& full, const ImageLibrary& library) { return library.rotate(full, mode, angle); },
         Place::Anew, true, false);
}

void ImageOperations::resample(double xPercent, double yPercent) {
  change(
      [=](const QImage& full, const ImageLibrary&) {
        const QSize size = resampledSize(full.size(), xPercent, yPercent);
        if (size.isEmpty()) return ImageResult{full, {}};
        return ImageResult{full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), {}};
      },
      Place::Anew, true, false);
}

void ImageOperations::crop() {
  QLabel* control = engine_.shownImage();
  if (!control) return;
  const double zoom = zoomNumber();
  const QPoint topLeft = control->pos();
  const QSize canvas = engine_.canvas()->size();
  change(
      [=](const QImage& full, const ImageLibrary&) {
        const QRect part = cropRect(zoom, topLeft, canvas, full.size());
        if (part.isEmpty()) return ImageResult{full, {}};
        return ImageResult{full.copy(part), {}};
      },
      Place::Anew, true, false);
}

void ImageOperations::undo() {
  QLabel* control = engine_.shownImage();
  if (!control || undo_.picture.isNull() || busy()) return;
  const QRect place = control->geometry();
  const bool sizeChanges = heldPicture(control).size() != undo_.picture.size();
  holdPicture(control, undo_.picture);
  // Once a filter has been applied the picture keeps its place (a filter never moves the view); a picture that
  // gets its old size back after a rotation, resampling or cropping is laid out anew, or it would show stretched.
  if (!undo_.filterMark || sizeChanges)
    engine_.showResize();
  else
    control->setGeometry(place);
  emit changed();
}

void ImageOperations::run(const Operation& op) {
  QLabel* control = engine_.shownImage();
  if (!control || busy()) return;
  if (op.call == OpCall::Rotate && op.ask == Ask::Nothing) return rotate_image(Rotation(op.code));
  if (op.ask == Ask::Nothing) return filter_image(op.code);
  if (!dialog_) return;
  using L = ValueRequest::Layout;
  ValueRequest r;
  r.caption = op.dialogCaption.text();
  r.prompt = op.prompt.text();
  r.fallback = op.fallback;
  r.minimum = op.minimum;
  r.maximum = op.maximum;
  r.value = QString::number(op.fallback);
  switch (op.ask) {
    case Ask::Choice:
      r.layout = L::Choice;
      r.choice1 = messageText(MessageLine::DitherFloydSteinberg);
      r.choice2 = messageText(MessageLine::DitherOrdered);
      break;
    case Ask::MeanLevel: {
      // The proposal is the picture's mean level; asking already counts as the start of the change.
      undo_.picture = heldPicture(control);
      const ImageLibrary library;
      const int mean = int(library.meanLevel(control->pixmap().toImage()).value_or(0));
      r.fallback = mean;
      r.value = QString::number(mean);
      break;
    }
    case Ask::Repair:
      r.layout = L::Repair;
      r.upperPrompt = messageText(MessageLine::RepairRadius);
      r.upper = "0,2";
      break;
    case Ask::Colour:
      r.layout = L::Colour;
      r.upperPrompt = messageText(MessageLine::ColorizeColor);
      break;
    default:
      break;
  }
  if (dialog_->ask(r) != ValueDialog::kAccepted) return;
  const int v = dialog_->value();
  switch (op.ask) {
    case Ask::Value:
      if (op.call == OpCall::Rotate) return rotate_image(Rotation(op.code), float(v));
      return filter_image(op.code, v);
    case Ask::Choice:
    case Ask::MeanLevel:
      return filter_image(op.code, v);
    case Ask::Gamma:
      return filter_image(op.code, v * 1000);
    case Ask::Repair:
      return filter_image(op.code, 0, v, dialog_->colourSpace(), float(dialog_->upperValue()));
    case Ask::Colour: {
      const QColor c = dialog_->swatchColour();
      return filter_image(op.code, 0, c.red(), c.green(), float(c.blue()));
    }
    case Ask::Nothing:
      break;
  }
}

void ImageOperations::askResample() {
  if (!engine_.shownImage() || !dialog_ || busy()) return;
  ValueRequest r;
  r.caption = "Resample";
  r.upperPrompt = "X % Resample";
  r.prompt = "Y % Resample";
  r.upper = QString::number(zoomWhole());
  r.value = QString::number(zoomWhole());
  r.fallback = zoomWhole();
  r.minimum = 1;
  r.maximum = 5000;
  if (dialog_->ask(r) != ValueDialog::kAccepted) return;
  resample(dialog_->upperValue(), dialog_->value());
}

void ImageOperations::askText() {
  QLabel* control = engine_.shownImage();
  if (!control || !dialog_) return;
  ValueRequest r;
  r.caption = "Add Text";
  r.layout = ValueRequest::Layout::Text;
  r.prompt = "Text";
  r.value = "220";
  r.fallback = 220;
  r.minimum = 1;
  r.maximum = 255;
  if (dialog_->ask(r) != ValueDialog::kAccepted || dialog_->text().isEmpty()) return;
  text_ = dialog_->text();
  font_ = dialog_->chosenFont();
  fontColour_ = dialog_->fontColour();
  background_ = dialog_->textBackground();
  toolBeforeText_ = ui::helpContext(control);
  ui::setHelpContext(control, 3);
  control->setCursor(Qt::ArrowCursor);
  emit toolChanged(control, 3);
}

void ImageOperations::placeText(QLabel* control, QPoint at) {
  if (text_.isEmpty() || busy()) return;
  const auto number = zoomBoxNumber(zoomBox_ ? zoomBox_() : QString());
  const double f = number && *number != 0 ? 100 / *number : 1;
  const QPoint where(int(at.x() * f), int(at.y() * f));
  const QString text = text_;
  const QFont font = font_;
  const QColor colour = fontColour_, background = background_;
  text_.clear();
  ui::setHelpContext(control, toolBeforeText_);
  control->setCursor(toolCursor(toolBeforeText_));
  emit toolChanged(control, toolBeforeText_);
  change(
      [=](const QImage& full, const ImageLibrary&) {
        QImage out = full.convertToFormat(QImage::Format_RGB32);
        QPainter g(&out);
        g.setFont(font);
        const QRect box = g.fontMetrics().boundingRect(text).translated(where - QPoint(0, g.fontMetrics().ascent()));
        g.fillRect(QRect(where, box.size()), background);
        g.setPen(colour);
        g.drawText(QRect(where, box.size()), Qt::AlignLeft | Qt::AlignTop, text);
        g.end();
        return ImageResult{out, {}};
      },
      Place::Keep, false, false);
}

}  // namespace tulm::image
