// Names that are not valid UTF-8: listed, shown marked, and copied, moved, renamed and deleted by their own
// bytes, never reaching a twin whose name only looks the same after decoding.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>
#include <QUrl>

#include "core/file_names.h"
#include "core/settings_records.h"
#include "fs_helpers.h"
#include "panels/copy_engine.h"
#include "panels/copy_window.h"
#include "panels/folder_listing.h"
#include "panels/folder_model.h"
#include "platform/file_operations.h"

namespace tulm {
namespace {

// Each bad name beside the valid name that lossy decoding (every bad byte as U+FFFD) makes of it.
struct BadName {
  const char* bytes;
  const char* twin;
};
const BadName kBadNames[] = {
    {"report\xff.txt", "report\xef\xbf\xbd.txt"},                            // a byte that never starts UTF-8
    {"caf\xe9.txt", "caf\xef\xbf\xbd.txt"},                                  // Latin-1
    {"\x80lead", "\xef\xbf\xbdlead"},                                        // a lone continuation byte first
    {"cut\xe2\x82", "cut\xef\xbf\xbd"},                                      // a sequence cut short at the end
    {"over\xc0\xaflong", "over\xef\xbf\xbd\xef\xbf\xbdlong"},                // an overlong "/"
    {"sur\xed\xa0\x80gate", "sur\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdgate"},  // an encoded surrogate
};

QByteArray rawIn(const QString& folder, const QByteArray& name) { return pathBytes(folder) + "/" + name; }

void writeRaw(const QByteArray& path, const QByteArray& content) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.toStdString();
  ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
  ::close(fd);
}

QByteArray readRaw(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY);
  if (fd < 0) return "<missing>";
  QByteArray out(4096, '\0');
  const ssize_t n = ::read(fd, out.data(), size_t(out.size()));
  ::close(fd);
  out.truncate(int(std::max<ssize_t>(n, 0)));
  return out;
}

bool existsRaw(const QByteArray& path) {
  struct stat st;
  return ::lstat(path.constData(), &st) == 0;
}

class BadNamesTest : public ::testing::Test {
 protected:
  // The temporary folder's own clean-up decodes names the lossy way and cannot remove these.
  void TearDown() override {
    std::vector<platform::FileFailure> ignored;
    platform::removeTree(dir_.path(), ignored);
  }
  QString p(const QString& relative) const { return dir_.path() + "/" + relative; }
  // Lists folder and gives the name of the entry whose bytes are bytes.
  QString listedName(const QString& folder, const QByteArray& bytes) {
    for (const PanelItem& item : listFolder(folder).items)
      if (pathBytes(item.name) == bytes) return item.name;
    return {};
  }
  QTemporaryDir dir_;
};

TEST_F(BadNamesTest, NamesKeepTheirBytesAndShowAMarkThatDiffersFromTheTwin) {
  for (const BadName& n : kBadNames) {
    const QString name = pathFromBytes(n.bytes), twin = pathFromBytes(n.twin);
    EXPECT_EQ(pathBytes(name), QByteArray(n.bytes)) << n.bytes;
    EXPECT_NE(name, twin) << n.bytes;
    EXPECT_EQ(pathBytes(twin), QByteArray(n.twin));
    EXPECT_TRUE(hasUndecodableBytes(name));
    EXPECT_TRUE(displayPath(name).contains("\\x")) << displayPath(name).toStdString();
    EXPECT_NE(displayPath(name), displayPath(twin));
    // Another program gets an address with the bytes themselves.
    const QByteArray url = fileUrl("/f/" + name).toString(QUrl::FullyEncoded).toUtf8();
    EXPECT_EQ(QByteArray::fromPercentEncoding(url), "file:///f/" + QByteArray(n.bytes)) << url.toStdString();
  }
  for (const char* valid : {"plain.txt", "Grüße", "日本語.txt", "emoji 😀", "\xef\xbf\xbd"}) {
    EXPECT_EQ(pathFromBytes(valid), QString::fromUtf8(valid));
    EXPECT_EQ(displayPath(pathFromBytes(valid)), QString::fromUtf8(valid));
  }
  EXPECT_EQ(displayPath(pathFromBytes("report\xff.txt")), "report\\xFF.txt");
}

TEST_F(BadNamesTest, EachOperationReachesTheBadNameAndNeverItsTwin) {
  QDir().mkpath(p("src"));
  QDir().mkpath(p("dst"));
  for (const BadName& n : kBadNames) {
    SCOPED_TRACE(n.bytes);
    writeRaw(rawIn(p("src"), n.bytes), "bad");
    writeRaw(rawIn(p("src"), n.twin), "twin");
    const QString name = listedName(p("src"), n.bytes);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(platform::entryInfo(p("src/") + name).isRegular);  // opened by its bytes
    // Copy.
    int mode = ConflictManual;
    CopyEngine engine(mode, {});
    engine.copy(p("src/") + name, p("dst/") + name);
    EXPECT_TRUE(engine.failures().empty());
    EXPECT_EQ(readRaw(rawIn(p("dst"), n.bytes)), "bad");
    EXPECT_FALSE(existsRaw(rawIn(p("dst"), n.twin)));
    // Rename: a move to a new name in the same folder, and back under another bad name.
    const QString renamed = p("src/renamed ") + name;
    platform::FileOperationResult r =
        platform::fileOperations().move(p("src/") + name, renamed, platform::FileOperationFlags::fromValue(0x414), {});
    EXPECT_TRUE(r.done);
    EXPECT_EQ(readRaw(rawIn(p("src"), "renamed " + QByteArray(n.bytes))), "bad");
    EXPECT_EQ(readRaw(rawIn(p("src"), n.twin)), "twin");
    // Delete.
    r = platform::fileOperations().remove(renamed, platform::FileOperationFlags::fromValue(0x414), {});
    EXPECT_TRUE(r.done);
    EXPECT_FALSE(existsRaw(rawIn(p("src"), "renamed " + QByteArray(n.bytes))));
    EXPECT_EQ(readRaw(rawIn(p("src"), n.twin)), "twin");
  }
}

TEST_F(BadNamesTest, FoldersWithBadNamesAreListedCopiedAndMovedWhole) {
  // A folder named badly, holding only badly named entries.
  const QByteArray folder = rawIn(dir_.path(), "tree\xff");
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  for (const BadName& n : kBadNames) writeRaw(folder + "/" + n.bytes, n.bytes);
  const QString tree = pathFromBytes(folder);
  EXPECT_TRUE(platform::isFolderPath(tree));
  EXPECT_EQ(listFolder(tree).items.size(), std::size(kBadNames));
  EXPECT_EQ(countEntries(tree), int(std::size(kBadNames)));

  int mode = ConflictManual;
  CopyEngine engine(mode, {});
  engine.copy(tree, p("copy"));
  EXPECT_TRUE(engine.failures().empty()) << engine.failures().front().reason.toStdString();
  for (const BadName& n : kBadNames) EXPECT_EQ(readRaw(rawIn(p("copy"), n.bytes)), n.bytes);

  test::SmallTmpfs disk("1m");
  if (!disk.mounted()) GTEST_SKIP() << "needs root and a tmpfs mount for another volume";
  const QString moved = disk.path() + "/" + pathFromBytes("moved\xfe");
  const platform::FileOperationResult r =
      platform::fileOperations().move(tree, moved, platform::FileOperationFlags::fromValue(0x414), {});
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.failures.empty());
  EXPECT_FALSE(existsRaw(folder));
  for (const BadName& n : kBadNames) EXPECT_EQ(readRaw(pathBytes(moved) + "/" + n.bytes), n.bytes);
}

// The fault as the user met it: the first of two rows that look alike is deleted, and the second file went.
TEST_F(BadNamesTest, DeletingTheRowOfABadNameInTheCopyWindowKeepsItsTwin) {
  QDir().mkpath(p("f"));
  writeRaw(rawIn(p("f"), "report\xff.txt"), "bad");
  writeRaw(rawIn(p("f"), "report\xef\xbf\xbd.txt"), "twin");
  FolderModel model;
  std::vector<PanelItem> items = listFolder(p("f")).items;
  sortPanelItems(items, kNameAscending);
  model.setItems(p("f"), std::move(items));
  ASSERT_EQ(model.rowCount(), 2);
  QStringList shown;
  for (int row = 0; row < 2; ++row) shown << model.data(model.index(row, FolderModel::kName)).toString();
  EXPECT_TRUE(shown.contains("report\\xFF.txt")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("report\uFFFD.txt"));
  const int badRow = shown.indexOf("report\\xFF.txt");

  SetupRecord setup{};
  CopyWindow window(setup);
  window.setQuestion([](const QString&, const QString&) { return 1; });
  window.setErrorReporter([](const QString&, const QString& text) { ADD_FAILURE() << text.toStdString(); });
  ASSERT_TRUE(window.requestDelete(p("f"), {model.item(badRow).name}, p("f")));
  EXPECT_EQ(window.findChild<QListWidget*>("ListBox1")->item(0)->text(), "report\\xFF.txt");
  window.yesClick();
  EXPECT_FALSE(existsRaw(rawIn(p("f"), "report\xff.txt")));
  EXPECT_EQ(readRaw(rawIn(p("f"), "report\xef\xbf\xbd.txt")), "twin");
}

}  // namespace
}  // namespace tulm
