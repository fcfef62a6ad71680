// A PCM wave file made in memory for the player's tests and bench: 8 kHz, 16-bit mono, silent or a square tone.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace tulm::test {

inline QByteArray pcmWave(int milliseconds, qint16 amplitude = 0) {
  const quint32 samples = 8 * quint32(milliseconds), dataBytes = samples * 2;
  QByteArray out;
  auto u32 = [&out](quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
  };
  auto u16 = [&out](quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);     // format chunk size
  u16(1);      // PCM
  u16(1);      // mono
  u32(8000);   // samples a second
  u32(16000);  // bytes a second
  u16(2);      // bytes a sample
  u16(16);     // bits a sample
  out += "data";
  u32(dataBytes);
  for (quint32 i = 0; i < samples; ++i) u16(quint16((i / 9) % 2 ? amplitude : qint16(-amplitude)));
  return out;
}

}  // namespace tulm::test
