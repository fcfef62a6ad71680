// Bad settings and list files never block the start, exhaust memory or crash the main window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <climits>
#include <cstring>
#include <functional>

#include "app/termination_signals.h"
#include "core/program_folder.h"
#include "core/settings_files.h"
#include "panels/file_panel.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "viewers/extension_lists.h"

namespace tulm {
namespace {

template <class R>
QByteArray bytesOf(const R& r) {
  return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

enum class Bad { LinkToDevZero, Fifo, Folder, TooLong, Empty };

const char* nameOf(Bad b) {
  switch (b) {
    case Bad::LinkToDevZero:
      return "link to /dev/zero";
    case Bad::Fifo:
      return "FIFO";
    case Bad::Folder:
      return "folder";
    case Bad::TooLong:
      return "too long";
    case Bad::Empty:
      return "empty";
  }
  return "";
}

class SettingsSafetyTest : public test::ProgramFolderTest {
 protected:
  // Puts a bad file at relative; a too-long file starts with good, then runs to several megabytes.
  void makeBad(const QString& relative, Bad bad, const QByteArray& good) {
    const QString p = path(relative);
    QFile::remove(p);
    switch (bad) {
      case Bad::LinkToDevZero:
        ASSERT_TRUE(QFile::link("/dev/zero", p));
        break;
      case Bad::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        break;
      case Bad::Folder:
        ASSERT_TRUE(QDir().mkpath(p));
        break;
      case Bad::TooLong:
        writeFile(relative, good + QByteArray(3 * 1024 * 1024, 'x'));
        break;
      case Bad::Empty:
        writeFile(relative, {});
        break;
    }
  }
  void removeBad(const QString& relative) {
    if (!QDir(path(relative)).removeRecursively()) QFile::remove(path(relative));
  }
};

// What a reader made of its file: "defaults" (as for a missing file), "file" (the good data at the file's
// start) or "zero" (the file held nothing, so a record stays zero and a list empty).
struct Reader {
  const char* file;
  QByteArray good;
  std::function<std::string()> read;
};

TEST_F(SettingsSafetyTest, EveryReaderFallsBackOnFilesItCannotTrust) {
  SetupRecord setup = defaultSetupRecord();
  setup.view_color = 0x123456;
  const PanelsRecord panels = defaultPanelsRecord(10, 20, 300, 200);
  const QString folder = path("data");
  const std::vector<Reader> readers = {
      {"data/setup.dat", bytesOf(setup),
       [&] {
         SetupRecord r;
         if (!readSetupRecord(path("data/setup.dat"), r)) return "defaults";
         return r.view_color == 0x123456 ? "file" : r.view_color == 0 ? "zero" : "?";
       }},
      {"data/panels.dat", encodeTextMode(bytesOf(panels)),
       [&] {
         PanelsRecord r;
         if (!readPanelsRecord(path("data/panels.dat"), r)) return "defaults";
         return r.window_width == 300 ? "file" : r.window_width == 0 ? "zero" : "?";
       }},
      {"data/path.dat", encodePathFile(folder, folder),
       [&] {
         const std::optional<PathReplay> r = readPathFile(path("data/path.dat"));
         if (!r) return "defaults";
         return r->rightLine == folder ? "file" : r->rightLine.isEmpty() ? "zero" : "?";
       }},
      {"data/ver.ver", "7",
       [&] {
         const QString title = titleFromVersionFile(path("data/ver.ver"));
         return title.endsWith('7') ? "file" : title.endsWith('0') ? "defaults" : "?";
       }},
      {"data/ttype.dat", "TXT\r\nINI\r\n",
       [&] {
         ExtensionLists lists;
         lists.load();
         return lists.list(ListKind::Text).isEmpty() ? "defaults" : "file";
       }},
  };
  struct Case {
    Bad bad;
    const char* expected[5];  // setup, panels, path, ver, list
  };
  // Records take what starts a long file (bytes beyond a record are ignored); the path and list files refuse
  // a file longer than any they write.
  const Case cases[] = {
      {Bad::LinkToDevZero, {"defaults", "defaults", "defaults", "defaults", "defaults"}},
      {Bad::Fifo, {"defaults", "defaults", "defaults", "defaults", "defaults"}},
      {Bad::Folder, {"defaults", "defaults", "defaults", "defaults", "defaults"}},
      {Bad::TooLong, {"file", "file", "defaults", "file", "defaults"}},
      {Bad::Empty, {"zero", "zero", "zero", "defaults", "defaults"}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < readers.size(); ++i) {
      makeBad(readers[i].file, c.bad, readers[i].good);
      EXPECT_EQ(readers[i].read(), c.expected[i]) << readers[i].file << ", " << nameOf(c.bad);
      removeBad(readers[i].file);
    }
  }
}

TEST_F(SettingsSafetyTest, MainWindowStartsOnHostileFilesAndStaysOnTheScreen) {
  writeFile("data/ver.ver", "5");
  for (const char* list : {"data/ttype.dat", "data/itype.dat", "data/mtype.dat", "data/setup.dat"})
    makeBad(list, Bad::LinkToDevZero, {});
  makeBad("data/path.dat", Bad::Fifo, {});
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    int left, top, width, height;
  };
  // A window far larger than the screen once took gigabytes or crashed while painting its line edits.
  for (Case c : {Case{0, 0, 100000, 100000}, Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                 Case{INT_MIN, INT_MIN, 40000, 30000}, Case{-5000, -5000, 300, 200}}) {
    PanelsRecord r = defaultPanelsRecord(c.left, c.top, c.width, c.height);
    r.view_share = INT_MAX;
    r.left_panel_share = INT_MIN;
    writeFile("data/panels.dat", encodeTextMode(bytesOf(r)));
    Program program;
    MainWindow w(program);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.grab();  // paints every control at the size it got
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << c.left << " " << c.width;
    EXPECT_EQ(w.panel(1).root(), "/");
    EXPECT_LE(w.panels().view_share, 100);
    EXPECT_GE(w.panels().left_panel_share, 0);
    w.close();
    EXPECT_EQ(readFile("data/path.dat"), "/\n/");  // the FIFO was replaced by the file written on close
    makeBad("data/path.dat", Bad::Fifo, {});
  }
}

TEST_F(SettingsSafetyTest, TerminationDuringTheStartClosesTheWindowOnceItExists) {
  catchTerminationSignals();
  ::raise(SIGTERM);  // before the window: no longer the end of the program without its settings
  Program program;
  MainWindow w(program);
  w.show();
  closeOnTerminationSignals(&w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exists("data/path.dat"); }));
  EXPECT_TRUE(exists("data/setup.dat"));
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace tulm
