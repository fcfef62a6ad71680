// The windows beside the main window by class number.
#include "ui/window_registry.h"

#include <QEvent>
#include <QTimer>
#include <QtGlobal>

namespace tulm {

namespace {

// How long a main window that never paints (started minimised, never shown) keeps the others waiting.
constexpr int kLatestMs = 1000;

// Watches the main window for its first paint and then, once that paint is on the screen (the next turn of the
// event loop), runs `ready`.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& main, std::function<void()> ready) : ready_(std::move(ready)) {
    main.installEventFilter(this);
    latest_.setSingleShot(true);
    connect(&latest_, &QTimer::timeout, this, [this] { fire(); });
    latest_.start(kLatestMs);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      watched->removeEventFilter(this);
      // The paint is being delivered now; the windows are made once it is done and flushed.
      QMetaObject::invokeMethod(
          this, [this] { fire(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void fire() {
    latest_.stop();
    if (auto ready = std::exchange(ready_, nullptr)) ready();
  }

  std::function<void()> ready_;
  QTimer latest_;
  bool painted_ = false;
};

}  // namespace

WindowRegistry::WindowRegistry() = default;
WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::add(int classNumber, Factory make) {
  Q_ASSERT_X(!factories_.count(classNumber), "WindowRegistry::add", "a window class registered twice");
  Q_ASSERT_X(!created_, "WindowRegistry::add", "a window registered after the windows were made");
  factories_[classNumber] = std::move(make);
}

QWidget* WindowRegistry::make(int classNumber, QWidget& mainWindow) {
  auto made = windows_.find(classNumber);
  if (made != windows_.end()) return made->second.data();
  auto factory = factories_.find(classNumber);
  if (factory == factories_.end()) return nullptr;
  QWidget* w = factory->second(mainWindow);
  Q_ASSERT_X(w && w->parent() == &mainWindow, "WindowRegistry", "a window not owned by the main window");
  windows_[classNumber] = w;
  return w;
}

QWidget* WindowRegistry::createAhead(int classNumber, QWidget& mainWindow) { return make(classNumber, mainWindow); }

void WindowRegistry::createAll(QWidget& mainWindow) {
  if (created_) return;
  created_ = true;
  pendingMain_.clear();
  // The watch may be the caller (its paint or its deadline); it goes with the registry, not here.
  for (const auto& entry : factories_) make(entry.first, mainWindow);
  for (auto& connect : afterCreation_) connect();
  afterCreation_.clear();
}

void WindowRegistry::createAfterFirstPaint(QWidget& mainWindow) {
  if (created_) return;
  pendingMain_ = &mainWindow;
  paintWatch_ = std::make_unique<FirstPaintWatch>(mainWindow, [this] {
    if (pendingMain_) createAll(*pendingMain_);
  });
}

QWidget* WindowRegistry::window(int classNumber) {
  if (!created_ && pendingMain_) createAll(*pendingMain_);
  auto it = windows_.find(classNumber);
  return it == windows_.end() ? nullptr : it->second.data();
}

std::vector<int> WindowRegistry::classNumbers() const {
  std::vector<int> out;
  for (const auto& entry : windows_) out.push_back(entry.first);
  return out;
}

}  // namespace tulm
