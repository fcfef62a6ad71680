// The slideshow's controls, its timer and the steps through the folder.
#include "image/slideshow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent>

#include "core/image_format_code.h"
#include "core/language_table.h"
#include "core/message_texts.h"
#include "image/image_library.h"
#include "image/image_operations.h"
#include "image/image_toolbar.h"
#include "image/image_viewer.h"
#include "image/slide_rules.h"
#include "image/thumbnail_strip.h"
#include "image/value_dialog.h"
#include "ui/table_texts.h"
#include "ui/themed_parts.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {
namespace {

constexpr int kGroupWidth = 63;
constexpr int kPlayWidth = 36;
constexpr int kControlHeight = 20;

}  // namespace

QString slideSymbol(const QString& webdings) {
  static const QHash<QString, QString> symbols{{"4", QStringLiteral("\u25B6")},  {";", QStringLiteral("\u275A\u275A")},
                                               {"5", QStringLiteral("\u25B2")},  {"6", QStringLiteral("\u25BC")},
                                               {"7 ", QStringLiteral("\u25C0")}, {"8 ", QStringLiteral("\u25B6")},
                                               {"1", QStringLiteral("\u25A1")},  {"2", QStringLiteral("\u25A3")}};
  return symbols.value(webdings, webdings);
}

Slideshow::Slideshow(ViewerEngine& engine, ImageViewer& viewer, ValueDialog* dialog, QObject* parent)
    : QObject(parent), engine_(engine), viewer_(viewer), dialog_(dialog) {
  strip_ = new ThumbnailStrip(engine, this);
  connect(strip_, &ThumbnailStrip::showRequested, this, &Slideshow::showFile);

  t_slide_ = new QTimer(this);
  t_slide_->setObjectName("t_slide");
  connect(t_slide_, &QTimer::timeout, this, &Slideshow::t_slideTimer);

  QWidget* canvas = engine.canvas();
  auto button = [this](const char* name, const QString& symbol, QWidget* parent, void (Slideshow::*click)()) {
    auto* b = new QPushButton(slideSymbol(symbol), parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    connect(b, &QPushButton::clicked, this, click);
    return b;
  };
  // The play button's hints are the player's Play and Pause buttons'.
  playHint_ = builtInText(1, "tbi21", TextTarget::Hint);
  pauseHint_ = builtInText(1, "tbi32", TextTarget::Hint);
  sl1_ = button("sl1", "4", canvas, &Slideshow::sl1Click);
  sl1_->setToolTip(playHint_);
  sl2_ = button("sl2", "8 ", canvas, &Slideshow::sl2Click);
  group_ = new QWidget(canvas);
  group_->setObjectName("sl_group");
  sll1_ = button("sll1", "5", group_, &Slideshow::sll1Click);
  sll2_ = button("sll2", "6", group_, &Slideshow::sll2Click);
  sl3_ = new QLabel(QString::number(kDefaultInterval), group_);
  sl3_->setObjectName("sl3");
  sl3_->setAlignment(Qt::AlignCenter);
  sl4_ = button("sl4", "1", group_, &Slideshow::sl4Click);
  sl4_->setToolTip(builtInText(1, "sl4", TextTarget::Hint));
  sll1_->setGeometry(0, 0, 12, kControlHeight);
  sll2_->setGeometry(13, 0, 12, kControlHeight);
  sl3_->setGeometry(26, 0, 18, kControlHeight);
  sl4_->setGeometry(45, 0, 18, kControlHeight);
  placeControls();

  connect(&engine, &ViewerEngine::displayLaidOut, this, &Slideshow::layout);
  connect(&engine, &ViewerEngine::imageDiscarded, this, &Slideshow::layout);
  connect(&viewer, &ImageViewer::thumbnailsRequested, this, &Slideshow::thumbnailsClick);
  connect(&viewer.toolbar(), &ImageToolbar::thumbnailsExClicked, this, &Slideshow::thumbnailsExClick);
  connect(&viewer, &ImageViewer::slideShowRequested, this, &Slideshow::slideShowClick);
  connect(&viewer, &ImageViewer::exitRequested, this, &Slideshow::exitClick);
  engine.setFullScreenImageKeys([this](QKeyEvent* e) { return fullScreenKey(e); });
  // Keys of the zoom box with Ctrl or Alt take the full-screen window's key table.
  viewer.setKeyForwarder([this](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    if (engine_.fullScreen().key)
      engine_.fullScreen().key(&e);
    else
      fullScreenKey(&e);
  });
}

// The engine's own members are gone by now (it deletes its children last), so nothing here touches it.
Slideshow::~Slideshow() {
  for (QFuture<LoadedImage>& f : loads_) f.waitForFinished();
  // The loads' continuations no longer run: their hourglasses go here.
  for (; waiting_ > 0; --waiting_) QApplication::restoreOverrideCursor();
}

void Slideshow::addThemedParts(ThemedParts& themes) {
  addTableTexts(themes, 1, {sl1_, sl4_});
  const QPointer<Slideshow> self(this);
  if (const LineTarget* play = findTarget(1, "tbi21", TextTarget::Hint))
    themes.addKeptText(play->line, [self](const QString& text) {
      if (self) self->playHint_ = text;
    });
  if (const LineTarget* pause = findTarget(1, "tbi32", TextTarget::Hint))
    themes.addKeptText(pause->line, [self](const QString& text) {
      if (self) self->pauseHint_ = text;
    });
}

int Slideshow::interval() const { return stepInterval(sl3_->text(), 0); }

void Slideshow::thumbnailsClick() {
  if (QLabel* control = engine_.shownImage(); control && strip_->isOpen(control))
    strip_->close(control);
  else
    strip_->open(0, kDefaultLargestSide);
}

void Slideshow::thumbnailsExClick() {
  if (!dialog_ || !engine_.shownImage()) return;
  ValueRequest request;
  request.caption = messageText(MessageLine::ThumbnailsEx);
  request.layout = ValueRequest::Layout::Count;
  request.choice1 = messageText(MessageLine::LoadAllImages);
  request.choice2 = messageText(MessageLine::LoadImages);
  request.value = "10";
  request.fallback = 10;
  request.upperPrompt = messageText(MessageLine::PreviewImageSize);
  request.upper = QString::number(kDefaultLargestSide);
  if (dialog_->ask(request) != ValueDialog::kAccepted) return;
  if (QLabel* control = engine_.shownImage()) strip_->close(control);
  strip_->open(dialog_->value(), int(dialog_->upperValue()));
}

void Slideshow::slideShowClick() {
  const ViewerEngine::FullScreen& full = engine_.fullScreen();
  if (full.enterWithoutChrome)
    full.enterWithoutChrome();
  else if (full.enter)
    full.enter();
  layout();
}

void Slideshow::exitClick() {
  if (engine_.fullScreenOn() && engine_.fullScreen().leave) engine_.fullScreen().leave();
  layout();
}

void Slideshow::post(int code) {
  if (code >= 1 && code <= 4) {
    strip_->post(code);
    return;
  }
  QLabel* control = engine_.shownImage();
  if (!control || (code != 5 && code != 6) || !QFileInfo(control->toolTip()).isAbsolute()) return;
  const QFileInfo file(control->toolTip());
  const QDir folder = file.absoluteDir();
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  const QString next = stepFolder(
      names, [](const QString& n) { return formatCodeOfFile(n) != -1; }, file.fileName(), code == 5);
  if (!next.isEmpty()) showFile(folder.filePath(next));
}

void Slideshow::showFile(const QString& path) {
  QLabel* control = engine_.shownImage();
  if (!control) return;
  QSize box = engine_.canvas()->size();
  if (QScreen* s = QGuiApplication::primaryScreen()) box = box.expandedTo(s->size());
  const int generation = ++generation_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++waiting_;
  QFuture<LoadedImage> load = QtConcurrent::run([path, box] {
    const ImageLibrary library;
    if (!library.isLoaded()) {
      LoadedImage missing;
      missing.error = library.error();
      missing.fileSize = QSize(-1, -1);  // the library itself is missing, not the file
      return missing;
    }
    return library.loadForDisplay(path, box);
  });
  loads_.push_back(load);
  QPointer<QLabel> target = control;
  load.then(this,
            [this, target, path, generation](const LoadedImage& loaded) { shown(target, path, loaded, generation); });
}

void Slideshow::shown(QPointer<QLabel> control, const QString& path, const LoadedImage& loaded, int generation) {
  QApplication::restoreOverrideCursor();
  --waiting_;
  std::erase_if(loads_, [](const QFuture<LoadedImage>& f) { return f.isFinished(); });
  // A later step wins; a control gone meanwhile takes nothing.
  if (generation != generation_ || !control) return;
  if (loaded.image.isNull()) {
    if (loaded.fileSize == QSize(-1, -1) && engine_.shownImage() == control) engine_.canvas()->setText(loaded.error);
    emit fileShown(path);
    return;
  }
  // The display mode, the zoom and the file settings stay those of the image record.
  control->setPixmap(QPixmap::fromImage(loaded.image));
  control->setProperty("pictureSize", loaded.fileSize.isEmpty() ? loaded.image.size() : loaded.fileSize);
  for (const char* stale : {"fullPicture", "readPicture", "readKey"}) control->setProperty(stale, QVariant());
  control->setToolTip(path);
  const QString name = QFileInfo(path).fileName();
  const QString kb = QString::number(qint64(QFileInfo(path).size() * 0.001));
  QString type = viewer_.slideShowAction() ? viewer_.slideShowAction()->text() : QStringLiteral("SlideShow");
  type.remove(type.indexOf('&'), type.contains('&') ? 1 : 0);
  const QString hint = name + "\n" + "Type: " + type + "\n" + "Size: " + kb + " KB";
  if (engine_.shownImage() == control) {
    if (engine_.viewingMain())
      engine_.setMainHint(hint, true);
    else
      engine_.setWindowHint(engine_.selectedPosition(), hint);
    engine_.showLabels(name, " | " + messageText(MessageLine::Size) + ": " + kb + " KB");
    engine_.showResize();
  }
  emit fileShown(path);
}

void Slideshow::sl1Click() {
  ImageStateRecord* record = engine_.shownImageRecord();
  if (!record) return;
  record->slideshow_running = record->slideshow_running ? 0 : 1;
  layout();
}

void Slideshow::sl2Click() {
  controlsIn_ = !controlsIn_;
  sl2_->setText(slideSymbol(controlsIn_ ? "7 " : "8 "));
  placeControls();
}

void Slideshow::sll1Click() {
  sl3_->setText(QString::number(stepInterval(sl3_->text(), 1)));
  if (t_slide_->isActive()) t_slide_->setInterval(interval() * 1000);
}

void Slideshow::sll2Click() {
  sl3_->setText(QString::number(stepInterval(sl3_->text(), -1)));
  if (t_slide_->isActive()) t_slide_->setInterval(interval() * 1000);
}

void Slideshow::sl4Click() {
  if (engine_.fullScreenOn())
    exitClick();
  else
    slideShowClick();
}

void Slideshow::spaceStep() { post(strip_->shownOpen() ? 3 : 5); }

void Slideshow::t_slideTimer() {
  ImageStateRecord* record = engine_.shownImageRecord();
  if (engine_.get_component() == 2 && record && record->slideshow_running) spaceStep();
}

void Slideshow::layout() {
  ImageStateRecord* record = engine_.shownImageRecord();
  const bool running = record && record->slideshow_running;
  if (running && !t_slide_->isActive()) t_slide_->start(interval() * 1000);
  if (!running) t_slide_->stop();
  sl1_->setText(slideSymbol(running ? ";" : "4"));
  sl1_->setToolTip(running ? pauseHint_ : playHint_);
  sl4_->setText(slideSymbol(engine_.fullScreenOn() ? "2" : "1"));
  placeControls();
}

void Slideshow::placeControls() {
  const int y = std::max(0, engine_.canvas()->height() - kControlHeight - 2);
  const int left = controlsIn_ ? 37 : -kGroupWidth;
  group_->setGeometry(left, y, kGroupWidth, kControlHeight);
  sl1_->setGeometry(controlsIn_ ? 0 : -100, y, kPlayWidth, kControlHeight);
  sl2_->setGeometry(left + kGroupWidth, y, 16, kControlHeight);
  for (QWidget* w : {static_cast<QWidget*>(sl1_), group_, static_cast<QWidget*>(sl2_)}) w->raise();
}

bool Slideshow::fullScreenKey(QKeyEvent* e) {
  const int key = e->key();
  const Qt::KeyboardModifiers m = e->modifiers();
  const bool ctrl = m & Qt::ControlModifier;
  if (ctrl) {
    switch (key) {
      case Qt::Key_S:
        emit viewer_.saveRequested(false);
        return true;
      case Qt::Key_P:
        emit viewer_.printRequested();
        return true;
      case Qt::Key_E:
        emit viewer_.emailRequested();
        return true;
      case Qt::Key_Z:
        viewer_.operations().undo();
        return true;
      case Qt::Key_C:
        viewer_.Copy1Click();
        return true;
      case Qt::Key_V:
        viewer_.Paste1Click();
        return true;
      default:
        return false;
    }
  }
  if (m & Qt::AltModifier) return false;
  const bool withStrip = strip_->shownOpen();
  switch (key) {
    case Qt::Key_Delete: {
      QLabel* control = engine_.shownImage();
      if (!control) return true;
      const QString path = control->toolTip();
      // The view (and a running slideshow) moves on to the next picture first; the file asked about is the one left.
      post(5);
      viewer_.deleteFile(path);
      return true;
    }
    case Qt::Key_M:
      viewer_.tbiToolClick(2);
      return true;
    case Qt::Key_Z:
      viewer_.tbiToolClick(1);
      return true;
    case Qt::Key_A:
      viewer_.tbiToolClick(0);
      return true;
    case Qt::Key_Down:
    case Qt::Key_Space:
      post(withStrip ? 3 : 5);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Backspace:
      post(withStrip ? 4 : 6);
      return true;
    case Qt::Key_Home:
      if (!withStrip) return false;
      post(1);
      return true;
    case Qt::Key_End:
      if (!withStrip) return false;
      post(2);
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      if (!withStrip || !(m & Qt::KeypadModifier)) return false;
      strip_->setOffset(strip_->offset() + (key == Qt::Key_Plus ? -25 : 25));
      return true;
    default:
      return false;
  }
}

}  // namespace tulm::image
