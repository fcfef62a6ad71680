#include "app/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

namespace tulm {
namespace {

// The self-pipe: the handler writes a byte to [1], the event loop reads [0] and closes the window.
int signalPipe[2] = {-1, -1};

// Until a window can be closed a first signal waits; a second one before then ends the program as the signal
// would have, so a start that hangs can still be stopped.
volatile sig_atomic_t windowReady = 0;
volatile sig_atomic_t waiting = 0;

void onSignal(int sig) {
  if (!windowReady) {
    if (waiting > 0) ::_exit(128 + sig);
    waiting = 1;
  }
  // Only async-signal-safe calls here. The write end does not block: when the pipe is full, bytes that
  // ask for the same close are already waiting. errno belongs to the code the signal interrupted.
  const int saved = errno;
  const char b = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &b, 1);
  errno = saved;
}

}  // namespace

void catchTerminationSignals() {
  // Close-on-exec: programs started from the panels must not inherit the pipe. The pipe is made once; the
  // handler is put in place at every call, so one that was replaced meanwhile is ours again.
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

void closeOnTerminationSignals(QWidget* window) {
  catchTerminationSignals();
  if (signalPipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
  QPointer<QWidget> target(window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
    // Several signals may have arrived: drain them all, one close serves them.
    char bytes[64];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (target) target->close();
  });
  windowReady = 1;
}

}  // namespace tulm
