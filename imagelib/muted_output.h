// Keeps decoders that print straight to the terminal quiet for the length of one call.
#pragma once

namespace imagelib {

// While it lives, the process's standard output and error (descriptors 1 and 2) go to /dev/null:
// libwmf writes its complaints about a broken metafile to stderr and ImageMagick's metafile coder
// prints unsupported drawing modes to stdout, a line per record, past any warning handler. Output
// of other threads in that window is lost too, so keep it around the one decode that needs it.
class MutedOutput {
 public:
  MutedOutput();
  ~MutedOutput();
  MutedOutput(const MutedOutput&) = delete;
  MutedOutput& operator=(const MutedOutput&) = delete;

 private:
  int saved_[2] = {-1, -1};
};

}  // namespace imagelib
