// Small file-system helpers for the file-operation tests: all work below a QTemporaryDir.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tulm::test {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  f.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QByteArray randomBytes(int size, quint32 seed) {
  QByteArray b(size, Qt::Uninitialized);
  QRandomGenerator gen(seed);
  gen.fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
  return b;
}

// Every entry below folder, hidden ones too, as sorted relative paths.
inline QStringList treeOf(const QString& folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
  out.sort();
  return out;
}

// Temporary copy files left anywhere below folder.
inline QStringList leftoverTemps(const QString& folder) {
  QStringList temps;
  for (const QString& p : treeOf(folder))
    if (QFileInfo(p).fileName().startsWith(".tulm-copy-")) temps << p;
  return temps;
}

// A small tmpfs mounted inside a temporary folder (root only); mounted() is false where that is not possible.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const QString& sizeOption) {
    if (::geteuid() != 0 || !dir_.isValid()) return;
    const QByteArray options = ("size=" + sizeOption).toUtf8();
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

}  // namespace tulm::test
