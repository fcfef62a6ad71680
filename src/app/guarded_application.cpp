#include "app/guarded_application.h"

#include <cstdio>

namespace tulm {

void reportEscapedException(const char* what) noexcept {
  // Plain stdio: after a failed allocation, building a QString for qWarning could fail again.
  std::fprintf(stderr, "tulmcommander: an action failed and was abandoned: %s\n", what ? what : "");
  std::fflush(stderr);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace tulm
