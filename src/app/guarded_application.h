// The program's application object: no exception from an event handler reaches the event loop.
#pragma once

#include <QApplication>
#include <exception>

namespace tulm {

// Logs what escaped an event handler; the program goes on.
void reportEscapedException(const char* what) noexcept;

// Runs one delivery; an exception it throws is logged and the event counts as not handled, so a failed handler
// (a picture too large for memory, a broken file) costs that one action, not the program and its settings.
template <class Deliver>
bool deliverGuarded(Deliver&& deliver) noexcept {
  try {
    return deliver();
  } catch (const std::exception& e) {
    reportEscapedException(e.what());
  } catch (...) {
    reportEscapedException("unknown exception");
  }
  return false;
}

class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tulm
