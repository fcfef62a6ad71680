#include "shell/main_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>
#include <QTreeView>
#include <cerrno>
#include <cstring>

#include "app/startup.h"
#include "app/termination_signals.h"
#include "app/viewer_attachment.h"
#include "core/settings_files.h"
#include "media/main_player.h"
#include "media/playing_frame.h"
#include "modal.h"
#include "panels/copy_window.h"
#include "panels/file_panel.h"
#include "panels/folder_list.h"
#include "panels/folder_listing.h"
#include "panels/folder_model.h"
#include "panels/panel_pair.h"
#include "platform/shell.h"
#include "platform/user.h"
#include "program_folder_fixture.h"
#include "saved_signal_handlers.h"
#include "shell/main_layout.h"
#include "ui/color.h"
#include "ui/controls.h"
#include "ui/message_window.h"

namespace tulm {
namespace {

struct RecordingShell : platform::Shell {
  QStringList opened, started;
  bool openDocument(const QString& target, const QString&) override {
    opened << target;
    return true;
  }
  bool startProgram(const QString& program, const QStringList&, const QString&) override {
    started << program;
    return true;
  }
};

template <class R>
QByteArray bytesOf(const R& r) {
  return QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
}

class MainWindowTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
  }
  std::unique_ptr<MainWindow> start() { return std::make_unique<MainWindow>(program_); }
  Program program_;
  RecordingShell shell_;
  platform::ScopedService<platform::Shell> installShell_{&shell_};
};

// The folder shown before the command line stands just left of it, also when the first folder is the one it
// shows before any folder is known.
TEST_F(MainWindowTest, TheCommandLineFolderStandsBesideTheCommandLineFromTheStart) {
  auto main = start();
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  auto* label = ui::find<QLabel>(main.get(), "comand_label");
  auto* comand = ui::find<QComboBox>(main.get(), "comand");
  for (const QString& folder : {QString("/"), path("")}) {
    SCOPED_TRACE(folder.toStdString());
    main->panel(1).setRoot(folder);
    main->panel(1).list()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == main->panel(1).root(); }, 3000));
    EXPECT_EQ(label->geometry().right() + 1 + 5, comand->x());
    EXPECT_EQ(label->width(), label->sizeHint().width());
  }
}

TEST_F(MainWindowTest, FirstStartWritesTheDefaultRecordsOnClose) {
  auto w = start();
  EXPECT_EQ(w->windowTitle(), "Tulm commander 2.5");
  EXPECT_EQ(ui::find<QLabel>(w.get(), "logo")->text(), "Tulm commander 2.5");
  EXPECT_EQ(w->panel(1).root(), "/");
  EXPECT_EQ(w->panel(2).root(), "/");
  w->close();

  EXPECT_EQ(readFile("data/setup.dat"), bytesOf(defaultSetupRecord()));
  EXPECT_EQ(readFile("data/lang.dat"), bytesOf(defaultLangRecord(platform::user().loginName())));
  const PanelsRecord expected = defaultPanelsRecord(MainWindow::kDesignLeft, MainWindow::kDesignTop,
                                                    MainWindow::kDesignWidth, MainWindow::kDesignHeight);
  EXPECT_EQ(decodeTextMode(readFile("data/panels.dat")), bytesOf(expected));
  EXPECT_EQ(readFile("data/path.dat"), QByteArray("/\n/"));
  // The settings hold the mail password: only the owner may read them.
  EXPECT_EQ(QFile::permissions(path("data/lang.dat")) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(MainWindowTest, PanelsRecordWithALineFeedByteRoundTrips) {
  PanelsRecord r = defaultPanelsRecord(10, 120, 700, 500);
  ASSERT_TRUE(writePanelsRecord(path("data/panels.dat"), r));
  EXPECT_EQ(readFile("data/panels.dat").size(), 29);
  PanelsRecord back;
  ASSERT_TRUE(readPanelsRecord(path("data/panels.dat"), back));
  EXPECT_EQ(bytesOf(back), bytesOf(r));

  auto w = start();
  EXPECT_EQ(w->x(), 10);
  EXPECT_EQ(w->width(), 700);
}

TEST_F(MainWindowTest, PathFileReplaysLinesOntoThePanels) {
  for (const char* d : {"a", "b", "c"}) QDir(dir_.path()).mkpath(d);
  struct Case {
    QByteArray file;
    QString left, right;
  };
  const QString a = path("a"), b = path("b"), c = path("c");
  const Case cases[] = {
      {(a + "\n" + b + "\n" + c).toUtf8(), b, c},    // every line before the last goes left, one after the other
      {c.toUtf8(), "/", c},                          // no line feed: only the right panel moves
      {(a + "\n" + path("gone")).toUtf8(), a, "/"},  // a folder that no longer exists is ignored
  };
  for (const Case& k : cases) {
    writeFile("data/path.dat", k.file);
    auto w = start();
    EXPECT_EQ(w->panel(1).root(), k.left) << k.file.toStdString();
    EXPECT_EQ(w->panel(2).root(), k.right) << k.file.toStdString();
  }
}

// The panels are built in the folders the path file leaves them in and read no other first; a start folder
// that refuses to be read sends its panel to the root.
TEST_F(MainWindowTest, EachPanelReadsOnlyTheFolderItStartsIn) {
  for (const char* d : {"a", "b"}) QDir(dir_.path()).mkpath(d);
  const QString a = path("a"), b = path("b");
  struct Case {
    QByteArray file;
    QString refused;
    QString left, right;
    QStringList read;
  };
  const Case cases[] = {
      {(a + "\n" + b).toUtf8(), {}, a, b, {a, b}},
      {b.toUtf8(), {}, "/", b, {"/", b}},
      {(a + "\n" + b).toUtf8(), a, "/", b, {a, "/", b}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file.toStdString());
    writeFile("data/path.dat", k.file);
    QMutex mutex;
    QStringList read;
    setListingHookForTests([&](const QString& folder) {
      QMutexLocker hold(&mutex);
      read << folder;
    });
    setListingErrorForTests([&](const QString& folder) { return folder == k.refused ? EACCES : 0; });
    auto w = start();
    auto readSoFar = [&] {
      QMutexLocker hold(&mutex);
      QStringList sorted = read;
      sorted.sort();
      return sorted;
    };
    QStringList expected = k.read;
    expected.sort();
    // The readings run on workers; an answer may come after the panel was built.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readSoFar().size() >= expected.size() && w->panel(1).root() == k.left; }));
    EXPECT_EQ(w->panel(1).root(), k.left);
    EXPECT_EQ(w->panel(2).root(), k.right);
    w.reset();
    setListingHookForTests({});
    setListingErrorForTests({});
    EXPECT_EQ(readSoFar().join(" ").toStdString(), expected.join(" ").toStdString());
  }
}

TEST_F(MainWindowTest, FolderChangesGoThroughTheRootFirst) {
  QDir(dir_.path()).mkpath("x/y");
  auto w = start();
  QStringList seen;
  QObject::connect(&w->panel(1), &FilePanel::rootChanged, [&](const QString& f) { seen << f; });
  w->panel(1).setRoot(path("x"));
  w->panel(1).setRoot(path("x/y"));
  EXPECT_EQ(seen, (QStringList{path("x"), "/", path("x/y")}));
}

TEST_F(MainWindowTest, LongPasswordSurvivesARun) {
  LangRecord lang = defaultLangRecord();
  const QString password(254, 'p');
  setText(lang.smtp_password, password);
  writeFile("data/lang.dat", bytesOf(lang));
  auto w = start();
  EXPECT_EQ(text(w->lang().smtp_password), password);
  w->close();
  LangRecord back;
  ASSERT_TRUE(readLangRecord(path("data/lang.dat"), back));
  EXPECT_EQ(text(back.smtp_password), password);
}

TEST_F(MainWindowTest, ShortSetupFileGivesZeroFieldsBeyondIt) {
  writeFile("data/setup.dat", bytesOf(defaultSetupRecord()).left(1000));
  auto w = start();
  EXPECT_EQ(w->setup().panel_font_size, 8);
  EXPECT_EQ(w->setup().panel_color, 0u);  // black lists
  EXPECT_EQ(ui::color(w->panel(1).list()), 0u);
  w->close();
  EXPECT_EQ(readFile("data/setup.dat").size(), 2072);
}

TEST_F(MainWindowTest, SettingsColourTheControls) {
  auto w = start();
  const SetupRecord& s = w->setup();
  EXPECT_EQ(ui::color(w->panel(1).list()), s.panel_color);
  EXPECT_EQ(ui::fontColor(w->panel(2).list()), s.panel_text_color);
  EXPECT_EQ(ui::color(w->panel(1).pathBar()), s.active_path_color);
  EXPECT_EQ(ui::color(w->panel(2).pathBar()), s.inactive_path_color);
  EXPECT_EQ(ui::color(ui::find(w.get(), "show")), s.view_color);
  EXPECT_EQ(ui::color(ui::find(w.get(), "front")), s.frame_color);
  EXPECT_EQ(ui::color(w.get()), s.window_color);
  EXPECT_EQ(ui::color(w->commandLine()), s.command_color);
  EXPECT_EQ(w->panel(1).list()->palette().color(QPalette::Base), ui::toQColor(s.panel_color));
}

TEST(MainLayout, PassArithmetic) {
  struct Case {
    int W, H, view, left;
    bool full;
    int mainW, mainH, firstW, secondW, secondLeft;
  };
  const Case cases[] = {
      {554, 375, 50, 50, false, 264, 263, 132, 132, 408},  {1000, 640, 50, 50, false, 487, 528, 243, 244, 742},
      {1000, 640, 98, 50, false, 967, 528, 3, 4, 982},  // "Maximize": the panels keep what is left
      {1000, 640, 25, 75, false, 237, 528, 552, 185, 801}, {1000, 640, 50, 50, true, 487, 532, 243, 244, 742},
      {1000, 640, 1, 50, false, 0, 528, 488, 486, 500},  // "Minimize": the viewer cannot go below nothing
  };
  for (const Case& c : cases) {
    MainLayoutInput in;
    in.windowWidth = c.W;
    in.windowHeight = c.H;
    in.viewShare = c.view;
    in.leftPanelShare = c.left;
    in.fullscreen = c.full;
    const MainLayout l = computeMainLayout(in);
    EXPECT_EQ(l.mainWidth, c.mainW) << c.W << " " << c.view;
    EXPECT_EQ(l.mainHeight, c.mainH);
    EXPECT_EQ(l.firstWidth, c.firstW) << c.W << " " << c.view << "/" << c.left;
    EXPECT_EQ(l.secondWidth, c.secondW);
    EXPECT_EQ(l.secondLeft, c.secondLeft);
    EXPECT_EQ(l.frontWidth, c.W - 18);
  }
  EXPECT_TRUE(placementNeedsReset(0, 300, 500, 300));
  EXPECT_TRUE(placementNeedsReset(500, 300, 0, 300));
  EXPECT_FALSE(placementNeedsReset(500, 300, 500, 300));
}

TEST(MainLayout, SplitterSharesAndLimits) {
  EXPECT_DOUBLE_EQ(leftSplitterShare(4 + 264, 554), 50.0);
  EXPECT_FALSE(isStorableShare(leftSplitterShare(4, 554)));
  EXPECT_TRUE(isStorableShare(leftSplitterShare(10, 554)));
  EXPECT_DOUBLE_EQ(rightSplitterShare(264 + 8 + 132, 264, 554), 50.0);
  EXPECT_FALSE(isStorableShare(99.5));
  const CommandBarLayout c = computeCommandBar(536, 35, 21, 40, 13);
  EXPECT_EQ(c.comandWidth, 321);
  EXPECT_EQ(c.comandLeft, 536 - 321 - 2);
  EXPECT_EQ(c.labelLeft, c.comandLeft - 45);
  EXPECT_EQ(c.comandTop, 12);
  EXPECT_EQ(computeTitleBar(801, 15, 15, 15, 15, 100).logoLeft, 350);
}

TEST_F(MainWindowTest, ZeroStoredWidthResetsThePlacement) {
  PanelsRecord r = defaultPanelsRecord(30, 40, 0, 500);
  r.view_share = 80;
  r.fullscreen = 0;
  ASSERT_TRUE(writePanelsRecord(path("data/panels.dat"), r));
  auto w = start();
  EXPECT_EQ(w->geometry(), QRect(100, 90, 554, 375));
  EXPECT_EQ(w->panels().view_share, 50);
  EXPECT_EQ(w->panels().window_width, 554);
}

TEST_F(MainWindowTest, DraggingTheLeftSplitterStopsStoringAtOnePercent) {
  auto w = start();
  w->show();
  QWidget* splitter = ui::find(w.get(), "resize1");
  QWidget* main = ui::find(w.get(), "main");
  for (int i = 0; i < 600; ++i) {
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 5), splitter->mapToGlobal(QPointF(0, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
  }
  EXPECT_LE(splitter->x(), 4);
  EXPECT_EQ(w->panels().view_share, 1);
  QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(0, 5));
  EXPECT_EQ(main->width(), 0);  // 1 percent of 1000 pixels, less the margin
  EXPECT_EQ(splitter->x(), main->x() + main->width());
}

TEST_F(MainWindowTest, FullModeTogglesTwiceBackToNormal) {
  auto w = start();
  w->show();
  QWidget* top = ui::find(w.get(), "top");
  QWidget* front = ui::find(w.get(), "front");
  QWidget* main = ui::find(w.get(), "main");
  EXPECT_FALSE(top->isVisible());
  QTest::keyRelease(w.get(), Qt::Key_F12);
  EXPECT_TRUE(w->isFullMode());
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(front->pos(), QPoint(8, 24));
  EXPECT_EQ(main->y(), front->height() + 27);
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  QTest::keyRelease(w.get(), Qt::Key_F12);
  EXPECT_FALSE(w->isFullMode());
  EXPECT_FALSE(top->isVisible());
  EXPECT_EQ(front->pos(), QPoint(4, 4));
  EXPECT_EQ(main->pos(), QPoint(4, 43));
  EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(w->isMaximized());
}

TEST_F(MainWindowTest, MainMenuOpensFurtherLeftInFullMode) {
  auto w = start();
  w->show();
  const QPoint windowed = w->mainMenuPosition() - w->mapToGlobal(QPoint(0, 0));
  w->full1Click();
  const QPoint full = w->mainMenuPosition() - w->mapToGlobal(QPoint(0, 0));
  // In the full mode the tool bar itself sits 4 further right and 20 lower; the menu keeps to the button.
  EXPECT_EQ(full - windowed, QPoint(4 - 4, 20));
}

TEST_F(MainWindowTest, ClipboardIndicatorFollowsTheClipboard) {
  auto w = start();
  QAction* open = ui::find<QAction>(w->mainMenu(), "OpenFromClipBo1");
  QWidget* ok = ui::find(w.get(), "clip_ok");
  QWidget* storno = ui::find(w.get(), "clip_storno");
  QApplication::clipboard()->clear();
  w->t_statusTimer();
  EXPECT_FALSE(open->isEnabled());
  EXPECT_TRUE(ok->isHidden());
  QApplication::clipboard()->setText("hello");
  w->t_statusTimer();
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(ok->isHidden());
  EXPECT_TRUE(storno->isHidden());
  QApplication::clipboard()->clear();
  w->t_statusTimer();
  EXPECT_FALSE(open->isEnabled());
}

TEST_F(MainWindowTest, MainMenuHoldsItsEntriesWithKeyTags) {
  auto w = start();
  struct Entry {
    const char* name;
    int tag;
  };
  for (Entry e : {Entry{"MyComputer1", 559}, Entry{"Clip1", 561}, Entry{"COMserial1", 560}, Entry{"IPX1", 566},
                  Entry{"SendEmail1", 562}, Entry{"OpenFromClipBo1", 563}, Entry{"ProgramManager1", 564},
                  Entry{"SetAutoopenfiles1", 565}, Entry{"Options1", 557}, Entry{"Help1", 558}, Entry{"Exit1", 556}}) {
    QAction* a = ui::find<QAction>(w->mainMenu(), e.name);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(ui::tag(a), e.tag) << e.name;
  }
  int separators = 0;
  for (QAction* a : w->mainMenu()->actions()) {
    separators += a->isSeparator();
    // A tag of 0 draws as a separator line, so every item has one.
    if (!a->isSeparator()) {
      EXPECT_NE(ui::tag(a), 0) << a->text().toStdString();
    }
  }
  EXPECT_EQ(separators, 3);
  EXPECT_FALSE(ui::find<QAction>(w->mainMenu(), "OpenFileOrProgram1")->isVisible());
}

TEST_F(MainWindowTest, HelpKeyOpensTheHelpPage) {
  auto w = start();
  QTest::keyRelease(w.get(), Qt::Key_F1);
  EXPECT_EQ(shell_.opened, QStringList{path("data/help.htm")});
}

TEST_F(MainWindowTest, SkinOrLanguageChangeRestartsWithTheSkinSettings) {
  writeFile("Skins/blue.exs", bytesOf(defaultSetupRecord()).replace(1048, 4, QByteArray("\x11\x22\x33\x00", 4)));
  {
    auto w = start();
    EXPECT_FALSE(w->switch_skin_and_language("default", "default"));  // nothing changed: no restart
    EXPECT_TRUE(shell_.started.isEmpty());
    EXPECT_TRUE(w->switch_skin_and_language("default", "blue"));
    EXPECT_EQ(shell_.started.size(), 1);
  }
  EXPECT_EQ(readFile("data/setup.dat"), readFile("Skins/blue.exs"));
  LangRecord lang;
  ASSERT_TRUE(readLangRecord(path("data/lang.dat"), lang));
  EXPECT_EQ(text(lang.skin_name), "blue");
  {
    auto w = start();
    EXPECT_EQ(w->setup().view_color, 0x332211u);
    EXPECT_TRUE(w->switch_skin_and_language("default", "default"));
  }
  EXPECT_FALSE(exists("data/setup.dat"));  // back to the built-in appearance
}

// Puts back the dispositions the test process had, so that a later SIGTERM (ctest's timeout) still ends it.
using test::SavedSignalHandlers;

TEST_F(MainWindowTest, TerminationSignalsCloseThroughTheClosingSequence) {
  SavedSignalHandlers saved;
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    QFile::remove(path("data/path.dat"));
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    closeOnTerminationSignals(w.get());
    QSignalSpy closing(w.get(), &MainWindow::closingStarted);
    ASSERT_EQ(::raise(sig), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(exists("data/path.dat"));  // written by the closing sequence
  }
}

TEST_F(MainWindowTest, TheSignalPipeStaysOutOfStartedProgramsAndNeverBlocks) {
  SavedSignalHandlers saved;
  auto w = start();
  const QList<QSocketNotifier*> before = w->findChildren<QSocketNotifier*>();
  closeOnTerminationSignals(w.get());
  QString pipe;  // "pipe:[inode]" of the end the window reads
  for (QSocketNotifier* n : w->findChildren<QSocketNotifier*>())
    if (!before.contains(n)) pipe = QFileInfo(QString("/proc/self/fd/%1").arg(n->socket())).symLinkTarget();
  ASSERT_TRUE(pipe.contains("pipe:")) << pipe.toStdString();
  int ends = 0;
  for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
    if (fd.symLinkTarget() != pipe) continue;
    const int n = fd.fileName().toInt();
    ++ends;
    EXPECT_TRUE(fcntl(n, F_GETFD) & FD_CLOEXEC) << n;
    EXPECT_TRUE(fcntl(n, F_GETFL) & O_NONBLOCK) << n;
  }
  EXPECT_EQ(ends, 2);
}

TEST_F(MainWindowTest, AFloodOfTerminationSignalsNeitherBlocksNorTouchesErrno) {
  SavedSignalHandlers saved;
  auto w = start();
  w->show();
  closeOnTerminationSignals(w.get());
  QSignalSpy closing(w.get(), &MainWindow::closingStarted);
  // More signals than the pipe holds bytes, all before the event loop reads one: the handler must not block.
  // Should it block, the alarm ends the test process within seconds instead of at the suite's timeout.
  alarm(10);
  for (int i = 0; i < 70000; ++i) ::raise(SIGTERM);
  errno = 0;
  ::raise(SIGTERM);  // its write into the full pipe fails, and the interrupted code must not see that
  EXPECT_EQ(errno, 0);
  alarm(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
  EXPECT_EQ(closing.count(), 1);

  // Every byte was read: the next window stays open until a signal of its own comes.
  auto next = start();
  next->show();
  closeOnTerminationSignals(next.get());
  QTest::qWait(100);
  EXPECT_TRUE(next->isVisible());
  ::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !next->isVisible(); }, 2000));
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, FirstActivationOpensTheFileNamedByTheArguments) {
  QDir(dir_.path()).mkpath("with blanks");
  writeFile("with blanks/a b.txt", "x");
  MainWindow w(program_, {path("with"), "blanks/a", "b.txt"});
  w.setFirstActivationPending(true);
  QStringList requested, opened;
  QObject::connect(&w, &MainWindow::commandLineFileRequested, [&](const QString& p) { requested << p; });
  QObject::connect(&w, &MainWindow::openFileRequested, [&](const QString& p) { opened << p; });
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(requested, QStringList{path("with blanks/a b.txt")});
  EXPECT_EQ(opened, QStringList{path("with blanks/a b.txt")});
  EXPECT_EQ(w.panel(1).root(), path("with blanks"));
  EXPECT_EQ(w.panel(1).focusedPath(), path("with blanks/a b.txt"));
  EXPECT_FALSE(w.firstActivationPending());
}

TEST_F(MainWindowTest, ArgumentsNamingNoFileChangeNothing) {
  MainWindow w(program_, {path("missing.txt")});
  w.setFirstActivationPending(true);
  int requests = 0;
  QObject::connect(&w, &MainWindow::commandLineFileRequested, [&] { ++requests; });
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(w.panel(1).root(), "/");
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, OpenClipboardShowsThePictureBeforeTheText) {
  installShippedResources();  // the extension lists: TXT and BMP must be in them for the clipboard to open
  std::unique_ptr<RunningProgram> program = startProgram({});
  MainWindow& w = *program->mainWindow;
  ViewerEngine& engine = *program->viewer->engine;
  QApplication::clipboard()->setText("from the clipboard");
  w.t_statusTimer();
  w.clip_okClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.mainText(); }, 2000));
  EXPECT_EQ(engine.mainMemo()->toPlainText(), "from the clipboard");

  auto* both = new QMimeData;
  both->setText("words");
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  both->setImageData(picture);
  QApplication::clipboard()->setMimeData(both);
  w.clip_okClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.mainImage(); }, 2000));
  EXPECT_FALSE(engine.mainText());

  QApplication::clipboard()->clear();
  int opens = 0;
  QObject::connect(&w, &MainWindow::openFileRequested, [&] { ++opens; });
  w.clip_okClick();
  EXPECT_EQ(opens, 0);  // nothing to open
}
TEST_F(MainWindowTest, OpenClipboardOpensNothingWhenTxtIsNoTextExtension) {
  std::unique_ptr<RunningProgram> program = startProgram({});  // no extension lists: TXT is in none
  ViewerEngine& engine = *program->viewer->engine;
  QApplication::clipboard()->setText("from the clipboard");
  QSignalSpy opened(&engine, &ViewerEngine::opened);
  program->mainWindow->clip_okClick();
  ASSERT_TRUE(opened.wait(2000));  // the request was taken, and left the main window empty
  EXPECT_FALSE(engine.mainText());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, DeletingThePlayingFileAsksAndLetsThePlayerGo) {
  const QString wav = path("tone.wav");
  if (QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i", "sine=duration=2", "-y", wav}) != 0)
    GTEST_SKIP() << "ffmpeg makes the sound file";
  installShippedResources();  // the extension lists that make .wav a music file
  std::unique_ptr<RunningProgram> program = startProgram({});
  ViewerEngine& engine = *program->viewer->engine;
  engine.open(wav, {}, {}, {}, ForceKind::None, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return program->program.find<MainPlayer>()->control(); }, 5000));
  CopyWindow& copier = *program->program.windows().get<CopyWindow>(9);
  MessageWindow& messages = *program->program.windows().get<MessageWindow>(2);

  {
    test::ModalAction no("TForm2", [&](QWidget*) { messages.noClick(); });
    EXPECT_EQ(copier.playerstop(wav), 1);  // "No": the file is left alone
  }
  EXPECT_TRUE(program->program.find<MainPlayer>()->exists());
  {
    test::ModalAction yes("TForm2", [&](QWidget*) { messages.yesClick(); });
    EXPECT_EQ(copier.playerstop(wav), 0);
  }
  EXPECT_FALSE(program->program.find<MainPlayer>()->exists());
  EXPECT_EQ(copier.playerstop(path("other.wav")), 0);  // not the playing file: no question
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, TitleButtonsShowTheirHoverLookInsideTheirEdge) {
  auto w = start();
  w->show();
  w->full1Click();
  QWidget* close = ui::find(w.get(), "close");
  QWidget* close1 = ui::find(w.get(), "close1");
  QWidget* mini1 = ui::find(w.get(), "mini1");
  auto moveOver = [](QWidget* target, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  moveOver(close, QPoint(7, 6));
  EXPECT_TRUE(close1->isVisible());
  EXPECT_FALSE(close->isVisible());
  moveOver(ui::find(w.get(), "mini"), QPoint(7, 6));  // another button takes the look over
  EXPECT_TRUE(mini1->isVisible());
  EXPECT_FALSE(close1->isVisible());
  moveOver(ui::find(w.get(), "top"), QPoint(40, 5));  // the bar itself puts every button back
  EXPECT_FALSE(mini1->isVisible());
  EXPECT_TRUE(close->isVisible());
  moveOver(close, QPoint(1, 6));  // the edge pixel counts as outside
  EXPECT_FALSE(close1->isVisible());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, LayoutPassPlacesTheAreasAsComputed) {
  auto w = start();
  w->show();
  for (QSize size : {QSize(1000, 640), QSize(700, 500), QSize(1280, 760)}) {
    w->resize(size);
    QCoreApplication::processEvents();
    MainLayoutInput in;
    in.windowWidth = w->frameGeometry().width();
    in.windowHeight = w->frameGeometry().height();
    in.viewShare = w->panels().view_share;
    in.leftPanelShare = w->panels().left_panel_share;
    const MainLayout l = computeMainLayout(in);
    QWidget* main = ui::find(w.get(), "main");
    EXPECT_EQ(main->geometry(), QRect(4, 43, l.mainWidth, l.mainHeight));
    EXPECT_EQ(ui::find(w.get(), "first")->geometry(), QRect(l.firstLeft, 43, l.firstWidth, l.mainHeight));
    EXPECT_EQ(ui::find(w.get(), "second")->geometry(), QRect(l.secondLeft, 43, l.secondWidth, l.mainHeight));
    EXPECT_EQ(ui::find(w.get(), "bottom")->y(), 43 + l.mainHeight + 3);
    EXPECT_EQ(ui::find(w.get(), "listhint02")->x(), l.pathFrame2Left);
    // The list fills its panel but for the margins, below the sort bar.
    EXPECT_EQ(w->panel(2).list()->width(), l.secondWidth - 4);
    EXPECT_EQ(w->panels().window_width, in.windowWidth);
    EXPECT_EQ(w->panels().window_height, in.windowHeight);
  }
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, TrayMenuOffersThePlayerOnlyWhileAFilePlays) {
  auto w = start();
  QAction* player = ui::find<QAction>(w->trayMenu(), "Player1");
  ASSERT_NE(player, nullptr);
  auto opened = [&] {
    emit w->trayMenu()->aboutToShow();
    return player->isVisible();
  };
  EXPECT_FALSE(opened());
  w->setTrayPicture(1);
  w->setProperty("playerMenuActive", true);
  EXPECT_TRUE(opened());
  w->setTrayPicture(0);
  EXPECT_FALSE(opened());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, F12AndTheTrayKeepAndDriveThePlayingFile) {
  const QString wav = path("tone.wav");
  if (QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i", "sine=duration=3", "-y", wav}) != 0)
    GTEST_SKIP() << "ffmpeg makes the sound file";
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  ViewerEngine& engine = *program->viewer->engine;
  engine.open(wav, {}, {}, {}, ForceKind::None, true);
  MainPlayer& player = *program->program.find<MainPlayer>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control(); }, 5000));
  EXPECT_TRUE(program->mainWindow->property("playerMenuActive").toBool());
  player.setVolume(-4820);
  ASSERT_TRUE(program->program.commands().run(CommandId::PlayerPausePlay));  // the tray's "|| Pause/Play"
  EXPECT_FALSE(player.showsPause());
  player.control()->setCurrentPosition(1.5);

  // The border change takes the control's window away: a new control is made once the border is there.
  QPointer<QObject> before = player.control();
  QTest::keyClick(program->mainWindow.get(), Qt::Key_F12);
  ASSERT_TRUE(program->mainWindow->isFullMode());
  ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 3000));
  ASSERT_TRUE(player.exists());
  EXPECT_EQ(player.fileName(), wav);
  EXPECT_EQ(player.control()->Volume(), -4820);
  EXPECT_NEAR(player.control()->CurrentPosition(), 1.5, 0.05);
  EXPECT_TRUE(engine.playerActive());

  ASSERT_TRUE(program->program.commands().run(CommandId::PlayerBegin));  // "() Begin"
  EXPECT_NEAR(player.control()->CurrentPosition(), 0, 0.05);
  QTest::keyClick(program->mainWindow.get(), Qt::Key_F12);
  EXPECT_FALSE(program->mainWindow->isFullMode());
  EXPECT_EQ(player.fileName(), wav);
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, ThePlayerMenuOpensTheExtraWindowAndItsKeyedItemsCloseIt) {
  const QString wav = path("tone.wav");
  if (QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i", "sine=duration=3", "-y", wav}) != 0)
    GTEST_SKIP() << "ffmpeg makes the sound file";
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  ViewerEngine& engine = *program->viewer->engine;
  engine.open(wav, {}, {}, {}, ForceKind::None, true);
  MainPlayer& player = *program->program.find<MainPlayer>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.control(); }, 5000));
  QMenu* menu = player.playerMenu();
  auto action = [menu](const char* name) { return menu->findChild<QAction*>(name); };
  ASSERT_TRUE(action("ExitEsc1"));
  EXPECT_FALSE(action("ExitEsc1")->isVisible());

  action("ExtraWindow1")->trigger();
  QWidget* extra = program->program.windows().window(3);
  ASSERT_TRUE(extra);
  EXPECT_TRUE(extra->isVisible());
  EXPECT_EQ(player.control()->window(), extra);
  EXPECT_TRUE(action("ExitEsc1")->isVisible());
  EXPECT_TRUE(action("ShowHide1")->isVisible());
  EXPECT_FALSE(action("ExtraWindow1")->isVisible());

  action("ExitEsc1")->trigger();
  EXPECT_FALSE(extra->isVisible());
  EXPECT_EQ(player.control()->parentWidget(), engine.video());
  EXPECT_EQ(player.fileName(), wav);
  EXPECT_FALSE(action("ExitEsc1")->isVisible());
  EXPECT_TRUE(action("ExtraWindow1")->isVisible());
}

}  // namespace
}  // namespace tulm

namespace tulm {
namespace {

TEST_F(MainWindowTest, ThePlayingFileIsFramedInThePanelThatListsIt) {
  QDir().mkpath(path("music"));
  const QString wav = path("music/tone.wav");
  if (QProcess::execute("ffmpeg", {"-loglevel", "quiet", "-f", "lavfi", "-i", "sine=duration=3", "-y", wav}) != 0)
    GTEST_SKIP() << "ffmpeg makes the sound file";
  QFile::copy(wav, path("music/a_first.wav"));  // listed before the playing file, so its row is not the top one
  installShippedResources();
  std::unique_ptr<RunningProgram> program = startProgram({});
  FilePanel* left = program->mainWindow->panelPair().panel(1);
  left->setRoot(path("music"));
  left->watchTick();
  auto* frame = left->list()->viewport()->findChild<media::PlayingFrame*>("playing_frame");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->frameRow().isEmpty());
  program->program.setup().show_playing_frame = 1;
  program->viewer->engine->open(wav, {}, {}, {}, ForceKind::None, true);
  ASSERT_TRUE(program->program.find<MainPlayer>()->exists());
  const int row = left->list()->folderModel()->rowOf("tone.wav");
  ASSERT_GT(row, 0);
  EXPECT_EQ(frame->frameRow().top(), left->list()->visualRect(left->list()->model()->index(row, 0)).top());
  EXPECT_GT(frame->frameRow().top(), 0);
  program->program.setup().show_playing_frame = 0;
  EXPECT_TRUE(frame->frameRow().isEmpty());
}

}  // namespace
}  // namespace tulm
