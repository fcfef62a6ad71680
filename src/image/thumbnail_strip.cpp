// The thumbnail strip's widgets and state.
#include "image/thumbnail_strip.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>

#include "core/image_format_code.h"
#include "core/settings_records.h"
#include "image/image_library.h"
#include "image/slide_rules.h"
#include "image/thumbnail_loader.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "viewers/viewer_engine.h"

namespace tulm::image {
namespace {

constexpr int kButtonRow = 20;  // the strip's buttons above the first row of tiles

// The strip's images are the folder's files with an image format, in name order.
QStringList imagesOf(const QString& folder) {
  QStringList paths;
  const QDir dir(folder);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
    if (formatCodeOfFile(f.fileName()) != -1) paths << f.absoluteFilePath();
  return paths;
}

}  // namespace

struct ThumbnailStrip::Tile {
  QFrame* tile = nullptr;
  QLabel* picture = nullptr;
  QLabel* caption = nullptr;
  QString path;
  bool marked = false;  // the red "?" of a vanished file is drawn
};

struct ThumbnailStrip::Run {
  QPointer<QLabel> control;
  QWidget* box = nullptr;  // holds the tiles; child of `slide`
  std::vector<Tile> tiles;
  int scroll = 0;
  int current = 0;
  int batch = 0;
};

ThumbnailStrip::ThumbnailStrip(ViewerEngine& engine, QObject* parent)
    : QObject(parent),
      engine_(engine),
      slide_(engine.slidePanel()),
      loader_(new ThumbnailLoader(
          [](const QString& path, int side) {
            const ImageLibrary library;
            return library.loadThumbnail(path, side);
          },
          this)) {
  auto button = [this](const char* name, const QString& caption, auto left, auto right) {
    auto* b = new QPushButton(caption, slide_);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QPushButton::clicked, this, left);
    connect(b, &QPushButton::customContextMenuRequested, this, right);
    return b;
  };
  down_ = button(
      "slide_down", QStringLiteral("»"), [this] { scrollDown(false); }, [this] { scrollDown(true); });
  up_ = button(
      "slide_up", QStringLiteral("«"), [this] { scrollUp(false); }, [this] { scrollUp(true); });
  plus_ = button(
      "slide_plus", "+", [this] { larger(false); }, [this] { larger(true); });
  minus_ = button(
      "slide_minus", "-", [this] { smaller(false); }, [this] { smaller(true); });
  slide_->installEventFilter(this);
  engine.canvas()->installEventFilter(this);  // the wheel in the full-screen view
  slide_->setAutoFillBackground(true);
  connect(loader_, &ThumbnailLoader::ready, this, &ThumbnailStrip::filled);
  engine.setCanvasReserve([this] { return reserve(); });
  connect(&engine, &ViewerEngine::displayLaidOut, this, &ThumbnailStrip::layout);
}

// The engine deletes its children after its own members: nothing here touches it.
ThumbnailStrip::~ThumbnailStrip() {
  for (auto& run : runs_) loader_->cancel(run->batch);
}

ThumbnailStrip::Run* ThumbnailStrip::runOf(const QLabel* control) const {
  if (!control) return nullptr;
  for (const auto& run : runs_)
    if (run->control == control) return run.get();
  return nullptr;
}

ThumbnailStrip::Run* ThumbnailStrip::shownRun() const { return runOf(engine_.shownImage()); }

bool ThumbnailStrip::isOpen(const QLabel* control) const { return runOf(control) != nullptr; }

bool ThumbnailStrip::shownOpen() const { return shownRun() != nullptr; }

void ThumbnailStrip::open(int count, int largestSide) {
  QLabel* control = engine_.shownImage();
  // A picture from the clipboard has no folder to show.
  if (!control || !QFileInfo(control->toolTip()).isAbsolute()) return;
  if (!ImageLibrary().isLoaded()) return;
  if (isOpen(control)) close(control);
  if (largestSide < 1) largestSide = kDefaultLargestSide;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList paths = imagesOf(QFileInfo(control->toolTip()).absolutePath());
  if (count > 0 && paths.size() > count) paths = paths.mid(0, count);

  auto run = std::make_unique<Run>();
  run->control = control;
  run->box = new QWidget(slide_);
  run->box->setObjectName("slide_run");
  run->box->installEventFilter(this);
  const QString shownPath = QFileInfo(control->toolTip()).absoluteFilePath();
  for (const QString& path : paths) {
    Tile t;
    t.path = path;
    t.tile = new QFrame(run->box);
    t.tile->setObjectName("tile");
    t.tile->setToolTip(QFileInfo(path).fileName());
    t.tile->setAutoFillBackground(true);
    t.tile->hide();
    t.tile->installEventFilter(this);
    t.caption = new QLabel(QFileInfo(path).fileName(), t.tile);
    t.caption->setObjectName("caption");
    t.caption->setAlignment(Qt::AlignCenter);
    t.caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.picture = new QLabel(t.tile);
    t.picture->setObjectName("picture");
    t.picture->setToolTip(QFileInfo(path).fileName());
    t.picture->setScaledContents(true);
    t.picture->installEventFilter(this);
    if (path == shownPath) run->current = int(run->tiles.size());
    run->tiles.push_back(t);
  }
  run->batch = loader_->start(paths, largestSide);
  Run* made = run.get();
  runs_.push_back(std::move(run));
  // A strip goes with its image control: a new open, a step that replaces it or a closed window.
  connect(control, &QObject::destroyed, this, [this, made] {
    for (auto it = runs_.begin(); it != runs_.end(); ++it)
      if (it->get() == made) {
        loader_->cancel(made->batch);
        delete made->box;
        runs_.erase(it);
        break;
      }
    // The control is half gone here: the next layout pass, which follows every discard, re-lays the rest.
    if (runs_.empty()) slide_->hide();
  });
  QApplication::restoreOverrideCursor();
  engine_.imagePanel()->raise();
  relayDisplay();
}

void ThumbnailStrip::close(QLabel* control) {
  auto it = std::find_if(runs_.begin(), runs_.end(), [control](const auto& r) { return r->control == control; });
  if (it == runs_.end()) return;
  loader_->cancel((*it)->batch);
  if (control) disconnect(control, &QObject::destroyed, this, nullptr);
  delete (*it)->box;
  runs_.erase(it);
  relayDisplay();
}

void ThumbnailStrip::relayDisplay() { engine_.showResize(); }

int ThumbnailStrip::tileWidth() const { return image::tileWidth(engine_.display()->width(), offset_); }

int ThumbnailStrip::reserve() const { return shownOpen() ? tileWidth() + 4 : 0; }

int ThumbnailStrip::scroll() const { return shownRun() ? shownRun()->scroll : 0; }
int ThumbnailStrip::count() const { return shownRun() ? int(shownRun()->tiles.size()) : 0; }
int ThumbnailStrip::current() const { return shownRun() ? shownRun()->current : 0; }

QWidget* ThumbnailStrip::tile(int index) const {
  Run* run = shownRun();
  return run && index >= 0 && index < int(run->tiles.size()) ? run->tiles[index].tile : nullptr;
}

QLabel* ThumbnailStrip::picture(int index) const {
  Run* run = shownRun();
  return run && index >= 0 && index < int(run->tiles.size()) ? run->tiles[index].picture : nullptr;
}

void ThumbnailStrip::setOffset(int offset) {
  offset_ = std::clamp(offset, -kTileOffsetLimit, kTileOffsetLimit);
  relayDisplay();
}

void ThumbnailStrip::larger(bool big) { setOffset(largerTiles(offset_, big)); }
void ThumbnailStrip::smaller(bool big) { setOffset(smallerTiles(offset_, big)); }

void ThumbnailStrip::scrollDown(bool page) {
  Run* run = shownRun();
  if (!run) return;
  const int n = int(run->tiles.size());
  if (page)
    run->scroll = pageDown(run->scroll, n, pageRows(engine_.display()->height(), tileWidth()));
  else if (canScrollDown(run->scroll, n))
    --run->scroll;
  layout();
}

void ThumbnailStrip::scrollUp(bool page) {
  Run* run = shownRun();
  if (!run) return;
  if (page)
    run->scroll = pageUp(run->scroll, pageRows(engine_.display()->height(), tileWidth()));
  else if (canScrollUp(run->scroll))
    ++run->scroll;
  layout();
}

void ThumbnailStrip::post(int code) {
  Run* run = shownRun();
  if (!run || run->tiles.empty()) return;
  const StripStep step = stepStrip(code, run->current, int(run->tiles.size()));
  run->scroll = step.scroll;
  click(step.entry);
}

void ThumbnailStrip::click(int index) {
  Run* run = shownRun();
  if (!run || index < 0 || index >= int(run->tiles.size())) return;
  Tile& t = run->tiles[index];
  if (!QFileInfo(t.path).isFile()) {
    if (t.marked) return;
    t.marked = true;
    QPixmap pixmap = t.picture->pixmap();
    if (pixmap.isNull()) {
      pixmap = QPixmap(std::max(1, t.picture->width()), std::max(1, t.picture->height()));
      pixmap.fill(Qt::white);
    }
    QPainter painter(&pixmap);
    QFont font("Arial");
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QRect(2, 2, pixmap.width(), pixmap.height()), Qt::AlignLeft | Qt::AlignTop, "?");
    painter.end();
    t.picture->setPixmap(pixmap);
    return;
  }
  const int before = run->current;
  run->current = index;
  paintTile(*run, before);
  paintTile(*run, index);
  layout();
  emit showRequested(t.path);
}

void ThumbnailStrip::filled(int batch, int index, const QImage& picture) {
  for (const auto& run : runs_)
    if (run->batch == batch && index < int(run->tiles.size())) {
      Tile& t = run->tiles[index];
      if (!picture.isNull()) t.picture->setPixmap(QPixmap::fromImage(picture));
      if (run.get() == shownRun()) {
        const int w = tileWidth();
        layoutTile(*run, index, w, image::tileHeight(w));
      }
      emit tileFilled(index);
      return;
    }
}

void ThumbnailStrip::paintTile(const Run& run, int index) const {
  if (index < 0 || index >= int(run.tiles.size())) return;
  const SetupRecord& setup = engine_.setupRecord();
  const bool main = engine_.viewingMain();
  const std::uint32_t highlight = main ? setup.caption_text_color_preview_image : setup.caption_text_color_image;
  const std::uint32_t normal = main ? setup.image_accent_color : setup.image_canvas_color;
  const Tile& t = run.tiles[index];
  const bool current = index == run.current;
  ui::setColor(t.tile, current ? highlight : normal);
  ui::setFontColor(t.caption, current ? normal : highlight);
}

void ThumbnailStrip::layoutTile(const Run& run, int i, int w, int h) const {
  const Tile& t = run.tiles[i];
  const int row = i + run.scroll;
  t.tile->setVisible(row >= 0);
  if (row < 0) return;
  t.tile->setGeometry(0, (h + 3) * row + kButtonRow, w, h);
  const int ph = std::max(1, (w / 4) * 3 - 3);
  const QSize held = t.picture->pixmap().isNull() ? QSize(4, 3) : t.picture->pixmap().size();
  const int pw = std::min(w, int(ph / (held.height() + 0.001) * held.width()));
  t.picture->setGeometry((w - pw) / 2, 3, pw, ph);
  const int below = h - ph - 3;
  const int size = std::min(12, h - ph - 8);
  QFont font(size <= 7 ? "Small Fonts" : "Arial");
  font.setPixelSize(std::max(1, size));
  if (t.caption->font() != font) t.caption->setFont(font);
  t.caption->setGeometry(5, 3 + ph, std::max(0, w - 10), std::max(0, below));
}

void ThumbnailStrip::layout() {
  Run* run = shownRun();
  for (const auto& r : runs_) r->box->setVisible(r.get() == run);
  slide_->setVisible(run != nullptr);
  if (!run) return;
  QWidget* show = engine_.display();
  const int w = tileWidth(), h = image::tileHeight(w);
  const QRect canvas = engine_.canvas()->geometry();
  slide_->setGeometry(show->width() - w - 3, canvas.y(), w, canvas.height());
  ui::setColor(slide_, ui::color(engine_.canvas()));
  const int bw = std::max(1, (w - 10) / 4);
  int x = 2;
  for (QPushButton* b : {down_, up_, plus_, minus_}) {
    b->setGeometry(x, 2, bw, kButtonRow - 4);
    b->raise();
    x += bw + 2;
  }
  run->box->setGeometry(slide_->rect());
  for (int i = 0; i < int(run->tiles.size()); ++i) {
    paintTile(*run, i);
    layoutTile(*run, i, w, h);
  }
  slide_->raise();
}

bool ThumbnailStrip::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonRelease) {
    if (Run* run = shownRun())
      for (int i = 0; i < int(run->tiles.size()); ++i)
        if (watched == run->tiles[i].tile || watched == run->tiles[i].picture) {
          click(i);
          return true;
        }
  } else if (type == QEvent::MouseButtonDblClick && !qobject_cast<QLabel*>(watched) &&
             watched->objectName() != "tile") {
    setOffset(0);  // a double click on the strip itself
    return true;
  } else if (type == QEvent::Wheel) {
    // The wheel over the strip steps through it, and so does the wheel anywhere in the full-screen view.
    if (watched == engine_.canvas() && !(shownOpen() && engine_.fullScreenOn())) return false;
    if (shownOpen()) post(static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 3 : 4);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tulm::image
