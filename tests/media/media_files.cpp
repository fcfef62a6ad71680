#include "media_files.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace tulm::test {
namespace {

QString error;

bool ffmpeg(const QStringList& arguments) {
  QProcess process;
  process.start("ffmpeg", QStringList{"-v", "error", "-nostdin", "-y"} + arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    error = "ffmpeg " + arguments.join(' ') + ": " + process.errorString() + " " +
            QString::fromLocal8Bit(process.readAllStandardError());
    return false;
  }
  return true;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

MediaFiles make() {
  static QTemporaryDir dir;
  MediaFiles f;
  if (!dir.isValid()) {
    error = "no temporary folder";
    return f;
  }
  const QString d = dir.path() + "/";
  const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=2", "-ac", "1"};
  if (!ffmpeg(tone + QStringList{d + "tone.wav"}) ||
      !ffmpeg(tone + QStringList{"-c:a", "libvorbis", "-q:a", "0", d + "tone.ogg"}) ||
      !ffmpeg(tone + QStringList{"-c:a", "libmp3lame", "-b:a", "32k", d + "tone.mp3"}) ||
      !ffmpeg({"-filter_complex",
               "color=c=red:s=64x24:r=10:d=1[a];color=c=blue:s=64x24:r=10:d=1[b];[a][b]vstack,format=yuv420p", "-c:v",
               "mpeg4", "-q:v", "2", d + "clip.mkv"}) ||
      !ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=5:duration=1", "-c:v", "mpeg4", "-q:v", "5",
               d + "clip320.mkv"})) {
    return f;
  }
  writeFile(d + "notes.txt", "Just a few words.\nNothing to play here.\n");
  QRandomGenerator random(4);  // fixed: the same bytes every run
  QByteArray noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random.bounded(256));
  writeFile(d + "noise.mp3", noise);
  writeFile(d + "empty.wav", {});
  writeFile(d + "list.m3u", "#EXTM3U\n" + (d + "tone.wav\n").toUtf8());

  f.folder = dir.path();
  f.wav = d + "tone.wav";
  f.ogg = d + "tone.ogg";
  f.mp3 = d + "tone.mp3";
  f.video = d + "clip.mkv";
  f.video320 = d + "clip320.mkv";
  f.text = d + "notes.txt";
  f.garbage = d + "noise.mp3";
  f.empty = d + "empty.wav";
  f.playList = d + "list.m3u";
  return f;
}

}  // namespace

const MediaFiles& mediaFiles() {
  static const MediaFiles files = make();
  return files;
}

QString mediaFilesError() { return error; }

}  // namespace tulm::test
