// Keeps the termination signals' handlers of the test process and puts them back: a test that installs the
// program's own must not leave them to the tests after it.
#pragma once

#include <signal.h>

namespace tulm::test {

struct SavedSignalHandlers {
  struct sigaction term {
  }, interrupt{};
  SavedSignalHandlers() {
    sigaction(SIGTERM, nullptr, &term);
    sigaction(SIGINT, nullptr, &interrupt);
  }
  ~SavedSignalHandlers() {
    sigaction(SIGTERM, &term, nullptr);
    sigaction(SIGINT, &interrupt, nullptr);
  }
};

}  // namespace tulm::test
