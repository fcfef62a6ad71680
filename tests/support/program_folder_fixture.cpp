#include "program_folder_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tulm::test {

void ProgramFolderTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  hadHome_ = qEnvironmentVariableIsSet("TULM_HOME");
  oldHome_ = qgetenv("TULM_HOME");
  QDir root(dir_.path());
  root.mkpath("data");
  root.mkpath("Skins");
  root.mkpath("Language");
  qputenv("TULM_HOME", dir_.path().toUtf8());
}

void ProgramFolderTest::TearDown() {
  if (hadHome_)
    qputenv("TULM_HOME", oldHome_);
  else
    qunsetenv("TULM_HOME");
}

QString ProgramFolderTest::path(const QString& relative) const { return dir_.path() + "/" + relative; }

void ProgramFolderTest::writeFile(const QString& relative, const QByteArray& bytes) const {
  QFileInfo info(path(relative));
  QDir().mkpath(info.absolutePath());
  QFile f(info.absoluteFilePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ProgramFolderTest::readFile(const QString& relative) const {
  QFile f(path(relative));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool ProgramFolderTest::exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

void ProgramFolderTest::installShippedResources() const {
  const QString bin = qEnvironmentVariable("TULM_BUILD_BIN");
  for (const char* sub : {"data", "Skins", "Language"}) {
    QDir from(bin + "/" + sub);
    if (!from.exists()) continue;
    QDirIterator it(from.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString rel = QString(sub) + "/" + from.relativeFilePath(file);
      QDir().mkpath(QFileInfo(path(rel)).absolutePath());
      QFile::copy(file, path(rel));
    }
  }
}

}  // namespace tulm::test
