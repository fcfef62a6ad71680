#include "panels/command_line.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace tulm {
namespace {

struct RecordingActions : CommandActions {
  QStringList calls;
  bool shown = true;
  bool windowShown() const override { return shown; }
  void changeDrive(const QString& d) override { calls << "drive " + d; }
  void openAddress(const QString& a) override { calls << "address " + a; }
  void goToDriveRoot() override { calls << "root"; }
  void goToParent() override { calls << "parent"; }
  void enterFolder(const QString& n) override { calls << "cd " + n; }
  void removeEntry(const QString& n) override { calls << "rm " + n; }
  void makeFolder(const QString& n) override { calls << "md " + n; }
  void openOrRun(const QString& t) override { calls << "open " + t; }
  void focusActivePanel() override { calls << "panel"; }
};

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(800, 200);
    bottom = new QWidget(&host);
    bottom->setGeometry(4, 150, 790, 35);
    comand = new QComboBox(bottom);
    comand->setEditable(true);
    comand->setGeometry(300, 12, 480, 21);
    label = new QLabel(bottom);
    menubox = new QListWidget(&host);
    line = std::make_unique<CommandLine>(comand, label, menubox, bottom, actions);
    line->setProgramCommand("e.ver", [this] { ++verRuns; });
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    comand->setFocus();
  }
  void type(const QString& text) {
    comand->setEditText(text);
    QTest::keyRelease(comand->lineEdit(), Qt::Key_Period);
  }
  void enter() {
    QTest::keyPress(comand->lineEdit(), Qt::Key_Return);
    QTest::keyRelease(comand->lineEdit(), Qt::Key_Return);
  }

  QWidget host;
  QWidget* bottom;
  QComboBox* comand;
  QLabel* label;
  QListWidget* menubox;
  RecordingActions actions;
  std::unique_ptr<CommandLine> line;
  int verRuns = 0;
};

TEST_F(CommandLineTest, EveryCommandLeavesAnEmptyLineAndItsHistory) {
  struct Case {
    const char* text;
    const char* call;
  };
  const Case cases[] = {{"www.example.org", "address www.example.org"},
                        {"E.VER", "open E.VER"},
                        {"CD..", "parent"},
                        {"cd...", "root"},
                        {"CD sub", "cd sub"},
                        {"RM a.txt", "rm a.txt"},
                        {"MD new", "md new"},
                        {"d:", "drive d:"},
                        {"www.example.org", "address www.example.org"}};
  for (const Case& c : cases) {
    comand->setEditText(c.text);
    enter();
    EXPECT_EQ(actions.calls.last(), c.call) << c.text;
    EXPECT_TRUE(comand->currentText().isEmpty()) << c.text;
  }
  EXPECT_EQ(comand->count(), int(std::size(cases)));  // duplicates kept
  EXPECT_EQ(comand->itemText(0), "www.example.org");
  EXPECT_EQ(comand->itemText(8), "www.example.org");
}

TEST_F(CommandLineTest, DriveCommandWaitsUntilTheWindowIsShown) {
  actions.shown = false;
  comand->setEditText("d:");
  enter();
  EXPECT_TRUE(actions.calls.isEmpty());
}

TEST_F(CommandLineTest, PickListCompletesWithSpaceAndRunsWithEnter) {
  type("e.");
  ASSERT_TRUE(menubox->isVisible());
  EXPECT_TRUE(menubox->hasFocus());
  EXPECT_LT(menubox->geometry().bottom(), bottom->y() + comand->y() + comand->height());
  menubox->setCurrentRow(int(pickListCommands().indexOf("ver")));
  QTest::keyRelease(menubox, Qt::Key_Space);
  EXPECT_FALSE(menubox->isVisible());
  EXPECT_EQ(comand->currentText(), "e.ver");
  EXPECT_EQ(verRuns, 0);

  type("e.");
  menubox->setCurrentRow(int(pickListCommands().indexOf("ver")));
  QTest::keyRelease(menubox, Qt::Key_Return);
  EXPECT_EQ(verRuns, 1);
  EXPECT_TRUE(comand->currentText().isEmpty());

  type("e.");
  QTest::keyRelease(menubox, Qt::Key_Escape);
  EXPECT_FALSE(menubox->isVisible());
  EXPECT_TRUE(comand->hasFocus());
}

TEST_F(CommandLineTest, UpInAnEmptyLineGoesBackToThePanelAndEscapeEmptiesIt) {
  QTest::keyPress(comand->lineEdit(), Qt::Key_Up);
  QTest::keyRelease(comand->lineEdit(), Qt::Key_Up);
  EXPECT_EQ(actions.calls, QStringList{"panel"});
  comand->setEditText("something");
  QTest::keyRelease(comand->lineEdit(), Qt::Key_Escape);
  EXPECT_TRUE(comand->currentText().isEmpty());
  EXPECT_EQ(actions.calls.size(), 1);
}

TEST_F(CommandLineTest, LabelShowsTheFolderAndInsertsItOnDoubleClick) {
  line->showFolder("/home/ann");
  EXPECT_EQ(label->text(), "/home/ann");
  EXPECT_EQ(label->toolTip(), "/home/ann");
  EXPECT_EQ(label->geometry().right(), comand->x() - 6);
  comand->setEditText("ls ");
  comand->lineEdit()->setCursorPosition(3);
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_EQ(comand->currentText(), "ls /home/ann");
}

TEST_F(CommandLineTest, TypingKeysStartTheLineWithTheirCharacter) {
  line->startWith("n");
  EXPECT_EQ(comand->currentText(), "n");
  EXPECT_EQ(comand->lineEdit()->cursorPosition(), 1);
}

}  // namespace
}  // namespace tulm
