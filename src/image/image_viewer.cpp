#include "image/image_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <map>

#include "core/language_table.h"
#include "image/image_operations.h"
#include "image/image_operations_table.h"
#include "image/image_toolbar.h"
#include "image/value_dialog.h"
#include "image/zoom_cursor.h"
#include "image/zoom_rules.h"
#include "ui/controls.h"
#include "ui/message_window.h"
#include "viewers/image_placement.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {
namespace {

QSize pictureSizeOf(const QLabel* control) {
  const QSize s = control->property("pictureSize").toSize();
  return s.isValid() ? s : control->pixmap().size();
}

// The picture the read-out looks at, converted once per picture rather than on every tick.
QImage readablePicture(QLabel* control) {
  const QVariant full = control->property("fullPicture");
  if (full.isValid()) return full.value<QImage>();
  const qint64 key = control->pixmap().cacheKey();
  if (control->property("readKey").toLongLong() != key || !control->property("readPicture").isValid()) {
    control->setProperty("readPicture", control->pixmap().toImage());
    control->setProperty("readKey", key);
  }
  return control->property("readPicture").value<QImage>();
}

QString hex2(int v) { return QString::number(v, 16).toUpper().rightJustified(2, '0'); }

}  // namespace

ImageViewer::ImageViewer(ViewerEngine& engine, MessageWindow* question, ValueDialog* dialog)
    : QObject(&engine), engine_(engine), question_(question) {
  toolbar_ =
      new ImageToolbar(engine.setupRecord(), engine.imagePanel(), engine.imageToolbar(), engine.windowCommands(), this);
  operations_ = new ImageOperations(engine, dialog, this);
  operations_->setZoomBox([this] { return toolbar_->zoomBox()->currentText(); });

  connect(&engine, &ViewerEngine::toolbarLookChanged, toolbar_, &ImageToolbar::applyLook);
  connect(&engine, &ViewerEngine::zoomTextChanged, toolbar_, &ImageToolbar::setZoomText);
  connect(&engine, &ViewerEngine::hoverLooksReset, toolbar_, &ImageToolbar::resetHoverLooks);
  connect(&engine, &ViewerEngine::imageControlCreated, this, &ImageViewer::attach);
  connect(toolbar_, &ImageToolbar::toolChosen, this, &ImageViewer::tbiToolClick);
  connect(toolbar_, &ImageToolbar::modeStepped, this, &ImageViewer::stepDisplayMode);
  connect(toolbar_, &ImageToolbar::zoomToolDoubleClicked, this, [this] {
    // As a left click on the display-mode button in its "Zoomed" look.
    if (ImageStateRecord* r = engine_.shownImageRecord()) r->display_mode = Zoomed;
    stepDisplayMode(true);
  });
  connect(toolbar_, &ImageToolbar::zoomChosen, this, &ImageViewer::zoom_percentSelect);
  connect(toolbar_, &ImageToolbar::zoomBoxKey, this, [this](int key, Qt::KeyboardModifiers m) {
    if (forward_) forward_(key, m);
  });
  connect(toolbar_, &ImageToolbar::rotateClicked, operations_, [this] { operations_->rotate_image(Rotation::Right); });
  connect(toolbar_, &ImageToolbar::saveClicked, this, [this] { emit saveRequested(false); });
  connect(toolbar_, &ImageToolbar::saveAsClicked, this, [this] { emit saveRequested(true); });
  connect(toolbar_, &ImageToolbar::printClicked, this, &ImageViewer::printRequested);
  connect(toolbar_, &ImageToolbar::emailClicked, this, &ImageViewer::emailRequested);
  connect(toolbar_, &ImageToolbar::thumbnailsClicked, this, &ImageViewer::thumbnailsRequested);
  connect(operations_, &ImageOperations::zoomTextKept, toolbar_, &ImageToolbar::setZoomText);
  connect(operations_, &ImageOperations::toolChanged, this, [this](QLabel* control, int tool) {
    if (control == engine_.shownImage()) toolbar_->markTool(tool);
  });

  t_getcolor_ = new QTimer(this);
  t_getcolor_->setObjectName("t_getcolor");
  t_getcolor_->setSingleShot(true);
  t_getcolor_->setInterval(kColourDelayMs);
  connect(t_getcolor_, &QTimer::timeout, this, &ImageViewer::t_getcolorTimer);

  QWidget* area = engine.display()->parentWidget();
  QWidget* host = area && area->parentWidget() ? area->parentWidget() : engine.display();
  img_info_ = new QFrame(host);
  img_info_->setObjectName("img_info");
  img_info_->setFrameShape(QFrame::Box);
  img_info_->setAutoFillBackground(true);
  img_info_->setGeometry(0, 0, 112, 122);
  auto line = [this](const char* name, int y) {
    auto* l = new QLabel(img_info_);
    l->setObjectName(name);
    l->setGeometry(4, y, 104, 14);
    return l;
  };
  img_info_size_ = line("img_info_size", 2);
  x_ = line("c_x", 18);
  y_ = line("c_y", 32);
  collor_curr_ = new QLabel(img_info_);
  collor_curr_->setObjectName("collor_curr");
  collor_curr_->setGeometry(4, 48, 104, 12);
  collor_curr_->setAutoFillBackground(true);
  hex_ = line("c_hex", 62);
  r_ = line("c_r", 76);
  g_ = line("c_g", 90);
  b_ = line("c_b", 104);
  img_info_->hide();

  buildMenu();
}

ImageViewer::~ImageViewer() { operations_->waitForWorker(); }

void ImageViewer::attach(QLabel* control) {
  control->installEventFilter(this);
  control->setContextMenuPolicy(Qt::PreventContextMenu);
  control->setCursor(toolCursor(ui::helpContext(control)));
}

void ImageViewer::tbiToolClick(int tool) {
  if (QLabel* control = engine_.shownImage()) {
    ui::setHelpContext(control, tool);
    control->setCursor(toolCursor(tool));
  }
  if (engine_.viewingMain()) engine_.imageTool = tool;
  toolbar_->markTool(tool);
}

void ImageViewer::stepDisplayMode(bool forward) {
  ImageStateRecord* record = engine_.shownImageRecord();
  if (!record) return;
  const int mode = record->display_mode;
  const int next = forward ? (mode == Maximized  ? Original
                              : mode == Original ? Zoomed
                                                 : Maximized)
                           : (mode == Maximized ? Zoomed
                              : mode == Zoomed  ? Original
                                                : Maximized);
  record->display_mode = next;
  if (engine_.viewingMain()) engine_.displayMode = next;
  toolbar_->showMode(next);
  engine_.showResize();
}

void ImageViewer::zoom_percentSelect(const QString& boxText) {
  QLabel* control = engine_.shownImage();
  ImageStateRecord* record = engine_.shownImageRecord();
  const ZoomChoice choice = chooseZoom(boxText);
  toolbar_->setZoomText(choice.boxText);
  if (!control || !record) return;
  if (choice.switchesToZoomed) {
    record->display_mode = Zoomed;
    toolbar_->showMode(Zoomed);
    if (engine_.viewingMain()) engine_.displayMode = Zoomed;
  }
  const QSize picture = pictureSizeOf(control);
  const QSize size(int(picture.width() * choice.scale), int(picture.height() * choice.scale));
  const QSize canvas = engine_.canvas()->size();
  control->setGeometry((canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2, size.width(),
                       size.height());
  if (engine_.viewingMain()) engine_.lastZoomPercent = choice.number;
  record->zoom_text = choice.boxText;
}

void ImageViewer::zoomClick(QLabel* control, QPoint at, double factor) {
  const std::optional<ZoomStep> step = zoomStep(toolbar_->zoomBox()->currentText(), factor);
  if (!step) return;
  toolbar_->setZoomText(step->boxText);
  const QSize picture = pictureSizeOf(control);
  const QSize size(int(picture.width() * step->scale), int(picture.height() * step->scale));
  control->setGeometry(zoomedPlace(control->geometry(), size, at, factor, engine_.canvas()->size()));
}

void ImageViewer::placeReadOut(QLabel* control, QPoint at) {
  QWidget* host = img_info_->parentWidget();
  img_info_->move(control->mapTo(host, at));
  img_info_->raise();
}

void ImageViewer::press(QLabel* control, QMouseEvent* e) {
  const int tool = ui::helpContext(control);
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const QPoint at = e->position().toPoint();
  if (tool == 3 && !ctrl) {
    operations_->placeText(control, at);
    return;
  }
  if (e->button() == Qt::RightButton) {
    if (tool == 1 && !ctrl)
      zoomClick(control, at, kZoomOutFactor);
    else
      pm_image_->popup(e->globalPosition().toPoint());
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  if (tool == 0) {
    pressed_ = control;
    control->setCursor(Qt::BlankCursor);
    point_ = at;
    t_getcolor_->start();
    placeReadOut(control, at);
    const QSize picture = pictureSizeOf(control);
    img_info_size_->setText(QString::number(picture.width()) + " x " + QString::number(picture.height()));
    img_info_->show();
  } else if (tool == 1) {
    zoomClick(control, at, kZoomInFactor);
  } else if (tool == 2) {
    grabbed_ = e->globalPosition().toPoint();
  }
}

void ImageViewer::drag(QLabel* control, QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  const int tool = ui::helpContext(control);
  if (tool == 0 && control == pressed_) {
    point_ = e->position().toPoint();
    t_getcolor_->start();
    placeReadOut(control, point_);
  } else if (tool == 2) {
    const QPoint now = e->globalPosition().toPoint();
    control->move(movedPlace(control->geometry(), now - grabbed_, engine_.canvas()->size()));
    grabbed_ = now;
  }
}

void ImageViewer::release(QLabel* control, QMouseEvent*) {
  if (ui::helpContext(control) != 0) return;
  img_info_->hide();
  control->setCursor(toolCursor(0));
  pressed_ = nullptr;
}

void ImageViewer::t_getcolorTimer() {
  QLabel* control = pressed_;
  if (!control) return;
  const QSize picture = pictureSizeOf(control);
  const QPoint p = pictureAt(point_, picture.width(), control->width());
  x_->setText("X: " + QString::number(p.x()));
  y_->setText("Y: " + QString::number(p.y()));
  const QImage held = readablePicture(control);
  // A picture held shrunk is read at the matching place.
  const double shrink = picture.width() > 0 ? double(held.width()) / picture.width() : 1.0;
  const QPoint q(int(p.x() * shrink), int(p.y() * shrink));
  if (!held.valid(q)) return;
  const QColor c = held.pixelColor(q);
  if (c == collor_curr_->palette().color(QPalette::Window) && !hex_->text().isEmpty()) return;
  QPalette pal = collor_curr_->palette();
  pal.setColor(QPalette::Window, c);
  collor_curr_->setPalette(pal);
  hex_->setText("Hex: #" + hex2(c.red()) + hex2(c.green()) + hex2(c.blue()));
  r_->setText("R: " + QString::number(c.red()));
  g_->setText("G: " + QString::number(c.green()));
  b_->setText("B: " + QString::number(c.blue()));
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QLabel*>(watched);
  if (control) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        press(control, static_cast<QMouseEvent*>(event));
        return true;
      case QEvent::MouseMove:
        drag(control, static_cast<QMouseEvent*>(event));
        break;
      case QEvent::MouseButtonRelease:
        release(control, static_cast<QMouseEvent*>(event));
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void ImageViewer::buildMenu() {
  pm_image_ = new QMenu(engine_.canvas());
  pm_image_->setObjectName("pm_image");
  // Captions come from the line table; the few operations it has no line for keep their own caption.
  auto captionOf = [](const char* name, const char* fallback) {
    const QString caption = builtInText(1, name);
    return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
  };
  auto item = [this, captionOf](QMenu* menu, const char* name, auto slot, const char* fallback = "") {
    QAction* a = menu->addAction(captionOf(name, fallback));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  exit_ = item(pm_image_, "ExitShow", [this] { emit exitRequested(); });
  slideShow_ = item(pm_image_, "Thumbnails1", [this] { emit slideShowRequested(); });
  item(pm_image_, "EditandViewPictures1", [this] { emit thumbnailsRequested(); });
  pm_image_->addSeparator();
  item(pm_image_, "Save1", [this] { emit saveRequested(false); });
  item(pm_image_, "SaveAs1", [this] { emit saveRequested(true); });
  item(pm_image_, "Print1", [this] { emit printRequested(); });
  item(pm_image_, "SendAsEmail1", [this] { emit emailRequested(); });
  item(pm_image_, "Delete2", [this] { emit qualityRequested(); });
  pm_image_->addSeparator();
  item(pm_image_, "UndoLastFilter1", [this] { operations_->undo(); });
  item(pm_image_, "Copy1", [this] { Copy1Click(); });
  paste_ = item(pm_image_, "Paste1", [this] { Paste1Click(); });
  item(pm_image_, "Delete1", [this] { Delete1Click(); });
  pm_image_->addSeparator();
  item(pm_image_, "ImageQuality1", [this] { operations_->askText(); });
  item(pm_image_, "Crop1", [this] { operations_->crop(); });
  item(pm_image_, "Resample1", [this] { operations_->askResample(); });
  // A submenu's entry is its menu action, which carries the submenu's name for a language file to find.
  auto addSubmenu = [captionOf](QMenu* parent, const char* name, const char* fallback = "") {
    QMenu* m = parent->addMenu(captionOf(name, fallback));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
  };
  QMenu* tools = addSubmenu(pm_image_, "Tools1");
  item(tools, "Normal2", [this] { tbiToolClick(0); });
  item(tools, "Zoom1", [this] { tbiToolClick(1); });
  item(tools, "Move1", [this] { tbiToolClick(2); });
  pm_image_->addSeparator();
  // The top-level submenus first; a nested one (the splits) takes its place where its first entry comes.
  std::map<QString, QMenu*> submenus;
  auto submenu = [&](const char* name) {
    if (auto it = submenus.find(name); it != submenus.end()) return it->second;
    for (const Submenu& s : imageSubmenus())
      if (QString(s.name) == name) {
        return submenus[s.name] = addSubmenu(s.parent ? submenus.at(s.parent) : pm_image_, s.name, s.caption);
      }
    return pm_image_;
  };
  for (const Submenu& s : imageSubmenus())
    if (!s.parent) submenu(s.name);
  for (const Operation& op : imageOperations())
    item(
        submenu(op.submenu), op.name, [this, &op] { operations_->run(op); }, op.caption);
  connect(pm_image_, &QMenu::aboutToShow, this, &ImageViewer::menuAboutToShow);
}

void ImageViewer::menuAboutToShow() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  paste_->setEnabled(data && data->hasImage());
  // "SlideShow" waits while the full-screen view is open, and "Exit" leaves it.
  slideShow_->setEnabled(!engine_.fullScreenOn());
  exit_->setVisible(!slideShow_->isEnabled());
}

void ImageViewer::Copy1Click() {
  if (QLabel* control = engine_.shownImage()) QApplication::clipboard()->setImage(heldPicture(control));
}

void ImageViewer::Paste1Click() {
  QLabel* control = engine_.shownImage();
  const QImage picture = QApplication::clipboard()->image();
  if (!control || picture.isNull() || operations_->busy()) return;
  const QRect place = control->geometry();
  holdPicture(control, picture);
  control->setGeometry(place);
}

void ImageViewer::Delete1Click() {
  if (QLabel* control = engine_.shownImage()) deleteFile(control->toolTip());
}

void ImageViewer::deleteFile(const QString& path) {
  if (!question_ || path.isEmpty()) return;
  if (question_->ask("Delete File?", QFileInfo(path).fileName()) != MessageWindow::Yes) return;
  // Deleted for good, not to a recycle bin; the picture stays on screen.
  QFile::remove(path);
}

}  // namespace tulm::image
