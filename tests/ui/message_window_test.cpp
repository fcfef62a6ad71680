#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/settings_records.h"
#include "ui/color.h"
#include "ui/controls.h"

namespace tulm {
namespace {

class MessageWindowTest : public ::testing::Test {
 protected:
  // Runs during() while the window is shown modally by ask(); the window must be answered or closed in it.
  int askWith(const QString& question, std::function<void()> during, bool withCheck = false, bool* checked = nullptr) {
    QTimer::singleShot(0, &window_, [this, during] {
      EXPECT_TRUE(window_.isVisible());
      during();
      if (window_.isVisible()) {
        ADD_FAILURE() << "the window was not closed";
        window_.close();
      }
    });
    return window_.ask("Question", question, withCheck, checked);
  }
  std::uint32_t panelColor(QWidget* panel) { return ui::color(panel); }

  SetupRecord setup_ = defaultSetupRecord();
  MessageWindow window_{setup_};
};

TEST_F(MessageWindowTest, ControlsCarryTheirNames) {
  EXPECT_EQ(window_.objectName(), "TForm2");
  for (const char* name : {"text", "mes", "ye", "n", "yes", "no", "check"})
    EXPECT_NE(ui::find(&window_, name), nullptr) << name;
  EXPECT_EQ(window_.check()->text(), "Stop show this dialog");
  EXPECT_EQ(window_.yes()->pixmap().size(), QSize(80, 30));
  EXPECT_EQ(window_.no()->pixmap().size(), QSize(80, 30));
}

TEST_F(MessageWindowTest, AnswersByClickKeyAndCloseBox) {
  struct Case {
    const char* how;
    std::function<void(MessageWindow&)> act;
    int tag;
  };
  const Case cases[] = {
      {"click yes", [](MessageWindow& w) { QTest::mouseClick(w.yes(), Qt::LeftButton); }, MessageWindow::Yes},
      {"click no", [](MessageWindow& w) { QTest::mouseClick(w.no(), Qt::LeftButton); }, MessageWindow::No},
      {"Enter", [](MessageWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, MessageWindow::Yes},
      {"keypad Enter", [](MessageWindow& w) { QTest::keyClick(&w, Qt::Key_Enter); }, MessageWindow::Yes},
      {"Escape", [](MessageWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, MessageWindow::No},
      {"close box", [](MessageWindow& w) { w.close(); }, MessageWindow::Closed},
  };
  for (const Case& c : cases) {
    ui::setTag(window_.yes(), 555);  // ask() starts from 0 whatever an earlier answer left
    EXPECT_EQ(askWith("Delete file?", [&] { c.act(window_); }), c.tag) << c.how;
    EXPECT_EQ(window_.answer(), c.tag) << c.how;
  }
}

TEST_F(MessageWindowTest, KeysAnswerOnReleaseOnly) {
  const int tag = askWith("Overwrite?", [&] {
    QTest::keyRelease(&window_, Qt::Key_Return);  // a release without its press: the key that opened us
    EXPECT_TRUE(window_.isVisible());
    QTest::keyPress(&window_, Qt::Key_Escape);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.answer(), 0);
    QTest::keyRelease(&window_, Qt::Key_Escape);
  });
  EXPECT_EQ(tag, MessageWindow::No);
}

TEST_F(MessageWindowTest, TypedKeysAreSwallowed) {
  bool checked = true;
  const int tag = askWith(
      "Save?",
      [&] {
        QTest::keyClick(window_.check(), Qt::Key_Space);  // would tick the box if it arrived
        QTest::keyClicks(&window_, "yn");
        EXPECT_TRUE(window_.isVisible());
        EXPECT_FALSE(window_.check()->isChecked());
        QTest::keyClick(&window_, Qt::Key_Return);
      },
      true, &checked);
  EXPECT_EQ(tag, MessageWindow::Yes);
  EXPECT_FALSE(checked);
}

TEST_F(MessageWindowTest, CheckBoxShowsUncheckedAndItsStateComesBack) {
  window_.check()->setChecked(true);  // left from an earlier question
  bool checked = false;
  int tag = askWith(
      "Save text?",
      [&] {
        EXPECT_TRUE(window_.check()->isVisible());
        EXPECT_FALSE(window_.check()->isChecked());
        QTest::mouseClick(window_.check(), Qt::LeftButton);
        QTest::mouseClick(window_.no(), Qt::LeftButton);
      },
      true, &checked);
  EXPECT_EQ(tag, MessageWindow::No);
  EXPECT_TRUE(checked);

  tag = askWith("No box here", [&] {
    EXPECT_FALSE(window_.check()->isVisible());
    QTest::mouseClick(window_.yes(), Qt::LeftButton);
  });
  EXPECT_EQ(tag, MessageWindow::Yes);
}

TEST_F(MessageWindowTest, ConfirmKeepsTheStopSettingAndItsAnswerRule) {
  struct Case {
    const char* how;
    bool stopBefore, tick;
    std::function<void(MessageWindow&)> answer;
    bool shown, yes, stopAfter;
  };
  auto yes = [](MessageWindow& w) { QTest::mouseClick(w.yes(), Qt::LeftButton); };
  auto no = [](MessageWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); };
  auto close = [](MessageWindow& w) { w.close(); };
  const Case cases[] = {
      {"stopped before", true, false, yes, false, true, true},
      {"yes", false, false, yes, true, true, false},
      {"no", false, false, no, true, false, false},
      {"closed", false, false, close, true, false, false},
      {"ticked and yes", false, true, yes, true, true, true},
      {"ticked and no", false, true, no, true, false, true},
      {"ticked and closed", false, true, close, true, true, true},
  };
  for (const Case& c : cases) {
    bool shown = false;
    QTimer::singleShot(0, &window_, [&] {
      shown = window_.isVisible();
      if (c.tick) QTest::mouseClick(window_.check(), Qt::LeftButton);
      c.answer(window_);
    });
    bool stop = c.stopBefore;
    EXPECT_EQ(window_.confirm("Save Text?", "File: a.txt", stop), c.yes) << c.how;
    EXPECT_EQ(stop, c.stopAfter) << c.how;
    if (!c.shown) QCoreApplication::processEvents();  // the timer fires outside any window
    EXPECT_EQ(shown, c.shown) << c.how;
  }
}

TEST_F(MessageWindowTest, ASecondQuestionWhileOneIsOpenIsNotShown) {
  int inner = -1;
  const int outer = askWith("First?", [&] {
    inner = window_.ask("Second?", "Second?");
    EXPECT_EQ(window_.text()->text(), "First?");
    QTest::keyClick(&window_, Qt::Key_Return);
  });
  EXPECT_EQ(inner, MessageWindow::Closed);
  EXPECT_EQ(outer, MessageWindow::Yes);
}

TEST_F(MessageWindowTest, WidthGrowsWithTheQuestionButNeverToTheScreenWidth) {
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  struct Case {
    QString question;
    bool grows;
  };
  const Case cases[] = {
      {"Short?", false},
      {QString("File: ") + QString(60, 'x') + "?", true},
      {QString(screenWidth / 4, 'w'), false},  // wider than the screen: the window keeps its design width
  };
  for (const Case& c : cases) {
    askWith(c.question, [&] {
      const int textWidth = window_.text()->width();
      const int w = window_.windowWidth();
      if (c.grows) {
        EXPECT_GT(textWidth + 50, MessageWindow::kDesignWidth);
        EXPECT_EQ(w, textWidth + 50);
      } else {
        EXPECT_EQ(w, MessageWindow::kDesignWidth);
      }
      EXPECT_LT(w, screenWidth);
      EXPECT_EQ(window_.n()->x(), w - 104);  // the No button follows the right edge
      EXPECT_EQ(window_.n()->width(), 80);
      QTest::keyClick(&window_, Qt::Key_Escape);
    });
  }
  // A short question after a long one goes back to the design width.
  askWith("Again?", [&] {
    EXPECT_EQ(window_.windowWidth(), 259);
    EXPECT_EQ(window_.n()->x(), 155);
    window_.close();
  });
}

TEST_F(MessageWindowTest, ButtonsLightUpUnderTheMouse) {
  const std::uint32_t normal = setup_.video_bar_text_color, hover = setup_.video_bar_color;
  ASSERT_NE(normal, hover);
  askWith("Hover?", [&] {
    EXPECT_EQ(panelColor(window_.ye()), normal);
    EXPECT_EQ(panelColor(window_.n()), normal);
    QTest::mouseMove(window_.yes(), QPoint(40, 15));
    EXPECT_EQ(panelColor(window_.ye()), hover);
    EXPECT_EQ(panelColor(window_.n()), normal);
    QTest::mouseMove(window_.no(), QPoint(40, 15));
    EXPECT_EQ(panelColor(window_.ye()), normal);
    EXPECT_EQ(panelColor(window_.n()), hover);
    QTest::mouseMove(&window_, QPoint(5, 5));
    EXPECT_EQ(panelColor(window_.ye()), normal);
    EXPECT_EQ(panelColor(window_.n()), normal);
    QTest::mouseMove(window_.yes(), QPoint(40, 15));
    window_.close();
  });
  // Showing again starts with both buttons normal.
  askWith("Again?", [&] {
    EXPECT_EQ(panelColor(window_.ye()), normal);
    window_.close();
  });
}

TEST_F(MessageWindowTest, CentresOnTheDesktopOrTheGivenWindow) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  askWith("Centre?", [&] {
    EXPECT_LE(std::abs(window_.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window_.frameGeometry().center().y() - screen.center().y()), 1);
    window_.close();
  });

  QWidget main;
  main.setGeometry(20, 30, 600, 400);
  main.show();
  QTimer::singleShot(0, &window_, [&] {
    EXPECT_TRUE(window_.mes()->isVisible());
    for (QWidget* hidden :
         {static_cast<QWidget*>(window_.text()), window_.ye(), window_.n(), static_cast<QWidget*>(window_.check())})
      EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_LE(std::abs(window_.frameGeometry().center().x() - main.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(window_.frameGeometry().center().y() - main.frameGeometry().center().y()), 1);
    EXPECT_EQ(window_.windowTitle(), "Wake up");
    QTest::keyClick(&window_, Qt::Key_Return);
  });
  EXPECT_EQ(window_.notice("Wake up", "Wake up", &main), MessageWindow::Yes);
  // The normal controls are back for the next question.
  askWith("Normal?", [&] {
    EXPECT_FALSE(window_.mes()->isVisible());
    EXPECT_TRUE(window_.text()->isVisible());
    EXPECT_TRUE(window_.ye()->isVisible());
    EXPECT_TRUE(window_.n()->isVisible());
    EXPECT_LE(std::abs(window_.frameGeometry().center().x() - screen.center().x()), 1);
    window_.close();
  });
}

TEST_F(MessageWindowTest, TakesItsColoursFromTheSettings) {
  setup_.check_text_color = 0x123456;
  MessageWindow w(setup_);
  EXPECT_EQ(ui::color(&w), setup_.frame_color);
  EXPECT_EQ(ui::fontColor(w.text()), setup_.drive_size_text_color);
  EXPECT_EQ(ui::fontColor(w.check()), 0x123456u);
  QFont font("Verdana", 11);
  w.applyLook(font, 0x00FF00, 0x0000FF);
  EXPECT_EQ(w.text()->font().family(), font.family());
  EXPECT_EQ(ui::fontColor(w.text()), 0x00FF00u);
  EXPECT_EQ(ui::fontColor(w.check()), 0x123456u);
  EXPECT_TRUE(w.mes()->font().bold());
  EXPECT_EQ(ui::color(&w), 0x0000FFu);
}

}  // namespace
}  // namespace tulm
