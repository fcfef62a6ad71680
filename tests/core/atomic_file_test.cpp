#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tulm {
namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(AtomicFile, NewFilesGetTheirModeAtCreationUnderAnyUmask) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/f.dat";
  struct Case {
    mode_t umask;
    FileAccess access;
    mode_t expected;
  };
  // Owner-only files are exactly 0600 even where the umask would take the owner's write bit; others follow the
  // umask as any new file does.
  const Case cases[] = {{022, FileAccess::Default, 0644},
                        {077, FileAccess::Default, 0600},
                        {002, FileAccess::Default, 0664},
                        {022, FileAccess::OwnerOnly, 0600},
                        {0277, FileAccess::OwnerOnly, 0600}};
  for (const Case& c : cases) {
    const mode_t old = ::umask(c.umask);
    const bool written = writeFileAtomically(path, "abc", c.access);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(path), c.expected) << std::oct << c.umask;
    EXPECT_EQ(::umask(old), old) << "the umask is left as it was";
  }
  // Nothing but the target remains: no temporary file beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.dat"});
}

}  // namespace
}  // namespace tulm
