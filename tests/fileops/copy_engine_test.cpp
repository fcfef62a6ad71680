// The copy engine: conflict modes and answers, folder copies, progress, stop, failures and a full disk.
#include "panels/copy_engine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "fs_helpers.h"

namespace tulm {
namespace {

using test::leftoverTemps;
using test::randomBytes;
using test::readBytes;
using test::treeOf;
using test::writeBytes;

constexpr std::uint64_t kBig = 1'000'000;  // larger than the files the engine copies side by side

class CopyEngineTest : public ::testing::Test {
 protected:
  QString p(const QString& relative) const { return dir_.path() + "/" + relative; }
  QTemporaryDir dir_;
};

struct ConflictCase {
  const char* name;
  int mode;
  std::vector<int> answers;
  int questions;
  int modeAfter;
  std::map<QString, QByteArray> target;  // the whole target folder afterwards
};

class ConflictTest : public CopyEngineTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, ModesAndAnswersDecideEveryConflictOfTheOperation) {
  const ConflictCase& c = GetParam();
  writeBytes(p("src/a.txt"), "new-a");
  writeBytes(p("src/b.txt"), "new-b");
  writeBytes(p("dst/a.txt"), "old-a");
  writeBytes(p("dst/b.txt"), "old-b");
  int mode = c.mode;
  std::size_t asked = 0;
  CopyEngine::Hooks hooks;
  hooks.askConflict = [&](const QString& target, bool overwriteOffered, QString* typed) {
    EXPECT_TRUE(overwriteOffered);
    EXPECT_EQ(QFileInfo(target).path(), p("dst"));
    const int answer = asked < c.answers.size() ? c.answers[asked] : AnswerSkip;
    ++asked;
    if (answer == AnswerRename) *typed = p("dst/renamed.txt");
    return answer;
  };
  CopyEngine engine(mode, hooks);
  engine.copy(p("src/a.txt"), p("dst/a.txt"));
  engine.copy(p("src/b.txt"), p("dst/b.txt"));
  EXPECT_EQ(int(asked), c.questions);
  EXPECT_EQ(mode, c.modeAfter);
  EXPECT_TRUE(engine.failures().empty());
  std::map<QString, QByteArray> target;
  for (const QString& name : treeOf(p("dst"))) target[name] = readBytes(p("dst/" + name));
  EXPECT_EQ(target, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConflictTest,
    ::testing::Values(
        ConflictCase{"ManualOverwriteThenSkip",
                     ConflictManual,
                     {AnswerOverwrite, AnswerSkip},
                     2,
                     ConflictManual,
                     {{"a.txt", "new-a"}, {"b.txt", "old-b"}}},
        ConflictCase{"ManualOverwriteAll",
                     ConflictManual,
                     {AnswerOverwriteAll},
                     1,
                     ConflictOverwriteAll,
                     {{"a.txt", "new-a"}, {"b.txt", "new-b"}}},
        ConflictCase{"ManualSkipAll",
                     ConflictManual,
                     {AnswerSkipAll},
                     1,
                     ConflictSkipAll,
                     {{"a.txt", "old-a"}, {"b.txt", "old-b"}}},
        ConflictCase{"ManualAutoRename",
                     ConflictManual,
                     {AnswerAutoRename},
                     1,
                     ConflictAutoRename,
                     {{"a.txt", "old-a"}, {"1_a.txt", "new-a"}, {"b.txt", "old-b"}, {"1_b.txt", "new-b"}}},
        ConflictCase{"ManualRenameToTypedPath",
                     ConflictManual,
                     {AnswerRename, AnswerSkip},
                     2,
                     ConflictManual,
                     {{"a.txt", "old-a"}, {"renamed.txt", "new-a"}, {"b.txt", "old-b"}}},
        ConflictCase{"ModeOverwriteAll",
                     ConflictOverwriteAll,
                     {},
                     0,
                     ConflictOverwriteAll,
                     {{"a.txt", "new-a"}, {"b.txt", "new-b"}}},
        ConflictCase{"ModeSkipAll", ConflictSkipAll, {}, 0, ConflictSkipAll, {{"a.txt", "old-a"}, {"b.txt", "old-b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyEngineTest, SameFolderCopyOffersNoOverwriteAndAutoRenameNumbersPastTakenNames) {
  writeBytes(p("d/a.txt"), "A");
  int mode = ConflictManual;
  bool offered = true;
  CopyEngine::Hooks hooks;
  hooks.askConflict = [&](const QString&, bool overwriteOffered, QString*) {
    offered = overwriteOffered;
    return int(AnswerAutoRename);
  };
  CopyEngine engine(mode, hooks);
  engine.copy(p("d/a.txt"), p("d/a.txt"));
  EXPECT_FALSE(offered);
  EXPECT_EQ(readBytes(p("d/1_a.txt")), "A");
  EXPECT_EQ(mode, ConflictAutoRename);

  writeBytes(p("d/2_a.txt"), "taken");
  engine.copy(p("d/a.txt"), p("d/a.txt"));
  EXPECT_EQ(readBytes(p("d/3_a.txt")), "A");
  EXPECT_EQ(readBytes(p("d/2_a.txt")), "taken");
  EXPECT_EQ(readBytes(p("d/a.txt")), "A");
}

TEST_F(CopyEngineTest, FolderCopyTakesHiddenNamesKeepsModesAndCopiesLinksAsLinks) {
  writeBytes(p("outside/secret.txt"), "outside");
  writeBytes(p("src/tree/f1.txt"), "one");
  writeBytes(p("src/tree/.hidden"), "h");
  writeBytes(p("src/tree/sub/f2.sh"), "#!/bin/sh\n");
  writeBytes(p("src/tree/sub/.git/x"), "x");
  QDir().mkpath(p("src/tree/empty"));
  ::chmod(QFile::encodeName(p("src/tree/sub/f2.sh")).constData(), 0750);
  ::chmod(QFile::encodeName(p("src/tree/sub")).constData(), 0711);
  ::chmod(QFile::encodeName(p("src/tree/f1.txt")).constData(), 0666);  // bits the usual umask would drop
  ASSERT_EQ(::symlink(QFile::encodeName(p("outside")).constData(), QFile::encodeName(p("src/tree/link")).constData()),
            0);
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  CopyEngine engine(mode, {});
  engine.copy(p("src/tree"), p("dst/tree"));
  EXPECT_TRUE(engine.failures().empty());
  EXPECT_EQ(treeOf(p("dst/tree")),
            QStringList({".hidden", "empty", "f1.txt", "link", "sub", "sub/.git", "sub/.git/x", "sub/f2.sh"}));
  EXPECT_EQ(QFileInfo(p("dst/tree/link")).symLinkTarget(), p("outside"));
  EXPECT_EQ(QFile::permissions(p("dst/tree/sub/f2.sh")), QFile::permissions(p("src/tree/sub/f2.sh")));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(p("dst/tree/sub")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0711u);
  ASSERT_EQ(::stat(QFile::encodeName(p("dst/tree/f1.txt")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
  EXPECT_EQ(readBytes(p("dst/tree/f1.txt")), "one");
}

TEST_F(CopyEngineTest, ExistingTargetFolderIsNotMergedAndIsReported) {
  writeBytes(p("src/tree/new.txt"), "new");
  writeBytes(p("dst/tree/old.txt"), "old");
  int mode = ConflictOverwriteAll;
  CopyEngine engine(mode, {});
  engine.copy(p("src/tree"), p("dst/tree"));
  EXPECT_EQ(treeOf(p("dst")), QStringList({"tree", "tree/old.txt"}));
  ASSERT_EQ(engine.failures().size(), 1u);
  EXPECT_EQ(engine.failures()[0].path, p("src/tree"));
}

TEST_F(CopyEngineTest, FolderIntoItselfIsRefused) {
  writeBytes(p("a/f.txt"), "f");
  int mode = ConflictManual;
  CopyEngine engine(mode, {});
  engine.copy(p("a"), p("a/inner"));
  EXPECT_EQ(treeOf(p("a")), QStringList({"f.txt"}));
  EXPECT_EQ(engine.failures().size(), 1u);
}

TEST_F(CopyEngineTest, ZeroByteFileIsCreatedEmpty) {
  writeBytes(p("src/empty"), "");
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  std::vector<std::uint64_t> started;
  CopyEngine::Hooks hooks;
  hooks.fileStarted = [&](std::uint64_t size) { started.push_back(size); };
  CopyEngine engine(mode, hooks);
  engine.copy(p("src/empty"), p("dst/empty"));
  EXPECT_EQ(started, std::vector<std::uint64_t>{0});
  EXPECT_TRUE(QFileInfo(p("dst/empty")).isFile());
  EXPECT_EQ(QFileInfo(p("dst/empty")).size(), 0);
}

TEST_F(CopyEngineTest, ProgressComesNoMoreOftenThanEveryMegabyteAndEndsAtTheSize) {
  const QByteArray data = randomBytes(3'500'000, 7);
  writeBytes(p("src/big"), data);
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  std::vector<std::uint64_t> done;
  CopyEngine::Hooks hooks;
  hooks.fileProgress = [&](std::uint64_t d, std::uint64_t size) {
    EXPECT_EQ(size, 3'500'000u);
    done.push_back(d);
  };
  CopyEngine engine(mode, hooks);
  engine.copy(p("src/big"), p("dst/big"));
  ASSERT_GE(done.size(), 2u) << "a file of several megabytes reports on the way";
  for (std::size_t i = 1; i < done.size(); ++i) {
    EXPECT_GT(done[i], done[i - 1]);
    if (i + 1 < done.size()) {
      EXPECT_GE(done[i] - done[i - 1], 1'000'000u);
    }
  }
  EXPECT_GE(done[0], 1'000'000u);
  EXPECT_EQ(done.back(), 3'500'000u);
  EXPECT_EQ(readBytes(p("dst/big")), data);
}

TEST_F(CopyEngineTest, StopAtRandomPointsLeavesTheOldTargetOrTheWholeNewOneAndNoTemporaryFile) {
  const QByteArray fresh = randomBytes(6'000'000, 1);
  const QByteArray old = randomBytes(1'000'000, 2);
  writeBytes(p("src/big.bin"), fresh);
  QRandomGenerator gen(42);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 10; ++round) {
    writeBytes(p("dst/big.bin"), old);
    const int stopAfter = round == 0 ? 0 : round == 9 ? 100 : int(gen.bounded(8));
    int progressCalls = 0;
    int mode = ConflictOverwriteAll;
    CopyEngine::Hooks hooks;
    hooks.fileProgress = [&](std::uint64_t, std::uint64_t) { ++progressCalls; };
    hooks.stopRequested = [&] { return progressCalls >= stopAfter; };
    CopyEngine engine(mode, hooks);
    engine.copy(p("src/big.bin"), p("dst/big.bin"));
    const QByteArray now = readBytes(p("dst/big.bin"));
    ASSERT_TRUE(now == old || now == fresh) << "partial target after a stop at " << stopAfter;
    (now == old ? sawOld : sawNew)++;
    EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty()) << leftoverTemps(p("dst")).join(",").toStdString();
    EXPECT_TRUE(engine.failures().empty());
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

TEST_F(CopyEngineTest, UnreadableSourceIsReportedAndTheRestCopied) {
  writeBytes(p("src/a.txt"), "a");
  writeBytes(p("src/c.txt"), "c");
  // Root reads any file whatever its bits, so there a pipe stands for a source that cannot be copied.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(p("src/b.txt")).constData(), 0644), 0);
  } else {
    writeBytes(p("src/b.txt"), "b");
    ::chmod(QFile::encodeName(p("src/b.txt")).constData(), 0);
  }
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  CopyEngine engine(mode, {});
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) engine.copy(p("src/") + name, p("dst/") + name);
  EXPECT_EQ(treeOf(p("dst")), QStringList({"a.txt", "c.txt"}));
  ASSERT_EQ(engine.failures().size(), 1u);
  EXPECT_EQ(engine.failures()[0].path, p("src/b.txt"));
  EXPECT_FALSE(engine.failures()[0].reason.isEmpty());
}

TEST_F(CopyEngineTest, FullDiskReportsTheErrorAndKeepsTheOldTarget) {
  test::SmallTmpfs disk("1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root and a tmpfs mount";
  writeBytes(p("src/big.bin"), randomBytes(3'000'000, 3));
  writeBytes(disk.path() + "/big.bin", "old content");
  int mode = ConflictOverwriteAll;
  CopyEngine engine(mode, {});
  engine.copy(p("src/big.bin"), disk.path() + "/big.bin");
  ASSERT_EQ(engine.failures().size(), 1u);
  EXPECT_EQ(engine.failures()[0].reason, platform::errorText(ENOSPC));
  EXPECT_EQ(readBytes(disk.path() + "/big.bin"), "old content");
  EXPECT_EQ(treeOf(disk.path()), QStringList({"big.bin"}));
}

// A plain copy is new data with the current time; asked to, it keeps the owner and times, folders too.
TEST_F(CopyEngineTest, CopiesKeepTimesAndOwnerOnlyWhenAsked) {
  writeBytes(p("src/tree/f.txt"), "f");
  const timespec old[2] = {{1'000'000'000, 5}, {1'100'000'000, 7}};
  for (const char* entry : {"src/tree/f.txt", "src/tree"})
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p(entry)).constData(), old, 0), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(QFile::encodeName(p("src/tree/f.txt")).constData(), 4321, 8765), 0);
  }
  QDir().mkpath(p("plain"));
  QDir().mkpath(p("kept"));
  int mode = ConflictManual;
  CopyEngine(mode, {}).copy(p("src/tree"), p("plain/tree"));
  CopyEngine(mode, {}, platform::CopyKeeps::TimesAndOwner).copy(p("src/tree"), p("kept/tree"));
  auto statOf = [&](const char* entry) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(p(entry)).constData(), &st), 0) << entry;
    return st;
  };
  EXPECT_GT(statOf("plain/tree/f.txt").st_mtim.tv_sec, 1'100'000'000);
  EXPECT_GT(statOf("plain/tree").st_mtim.tv_sec, 1'100'000'000);
  for (const char* entry : {"kept/tree/f.txt", "kept/tree"}) {
    EXPECT_EQ(statOf(entry).st_mtim.tv_sec, 1'100'000'000) << entry;
    EXPECT_EQ(statOf(entry).st_mtim.tv_nsec, 7) << entry;
  }
  if (root) {
    EXPECT_EQ(statOf("kept/tree/f.txt").st_uid, 4321u);
    EXPECT_EQ(statOf("plain/tree/f.txt").st_uid, 0u);
  }
}

// The small files of a folder are copied by several threads at once; Stop among them leaves only whole files.
TEST_F(CopyEngineTest, StopDuringAParallelSmallFileCopyLeavesOnlyWholeFiles) {
  const int n = 400;
  for (int i = 0; i < n; ++i)
    writeBytes(p(QString("src/tree/s%1/f%2").arg(i % 4).arg(i, 3, 10, QChar('0'))), randomBytes(20000 + 97 * i, i));
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  std::set<std::thread::id> threads;
  std::atomic<int> started{0}, finished{0};
  std::atomic<bool> stop{false};
  CopyEngine::Hooks hooks;
  hooks.fileStarted = [&](std::uint64_t) {
    threads.insert(std::this_thread::get_id());
    // Half way: on a loaded machine one helper may take the first batches alone before the others run.
    if (++started == n / 2) stop = true;
  };
  hooks.fileFinished = [&] { ++finished; };
  hooks.stopRequested = [&] { return stop.load(); };
  CopyEngine engine(mode, hooks);
  engine.copy(p("src/tree"), p("dst/tree"));
  EXPECT_EQ(finished.load(), started.load()) << "the copy returned with files still being written";
  EXPECT_GT(threads.size(), 1u) << "small files are copied side by side";
  EXPECT_FALSE(threads.count(std::this_thread::get_id())) << "the caller's thread walks the folders";
  QStringList files;
  for (const QString& name : treeOf(p("dst/tree")))
    if (QFileInfo(p("dst/tree/" + name)).isFile()) files << name;
  EXPECT_GE(files.size(), 1);
  EXPECT_LT(files.size(), n) << "the helpers saw Stop";
  for (const QString& name : files) EXPECT_EQ(readBytes(p("dst/tree/" + name)), readBytes(p("src/tree/" + name)));
  EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty()) << leftoverTemps(p("dst")).join(",").toStdString();
  EXPECT_TRUE(engine.failures().empty());
}

// Entries that appear in the target while a folder is copied are asked about in name order, one question at a
// time and never while files are still being copied beside it; a link, which the walk copies itself, is asked
// about after the small files before it; an answer to replace copies the file over the newcomer.
TEST_F(CopyEngineTest, QuestionsDuringAParallelCopyComeInOrderWithNoCopyRunning) {
  const int n = 200;
  writeBytes(p("src/tree/a-big"), randomBytes(1'100'000, 1));  // copied first, by the walk itself
  for (int i = 0; i < n; ++i) writeBytes(p(QString("src/tree/f%1").arg(i, 3, 10, QChar('0'))), randomBytes(8000, i));
  ASSERT_EQ(::symlink("f000", QFile::encodeName(p("src/tree/link")).constData()), 0);
  QDir().mkpath(p("dst"));
  int mode = ConflictManual;
  std::atomic<int> running{0}, asking{0};
  QStringList asked;
  CopyEngine::Hooks hooks;
  hooks.fileStarted = [&](std::uint64_t size) {
    // Another program makes three of the names once the copy has begun.
    if (size > kBig)
      for (const char* name : {"f150", "f180", "link"}) writeBytes(p("dst/tree/") + name, "other");
    ++running;
  };
  hooks.fileFinished = [&] { --running; };
  hooks.askConflict = [&](const QString& target, bool, QString*) {
    EXPECT_EQ(++asking, 1);
    EXPECT_EQ(running.load(), 0) << "a question while files are copied beside it";
    asked << QFileInfo(target).fileName();
    --asking;
    return int(asked.size() == 1 ? AnswerOverwrite : AnswerSkip);
  };
  CopyEngine engine(mode, hooks);
  engine.copy(p("src/tree"), p("dst/tree"));
  EXPECT_EQ(asked, QStringList({"f150", "f180", "link"}));
  EXPECT_EQ(readBytes(p("dst/tree/f150")), readBytes(p("src/tree/f150")));
  EXPECT_EQ(readBytes(p("dst/tree/f180")), "other");
  EXPECT_EQ(readBytes(p("dst/tree/link")), "other");
  EXPECT_EQ(treeOf(p("dst/tree")).size(), n + 2);
  EXPECT_EQ(readBytes(p("dst/tree/f199")), readBytes(p("src/tree/f199")));
  EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty());
  EXPECT_TRUE(engine.failures().empty());
}

}  // namespace
}  // namespace tulm
