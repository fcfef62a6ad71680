// The Copy window, the "What?" window and "Create Directory": requests, modes, keys, progress, stop, the
// background and back, the playing file, and the messages at the end.
#include "panels/copy_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>

#include "app/startup.h"
#include "app/termination_signals.h"
#include "core/settings_records.h"
#include "fake_file_operations.h"
#include "fake_sound.h"
#include "fs_helpers.h"
#include "modal.h"
#include "panels/conflict_window.h"
#include "panels/copy_engine.h"
#include "panels/create_dir_window.h"
#include "platform/sound.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/ext_progress_bar.h"
#include "ui/message_window.h"
#include "ui/picture.h"

namespace tulm {
namespace {

using test::leftoverTemps;
using test::randomBytes;
using test::readBytes;
using test::treeOf;
using test::writeBytes;

using test::ModalAction;

// Radio buttons take clicks on their indicator and text only.
void pick(QWidget* group, int item) {
  auto* r = group->findChild<QRadioButton*>(QString("item%1").arg(item));
  ASSERT_NE(r, nullptr);
  QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
}

void click(QWidget* root, const QString& name) {
  auto* w = ui::find<ui::Picture>(root, name);
  ASSERT_NE(w, nullptr) << name.toStdString();
  QTest::mouseClick(w, Qt::LeftButton);
}

class CopyWindowTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    window.setConflictWindow(&conflict);
    window.setQuestion([this](const QString& caption, const QString& text) {
      questions << caption + "|" + text;
      if (answers.empty()) return 999;
      const int a = answers.front();
      answers.pop_front();
      return a;
    });
    window.setErrorReporter([this](const QString&, const QString& text) { reports << text; });
  }
  void TearDown() override {
    window.noClick();
    ProgramFolderTest::TearDown();
  }
  QString p(const QString& relative) const { return work_.path() + "/" + relative; }
  template <class T = QWidget>
  T* control(const QString& name) {
    return ui::find<T>(&window, name);
  }
  // Runs action from inside the running operation, at its next message handling.
  void duringRun(std::function<void()> action) { QTimer::singleShot(0, &window, action); }

  QTemporaryDir work_;
  test::RecordingSound sound_;
  platform::ScopedService<platform::Sound> installSound_{&sound_};
  SetupRecord setup{};
  ConflictWindow conflict{setup};
  CopyWindow window{setup};
  QStringList questions, reports;
  std::deque<int> answers;
};

TEST_F(CopyWindowTest, RequestsFillTheWindowAndTheBusyMarkBlocksASecondOne) {
  writeBytes(p("src/a.txt"), "a");
  writeBytes(p("src/b.txt"), "b");
  ASSERT_TRUE(window.requestCopy(p("src"), {"a.txt", "b.txt"}, p("dst")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.busy());
  EXPECT_EQ(window.windowTitle(), "Copy");
  EXPECT_EQ(control<QListWidget>("ListBox1")->selectedItems().size(), 2);
  EXPECT_TRUE(control("Edit1")->isVisible());
  // A second request (F6, F8, Ctrl+C, a drop) while this one is open changes nothing.
  EXPECT_FALSE(window.requestMove(p("dst"), {"x"}, p("src")));
  EXPECT_FALSE(window.holdCopy(p("dst"), {"x"}));
  EXPECT_FALSE(window.drop(p("dst"), {"x"}, p("src"), true));
  EXPECT_EQ(window.names(), QStringList({"a.txt", "b.txt"}));
  EXPECT_EQ(window.kind(), CopyWindow::KindCopy);
  // The title-bar close does nothing while the request is open.
  window.close();
  EXPECT_TRUE(window.isVisible());
  window.noClick();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());
  EXPECT_EQ(window.names(), QStringList({"a.txt", "b.txt"}));

  // Ctrl+X waits without a window; Ctrl+V shows it with the pasting panel's folder.
  ASSERT_TRUE(window.holdMove(p("src"), {"a.txt"}));
  EXPECT_FALSE(window.isVisible());
  ASSERT_TRUE(window.paste(p("elsewhere")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Move");
  EXPECT_EQ(window.targetFolder(), p("elsewhere"));
  window.noClick();

  ASSERT_TRUE(window.requestDelete(p("src"), {"a.txt"}, p("dst")));
  EXPECT_FALSE(control("Edit1")->isVisible());
  EXPECT_EQ(window.windowTitle(), "Delete");
  window.noClick();
  ASSERT_TRUE(window.requestCopy(p("src"), {}, p("dst")));
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());
}

TEST_F(CopyWindowTest, ModesAreResetEachTimeTheWindowIsShown) {
  window.requestCopy(p("src"), {"a"}, p("dst"));
  auto* group1 = control<QGroupBox>("RadioGroup1");
  EXPECT_FALSE(group1->isVisible());
  click(&window, "Panel1");
  EXPECT_TRUE(group1->isVisible());
  pick(group1, 2);
  EXPECT_EQ(window.conflictMode(), ConflictSkipAll);
  window.noClick();
  window.requestDelete(p("src"), {"a"}, p("dst"));
  EXPECT_EQ(window.conflictMode(), ConflictManual);
  EXPECT_EQ(window.deleteMode(), 1);
  EXPECT_FALSE(group1->isVisible());
  click(&window, "Panel1");
  EXPECT_TRUE(control("RadioGroup2")->isVisible());
  EXPECT_TRUE(ui::find<QRadioButton>(control("RadioGroup2"), "item1")->isChecked());
}

TEST_F(CopyWindowTest, EnterAndEscapeActOnReleaseAndDeleteEmptiesTheList) {
  writeBytes(p("src/a.txt"), "a");
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"a.txt"}, p("dst"));
  auto* list = control<QListWidget>("ListBox1");
  // A release whose press went elsewhere (the key that opened the window) does nothing.
  QTest::keyRelease(list, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  QTest::keyPress(list, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(QFileInfo::exists(p("dst/a.txt")));
  QTest::keyRelease(list, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(readBytes(p("dst/a.txt")), "a");

  window.requestCopy(p("src"), {"a.txt"}, p("dst"));
  QTest::keyPress(control("Edit1"), Qt::Key_Escape);
  QTest::keyRelease(control("Edit1"), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());

  // All names are selected when the window opens, so Delete removes them all; starting then only closes.
  window.requestCopy(p("src"), {"a.txt", "b.txt"}, p("dst2"));
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->count(), 0);
  window.yesClick();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(p("dst2")));
}

TEST_F(CopyWindowTest, FolderCopyRunsAndReportsWhatWasNotCopiedInOneMessage) {
  writeBytes(p("src/tree/f.txt"), "f");
  writeBytes(p("src/tree/.dot"), "d");
  writeBytes(p("src/kept/new.txt"), "n");
  writeBytes(p("dst/kept/old.txt"), "o");
  writeBytes(p("src/zero"), "");
  window.requestCopy(p("src"), {"kept", "tree", "zero"}, p("dst"));
  window.yesClick();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());
  EXPECT_EQ(treeOf(p("dst")), QStringList({"kept", "kept/old.txt", "tree", "tree/.dot", "tree/f.txt", "zero"}));
  EXPECT_EQ(QFileInfo(p("dst/zero")).size(), 0);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains(p("src/kept"))) << reports[0].toStdString();
  EXPECT_EQ(window.names(), QStringList());
}

TEST_F(CopyWindowTest, MissingTargetFolderIsCreatedAfterAskingOrReportedWhenThatFails) {
  writeBytes(p("src/a.txt"), "a");
  writeBytes(p("blocker"), "a file where a folder should be");
  window.requestCopy(p("src"), {"a.txt"}, p("blocker/sub"));
  answers = {1};
  window.yesClick();
  EXPECT_EQ(questions, QStringList({"Create Directory?|" + p("blocker/sub")}));
  EXPECT_EQ(reports, QStringList({"Cannot create directory."}));
  EXPECT_TRUE(window.isVisible());  // stays open and idle
  EXPECT_TRUE(window.busy());
  EXPECT_TRUE(control("ye")->isVisible());

  control<QLineEdit>("Edit1")->setText(p("new/deeper"));
  answers = {1};
  window.yesClick();
  EXPECT_EQ(readBytes(p("new/deeper/a.txt")), "a");
  EXPECT_FALSE(window.isVisible());

  // No: nothing is created and the window closes with the names kept.
  window.requestCopy(p("src"), {"a.txt"}, p("other"));
  answers = {999};
  window.yesClick();
  EXPECT_FALSE(QFileInfo::exists(p("other")));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.names(), QStringList({"a.txt"}));
}

TEST_F(CopyWindowTest, SameFolderCopyOffersOnlySkipRenameAndAutoRename) {
  writeBytes(p("d/a.txt"), "A");
  QStringList visible;
  bool ownedByUs = false;
  ModalAction answer("TForm10", [&](QWidget* w) {
    for (int i = 1; i <= 7; ++i)
      if (ui::find(w, QString("Panel%1").arg(i))->isVisible())
        visible << ui::find<QLabel>(w, QString("Panel%1").arg(i))->text();
    EXPECT_EQ(ui::find<QLabel>(w, "Label1")->text(), "a.txt");
    // Belongs to the Copy window, which stays on top: otherwise it would open hidden behind it.
    ownedByUs = w->windowHandle()->transientParent() == window.windowHandle();
    click(w, "Panel6");
  });
  window.requestCopy(p("d"), {"a.txt"}, p("d"));
  window.yesClick();
  EXPECT_TRUE(ownedByUs);
  EXPECT_EQ(visible, QStringList({"Skip", "Skip All", "Rename", "Auto-Rename"}));
  EXPECT_EQ(readBytes(p("d/1_a.txt")), "A");
}

TEST_F(CopyWindowTest, RenameFlowWaitsForAFreeNameAndCancelRestoresTheAnswers) {
  writeBytes(p("src/a.txt"), "new");
  writeBytes(p("dst/a.txt"), "old");
  writeBytes(p("dst/taken.txt"), "taken");
  ModalAction answer("TForm10", [&](QWidget* w) {
    auto* edit = ui::find<QLineEdit>(w, "Edit1");
    EXPECT_EQ(edit->text(), p("dst/a.txt"));
    EXPECT_FALSE(edit->isVisible());
    click(w, "Panel5");
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(ui::find(w, "Panel7")->isVisible());
    EXPECT_FALSE(ui::find(w, "Panel1")->isVisible());
    click(w, "Panel7");  // Cancel
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(ui::find(w, "Panel1")->isVisible());
    EXPECT_TRUE(ui::find(w, "Panel6")->isVisible());
    click(w, "Panel5");
    for (const QString& taken : {p("dst/taken.txt"), QString("taken.txt")}) {
      edit->setText(taken);
      click(w, "Panel5");  // a file is there: nothing happens
      EXPECT_TRUE(w->isVisible());
    }
    // Escape while typing stands for "Cancel", Enter for "Rename"; neither answers otherwise.
    QTest::keyPress(edit, Qt::Key_Escape);
    QTest::keyRelease(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->isVisible());
    QTest::keyPress(w, Qt::Key_Return);
    QTest::keyRelease(w, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    click(w, "Panel5");
    edit->setText("free.txt");  // a bare name stays beside the target
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyRelease(edit, Qt::Key_Return);
  });
  // Whatever the program's working folder is, it never receives the file.
  QDir().mkpath(p("elsewhere"));
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(p("elsewhere"));
  window.requestCopy(p("src"), {"a.txt"}, p("dst"));
  window.yesClick();
  QDir::setCurrent(cwd);
  EXPECT_TRUE(QDir(p("elsewhere")).isEmpty());
  EXPECT_EQ(readBytes(p("dst/free.txt")), "new");
  EXPECT_EQ(readBytes(p("dst/a.txt")), "old");
  EXPECT_EQ(readBytes(p("dst/taken.txt")), "taken");
}

TEST_F(CopyWindowTest, ClosingTheWhatWindowAnswersSkipAll) {
  writeBytes(p("src/a.txt"), "new-a");
  writeBytes(p("src/b.txt"), "new-b");
  writeBytes(p("dst/a.txt"), "old-a");
  writeBytes(p("dst/b.txt"), "old-b");
  int shown = 0;
  ModalAction answer("TForm10", [&](QWidget* w) {
    ++shown;
    w->close();
  });
  window.requestCopy(p("src"), {"a.txt", "b.txt"}, p("dst"));
  window.yesClick();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(readBytes(p("dst/a.txt")), "old-a");
  EXPECT_EQ(readBytes(p("dst/b.txt")), "old-b");
}

TEST_F(CopyWindowTest, ALongTargetNameShowsBothItsEndsInTheWhatWindow) {
  const QString name = QString("report-").repeated(12) + "final.docx";
  writeBytes(p("src/" + name), "new");
  writeBytes(p("dst/" + name), "old");
  ModalAction answer("TForm10", [&](QWidget* w) {
    auto* label = ui::find<QLabel>(w, "Label1");
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_TRUE(label->text().startsWith("report-")) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith("final.docx")) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), name);
    click(w, "Panel3");
  });
  window.requestCopy(p("src"), {name}, p("dst"));
  window.yesClick();
  EXPECT_EQ(readBytes(p("dst/" + name)), "old");
}

struct BarSample {
  std::uint64_t filePos, fileMax, allPos, allMax;
};

// Samples both bars each time the running operation's progress reaches them, every step of it.
std::vector<BarSample> sampleBars(CopyWindow& window) {
  std::vector<BarSample> samples;
  window.setProgressInterval(0);
  const QMetaObject::Connection c = QObject::connect(&window, &CopyWindow::progressShown, [&] {
    if (window.running())
      samples.push_back({window.fileBar()->position(), window.fileBar()->maximum(), window.overallBar()->position(),
                         window.overallBar()->maximum()});
  });
  window.yesClick();
  QObject::disconnect(c);
  return samples;
}

TEST_F(CopyWindowTest, WithOneNameTheOverallBarFollowsTheFileBar) {
  writeBytes(p("src/big"), randomBytes(3'500'000, 9));
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"big"}, p("dst"));
  const std::vector<BarSample> samples = sampleBars(window);
  ASSERT_FALSE(samples.empty());
  bool sawMiddle = false;
  for (const BarSample& s : samples) {
    EXPECT_EQ(s.fileMax, 3u);  // megabytes of 1,000,000 bytes
    EXPECT_EQ(s.allMax, s.fileMax);
    EXPECT_EQ(s.allPos, s.filePos);
    sawMiddle |= s.filePos > 0 && s.filePos < s.fileMax;
  }
  EXPECT_TRUE(sawMiddle);
}

TEST_F(CopyWindowTest, WithSeveralNamesEachNameMovesTheOverallBarByFourUnits) {
  writeBytes(p("src/a"), randomBytes(2'000'000, 1));
  writeBytes(p("src/b"), randomBytes(2'000'000, 2));
  writeBytes(p("src/c"), "c");
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"a", "b", "c"}, p("dst"));
  const std::vector<BarSample> samples = sampleBars(window);
  ASSERT_FALSE(samples.empty());
  std::set<std::uint64_t> starts;
  for (const BarSample& s : samples) {
    EXPECT_EQ(s.allMax, 12u);
    if (s.filePos == s.fileMax) continue;  // a finished file puts the overall bar back to its start
    // Within a name the overall bar is its start plus the file's share of four units.
    const std::uint64_t share = s.filePos * 4 / s.fileMax;
    ASSERT_GE(s.allPos, share);
    starts.insert(s.allPos - share);
  }
  EXPECT_TRUE(starts.count(0) && starts.count(4)) << "the second name starts at 4";
  for (std::uint64_t st : starts) EXPECT_EQ(st % 4, 0u);
  EXPECT_EQ(window.overallBar()->position(), 12u);
}

TEST_F(CopyWindowTest, StopWhileTheJobWaitsForAnAnswerKeepsTheOldTargetAndTheNamesNotStarted) {
  const QByteArray old = "old target";
  writeBytes(p("src/big"), randomBytes(5'000'000, 3));
  writeBytes(p("src/next"), "next");
  writeBytes(p("dst/big"), old);
  window.requestCopy(p("src"), {"big", "next"}, p("dst"));
  int calls = 0;
  // Stop comes while the job waits for the answer to "What?": the data has not begun to move when it sees it.
  ModalAction answer("TForm10", [&](QWidget* w) {
    ++calls;
    EXPECT_TRUE(window.running());
    auto* stop = ui::find<QWidget>(&window, "Panel3");
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(ui::find<QWidget>(&window, "ye")->isVisible());
    QTest::keyPress(stop, Qt::Key_Escape);  // Esc while running is Stop
    QTest::keyRelease(stop, Qt::Key_Escape);
    EXPECT_TRUE(window.stopFlag());
    click(w, "Panel1");  // Overwrite
  });
  window.yesClick();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.busy());
  EXPECT_EQ(readBytes(p("dst/big")), old);
  EXPECT_FALSE(QFileInfo::exists(p("dst/next")));
  EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty());
  EXPECT_EQ(window.names(), QStringList({"next"}));
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(CopyWindowTest, DeletingThePlayingFileAsksFirst) {
  writeBytes(p("src/song.mp3"), "music");
  writeBytes(p("src/other.txt"), "o");
  int closed = 0;
  window.setPlayer([&] { return p("src/song.mp3"); }, [&] { ++closed; });
  window.requestDelete(p("src"), {"song.mp3", "other.txt"}, p("dst"));
  answers = {999};
  window.yesClick();
  EXPECT_EQ(questions, QStringList({"This file play - delete?|" + p("src/song.mp3")}));
  EXPECT_TRUE(QFileInfo::exists(p("src/song.mp3")));
  EXPECT_FALSE(QFileInfo::exists(p("src/other.txt")));
  EXPECT_EQ(closed, 0);
  window.requestDelete(p("src"), {"song.mp3"}, p("dst"));
  answers = {1};
  window.yesClick();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(QFileInfo::exists(p("src/song.mp3")));
}

TEST_F(CopyWindowTest, QuestionsGoThroughTheMessageWindow) {
  MessageWindow messages(setup);
  window.setMessageWindow(&messages, nullptr);
  writeBytes(p("src/song.mp3"), "music");
  window.setPlayer([&] { return p("src/song.mp3"); }, [] {});
  QString caption, text;
  bool ownedByUs = false;
  window.show();
  ModalAction answer("TForm2", [&](QWidget* w) {
    caption = w->windowTitle();
    text = ui::find<QLabel>(w, "text")->text();
    // Belongs to this window, which stays on top: otherwise the question would open hidden behind it.
    ownedByUs = w->windowHandle()->transientParent() == window.windowHandle();
    QTest::keyPress(w, Qt::Key_Escape);
    QTest::keyRelease(w, Qt::Key_Escape);
  });
  EXPECT_EQ(window.playerstop(p("src/song.mp3")), 1);
  EXPECT_EQ(caption, "This file play - delete?");
  EXPECT_TRUE(ownedByUs);
  EXPECT_NE(messages.windowHandle()->transientParent(), window.windowHandle()) << "other callers' questions as before";
  EXPECT_EQ(text, p("src/song.mp3"));
  EXPECT_EQ(window.playerstop(p("src/other")), 0);
}

TEST_F(CopyWindowTest, MovesAndDeletesGoToThePlatformWithTheFlagsOfTheMode) {
  test::FakeFileOperations ops;
  platform::ScopedService<platform::FileOperations> install(&ops);
  writeBytes(p("src/a"), "a");
  writeBytes(p("dst/a"), "exists");
  struct Case {
    int mode;
    unsigned flags;  // 0: no call
  } cases[] = {
      {ConflictManual, 0x404}, {ConflictOverwriteAll, 0x414}, {ConflictSkipAll, 0}, {ConflictAutoRename, 0x40C}};
  for (const Case& c : cases) {
    ops.calls.clear();
    window.requestMove(p("src"), {"a"}, p("dst"));
    click(&window, "Panel1");
    pick(control("RadioGroup1"), c.mode);
    window.yesClick();
    if (c.flags == 0) {
      EXPECT_TRUE(ops.calls.empty()) << "mode " << c.mode;
    } else {
      ASSERT_EQ(ops.calls.size(), 1u) << "mode " << c.mode;
      EXPECT_EQ(ops.calls[0].operation, "move");
      EXPECT_EQ(ops.calls[0].target, p("dst/a"));
      EXPECT_EQ(ops.calls[0].flags.value(), c.flags) << "mode " << c.mode;
    }
  }
  for (int mode : {1, 0}) {
    ops.calls.clear();
    window.requestDelete(p("src"), {"a"}, p("dst"));
    if (mode == 0) {
      click(&window, "Panel1");
      pick(control("RadioGroup2"), 0);
    }
    window.yesClick();
    ASSERT_EQ(ops.calls.size(), 1u);
    EXPECT_EQ(ops.calls[0].operation, "remove");
    EXPECT_EQ(ops.calls[0].flags.value(), mode == 0 ? 0x404u : 0x414u);
  }
}

TEST_F(CopyWindowTest, FailedMoveIsReportedAtTheEnd) {
  window.requestMove(p("src"), {"gone1", "gone2"}, work_.path());
  window.yesClick();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].contains("gone1") && reports[0].contains("gone2"));
}

TEST_F(CopyWindowTest, BackgroundShowsTheOverallProgressInTheMainWindowAndBack) {
  writeFile("data/ver.ver", "5");
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  CopyWindow& copy = *running->program.windows().get<CopyWindow>(9);
  for (const char* n : {"a", "b", "c", "d"}) writeBytes(p(QString("src/") + n), randomBytes(2'000'000, 4));
  QDir().mkpath(p("dst"));
  copy.requestCopy(p("src"), {"a", "b", "c", "d"}, p("dst"));
  QWidget* bottom = ui::find(&main, "bottom");
  ASSERT_TRUE(bottom);
  auto* mirror = ui::find<ui::ExtProgressBar>(bottom, "ABExtProgressBar2");
  QWidget* copyBox = ui::find(bottom, "copy_box");
  ASSERT_TRUE(mirror && copyBox);
  EXPECT_FALSE(mirror->isVisible());
  int step = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!copy.running()) return;
    if (step == 0) {
      ++step;
      click(&copy, "Panel1");                                      // "M" is hidden while running: no effect
      QTest::keyPress(ui::find(&copy, "Panel2"), Qt::Key_Return);  // Enter while running is Background
      QTest::keyRelease(ui::find(&copy, "Panel2"), Qt::Key_Return);
      EXPECT_FALSE(copy.isVisible());
      EXPECT_TRUE(copy.barInBottom());
      // The main window shows its own bar, following the Copy window's; no widget changes windows.
      EXPECT_EQ(copy.overallBar()->parentWidget(), &copy);
      EXPECT_TRUE(mirror->isVisible());
      EXPECT_FALSE(mirror->showText());
      const QRect line = main.commandLine()->geometry();
      EXPECT_EQ(mirror->geometry(), QRect(line.x(), 1, line.width(), 10));
      EXPECT_TRUE(copyBox->isVisible());
      EXPECT_EQ(copyBox->geometry(), mirror->geometry());
      EXPECT_EQ(mirror->maximum(), copy.overallBar()->maximum());
    } else if (step == 1 && copy.overallBar()->position() > 0) {
      ++step;
      // The operation goes on in the background, and the mirror follows it.
      EXPECT_TRUE(copy.running());
      EXPECT_EQ(mirror->position(), copy.overallBar()->position());
      QTest::mouseClick(copyBox, Qt::LeftButton);
      EXPECT_TRUE(copy.isVisible());
      EXPECT_FALSE(copy.barInBottom());
      EXPECT_TRUE(copy.overallBar()->showText());
      EXPECT_EQ(copy.overallBar()->geometry(), QRect(copy.fileBar()->x(), 136, 78, 25));
      EXPECT_FALSE(copyBox->isVisible());
      EXPECT_FALSE(mirror->isVisible());
    }
  });
  timer.start();
  copy.yesClick();
  EXPECT_EQ(step, 2);
  EXPECT_EQ(treeOf(p("dst")), QStringList({"a", "b", "c", "d"}));
  EXPECT_FALSE(copy.isVisible());
  EXPECT_FALSE(copy.barInBottom());
}

TEST_F(CopyWindowTest, StopDuringAManyFileCopyLeavesOnlyWholeFiles) {
  const int n = 300;
  for (int i = 0; i < n; ++i)
    writeBytes(p(QString("src/tree/f%1").arg(i, 3, 10, QChar('0'))), randomBytes(3000 + i, i));
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"tree"}, p("dst"));
  window.setProgressInterval(0);
  int shown = 0;
  QObject::connect(&window, &CopyWindow::progressShown, &window, [&] {
    if (++shown == 20) window.Panel3Click();
  });
  window.yesClick();
  ASSERT_GE(shown, 20);
  const QStringList copied = treeOf(p("dst/tree"));
  EXPECT_LT(copied.size(), n) << "the job saw Stop between files";
  for (const QString& name : copied) EXPECT_EQ(readBytes(p("dst/tree/" + name)), readBytes(p("src/tree/" + name)));
  EXPECT_TRUE(leftoverTemps(p("dst/tree")).isEmpty());
}

// Puts back the dispositions the test process had, so that a later SIGTERM (ctest's timeout) still ends it.
struct SavedTerminationHandler {
  struct sigaction term {};
  SavedTerminationHandler() { sigaction(SIGTERM, nullptr, &term); }
  ~SavedTerminationHandler() { sigaction(SIGTERM, &term, nullptr); }
};

TEST_F(CopyWindowTest, SigtermDuringACopyOverAFileStopsTheJobBeforeTheSettingsAreWritten) {
  SavedTerminationHandler saved;
  writeFile("data/ver.ver", "5");
  std::unique_ptr<RunningProgram> running = startProgram({});
  MainWindow& main = *running->mainWindow;
  main.show();
  closeOnTerminationSignals(&main);
  CopyWindow& copy = *running->program.windows().get<CopyWindow>(9);
  copy.setProgressInterval(0);
  const QByteArray old = "the old target", fresh = randomBytes(30'000'000, 5);
  writeBytes(p("src/big"), fresh);
  writeBytes(p("dst/big"), old);
  QFile::remove(path("data/path.dat"));
  // When the closing sequence begins, the job has ended: the target is whole, old or new.
  QByteArray atClosing;
  bool pathFileBefore = true, jobAtClosing = true;
  QObject::connect(&main, &MainWindow::closingStarted, [&] {
    jobAtClosing = copy.jobWorking();
    atClosing = readBytes(p("dst/big"));
    pathFileBefore = QFileInfo::exists(path("data/path.dat"));
  });
  bool raised = false;
  QObject::connect(&copy, &CopyWindow::progressShown, [&] {
    if (!raised && copy.fileBar()->position() >= 1) raised = ::raise(SIGTERM) == 0;
  });
  ModalAction answer("TForm10", [&](QWidget* w) { click(w, "Panel1"); });  // Overwrite
  copy.requestCopy(p("src"), {"big"}, p("dst"));
  copy.yesClick();
  ASSERT_TRUE(raised);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, 3000));
  EXPECT_FALSE(jobAtClosing) << "the closing sequence ran underneath the copy";
  EXPECT_TRUE(atClosing == old || atClosing == fresh) << atClosing.size();
  EXPECT_FALSE(pathFileBefore);
  EXPECT_TRUE(QFileInfo::exists(path("data/path.dat")));  // the closing sequence wrote the settings
  const QByteArray after = readBytes(p("dst/big"));
  EXPECT_TRUE(after == old || after == fresh) << after.size();
  EXPECT_TRUE(leftoverTemps(p("dst")).isEmpty());
}

TEST_F(CopyWindowTest, BackgroundNeedsAMainWindowToShowTheProgress) {
  for (const char* n : {"a", "b"}) writeBytes(p(QString("src/") + n), randomBytes(2'000'000, 4));
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"a", "b"}, p("dst"));
  bool tried = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!window.running() || tried) return;
    tried = true;
    window.Panel2Click();
    EXPECT_FALSE(window.barInBottom());
    EXPECT_TRUE(window.isVisible());
  });
  timer.start();
  window.yesClick();
  EXPECT_TRUE(tried);
}

TEST_F(CopyWindowTest, TheEndBeepsWhenTheProgramIsNotTheActiveOne) {
  writeBytes(p("src/a"), "a");
  QDir().mkpath(p("dst"));
  window.requestCopy(p("src"), {"a"}, p("dst"));
  // As in the background with no window of ours in front.
  window.hide();
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(nullptr);
  window.yesClick();
  EXPECT_EQ(readBytes(p("dst/a")), "a");
  EXPECT_EQ(sound_.beeps, 1);
}

TEST(ExtProgressBarTest, SixtyFourBitRangeClampsAndShowsPercent) {
  ui::ExtProgressBar bar("bar");
  bar.setMaximum(5'000'000'000ull);
  bar.setPosition(2'500'000'000ull);
  EXPECT_EQ(bar.text(), "50%");
  bar.setPosition(9'000'000'000ull);
  EXPECT_EQ(bar.position(), 5'000'000'000ull);
  bar.setMaximum(10);
  EXPECT_EQ(bar.position(), 10u);
  bar.setMinimum(4);
  bar.setPosition(1);
  EXPECT_EQ(bar.position(), 4u);
  bar.setPosition(7);
  EXPECT_DOUBLE_EQ(bar.percentDone(), 50.0);
  bar.setPosition(6);
  EXPECT_EQ(bar.text(), "33%");  // truncated
  bar.setMaximum(4);
  EXPECT_EQ(bar.text(), "100%");
  bar.setTextTemplate("done $p of 100");
  EXPECT_EQ(bar.text(), "done 100 of 100");
}

class CreateDirWindowTest : public ::testing::Test {
 protected:
  SetupRecord setup{};
  CreateDirWindow window{setup};
  QTemporaryDir dir_;
  QStringList reports;
  void SetUp() override {
    window.setErrorReporter([this](const QString&, const QString& t) { reports << t; });
  }
};

TEST_F(CreateDirWindowTest, CreatesTheFolderOrReportsAndStaysOpen) {
  QDir(dir_.path()).mkdir("exists");
  bool stayedOpen = false;
  ModalAction answer("TForm18", [&](QWidget* w) {
    auto* edit = ui::find<QLineEdit>(w, "Edit1");
    EXPECT_TRUE(edit->text().isEmpty());
    edit->setText("exists");
    click(w, "yes");
    stayedOpen = w->isVisible();
    edit->setText("fresh");
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyRelease(edit, Qt::Key_Return);
  });
  window.edit()->setText("left over");
  EXPECT_EQ(window.showFor(dir_.path()), 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(reports, QStringList({"Cannot create directory."}));
  EXPECT_TRUE(QFileInfo(dir_.path() + "/fresh").isDir());
}

TEST_F(CreateDirWindowTest, PresetNameIsKeptAndAnEmptyBaseTakesTheTextAlone) {
  ModalAction presetAnswer("TForm18", [&](QWidget* w) {
    EXPECT_EQ(ui::find<QLineEdit>(w, "Edit1")->text(), dir_.path() + "/md");
    EXPECT_TRUE(window.preset());
    click(w, "yes");
  });
  EXPECT_EQ(window.showPreset("", dir_.path() + "/md"), 1);
  EXPECT_FALSE(window.preset());
  EXPECT_TRUE(QFileInfo(dir_.path() + "/md").isDir());
  ModalAction escape("TForm18", [&](QWidget* w) {
    QTest::keyPress(w, Qt::Key_Escape);
    QTest::keyRelease(w, Qt::Key_Escape);
  });
  EXPECT_EQ(window.showFor(dir_.path()), 0);
}

}  // namespace
}  // namespace tulm
