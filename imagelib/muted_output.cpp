// Standard output and error sent to /dev/null for a while, then put back.
#include "muted_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace imagelib {

MutedOutput::MutedOutput() {
  std::fflush(stdout);  // what was written before still goes where it was meant to
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  for (int fd : {1, 2}) {
    saved_[fd - 1] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (saved_[fd - 1] >= 0) ::dup2(null, fd);
  }
  ::close(null);
}

MutedOutput::~MutedOutput() {
  std::fflush(stdout);  // buffered lines of the muted call go to /dev/null, not out later
  std::fflush(stderr);
  for (int fd : {1, 2}) {
    const int saved = saved_[fd - 1];
    if (saved < 0) continue;
    ::dup2(saved, fd);
    ::close(saved);
  }
}

}  // namespace imagelib
