// Small sound and video files made with ffmpeg once per test run, in a temporary folder.
#pragma once

#include <QString>

namespace tulm::test {

struct MediaFiles {
  QString folder;
  QString wav, ogg, mp3;  // a 2 s, 440 Hz tone each
  QString video;          // 1 s at 10 frames/s, 64 x 48: the upper half red, the lower half blue
  QString video320;       // 1 s at 5 frames/s, 320 x 240, a test pattern
  QString text;           // a plain text file
  QString garbage;        // random bytes named like a sound file
  QString empty;          // an empty file named like a sound file
  QString playList;       // a play-list file naming the wave file
};

// The files, made on first use; when ffmpeg fails, folder is empty and mediaFilesError() says why.
const MediaFiles& mediaFiles();
QString mediaFilesError();

inline constexpr double kToneSeconds = 2.0;
inline constexpr int kVideoWidth = 64, kVideoHeight = 48;

}  // namespace tulm::test
