// The language lines of the texts the viewer and its kinds show.
#pragma once

namespace tulm::viewer_text {

enum Line {
  kSize = 396,
  kType = 397,
  kCreated = 398,
  kF2 = 399,
  kF3,
  kF4,
  kF5,
  kF6,
  kF8,
  kCtrlE,
  kCtrlF2,
  kCtrlF3,
  kCtrlF4,
  kFileFolder = 413,
  kNoLibrary = 414,
  kBadLibrary = 415,
  kBadImage = 416,
};

}  // namespace tulm::viewer_text
