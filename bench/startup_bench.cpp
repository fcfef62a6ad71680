// Start-up to first paint: builds the whole program as main() does, shows it, and prints the milliseconds from
// process start to the main window's first paint. One start per process; bench/startup_bench.sh repeats it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "app/startup.h"
#include "shell/main_window.h"

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      std::printf("%.1f\n", clock_.nsecsElapsed() / 1e6);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

 private:
  const QElapsedTimer& clock_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  auto program = tulm::startProgram({});
  FirstPaint watcher(clock);
  program->mainWindow->installEventFilter(&watcher);
  program->mainWindow->show();
  const int result = app.exec();
  return result;
}
