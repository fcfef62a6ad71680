// Sends the sound of players created meanwhile to a raw file (16-bit mono samples) instead of a device.
#pragma once

#include <QFile>
#include <QString>
#include <cmath>

#include "media/output_settings.h"

namespace tulm::test {

class PcmCapture {
 public:
  explicit PcmCapture(const QString& file) : saved_(media::OutputSettings::current()), file_(file) {
    auto& s = media::OutputSettings::current();
    s.audio = "pcm";
    s.extra = {{"ao-pcm-file", file}, {"ao-pcm-waveheader", "no"}, {"audio-format", "s16"}, {"audio-channels", "mono"}};
  }
  ~PcmCapture() { media::OutputSettings::current() = saved_; }
  PcmCapture(const PcmCapture&) = delete;
  PcmCapture& operator=(const PcmCapture&) = delete;

  qint64 samples() const { return QFile(file_).size() / 2; }

  // Root mean square of the samples written so far (complete once the player is gone).
  double rms() const {
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
    const qint64 n = bytes.size() / 2;
    double sum = 0;
    for (qint64 i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0;
  }

 private:
  media::OutputSettings saved_;
  QString file_;
};

}  // namespace tulm::test
