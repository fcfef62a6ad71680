// A Sound that records what it was asked to play, and plays nothing: install it with ScopedService<Sound> in a test.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/sound.h"

namespace tulm::test {

class RecordingSound : public tulm::platform::Sound {
 public:
  void playWave(const QString& path) override { waves.append(path); }
  void beep() override { ++beeps; }

  QStringList waves;  // every path asked to play, in order
  int beeps = 0;
};

}  // namespace tulm::test
