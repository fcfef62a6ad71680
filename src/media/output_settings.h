// Where players send their picture and sound: GPU drawing and the default sound device, or nowhere (tests).
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace tulm::media {

struct OutputSettings {
  // "gpu": draw video into the control through OpenGL (where no OpenGL context can be made, as on the
  // offscreen platform, this falls back to "null"); "null": decode the video but show nothing.
  QString video = QStringLiteral("gpu");
  // The mpv audio driver ("pulse", "alsa", "pipewire", "null", ...); empty: mpv picks the system's device.
  QString audio;
  // Further mpv options (name, value) given to every new handle; for diagnostics and tests (e.g. writing
  // the sound to a file with ao=pcm).
  QList<std::pair<QString, QString>> extra;

  // The settings new players take. The first use reads TULM_MPV_VO and TULM_MPV_AO, so a test run or a
  // silent machine can choose "null" without touching the code; tests may change the fields afterwards.
  static OutputSettings& current();
};

// True where the control can draw video: "gpu" chosen and an OpenGL context can be created here. The first
// answer is costly (it loads the OpenGL driver) unless loadOpenGlDriver() ran before.
bool videoDrawingAvailable();

// Loads the OpenGL driver on the calling thread, a worker, where video may be drawn and the platform lets contexts be
// made off the window's thread; elsewhere nothing.
void loadOpenGlDriver();

}  // namespace tulm::media
