// The text windows in the whole program: saving with its question, Save As and the window's hint, the
// scroll-bar modes of main and pinned windows, find, replace, the byte views and printing.
#include "text/text_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "core/bridge_library.h"
#include "fake_shell.h"
#include "modal.h"
#include "program_folder_fixture.h"
#include "shell/main_window.h"
#include "text/search_dialog.h"
#include "text/text_printing.h"
#include "ui/controls.h"
#include "ui/message_window.h"
#include "ui/picture.h"
#include "ui/print_support.h"
#include "viewers/text_file_codec.h"
#include "viewers/viewer_engine.h"

namespace tulm {
namespace {

class TextWindowsTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    writeFile("data/ver.ver", "5");
    writeFile("data/ttype.dat", "TXT\r\nLOG\r\n");
    running = startProgram({});
    w = running->mainWindow.get();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    engine = running->viewer->engine.get();
    text = running->program.find<TextWindows>();
    ASSERT_TRUE(engine && text);
  }
  void TearDown() override {
    running.reset();
    ProgramFolderTest::TearDown();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    writeFile("files/" + name, bytes);
    return path("files/" + name);
  }
  QPlainTextEdit* open(const QString& p) {
    engine->open(p, "1", "Text", {}, ForceKind::None, true);
    return text->shownMemo();
  }
  void click(const char* button) {
    QTest::mouseClick(engine->textToolbarStrip()->findChild<QWidget*>(button), Qt::LeftButton);
  }
  // Answers the Save question: yes or no, with the check box ticked or not.
  std::unique_ptr<test::ModalAction> answer(bool yes, bool tick) {
    return std::make_unique<test::ModalAction>("TForm2", [yes, tick](QWidget* window) {
      auto* m = static_cast<MessageWindow*>(window);
      m->check()->setChecked(tick);
      yes ? m->yesClick() : m->noClick();
    });
  }
  // Types a name into the Save As dialog and accepts it.
  std::unique_ptr<test::ModalAction> chooseFile(const QString& p) {
    return std::make_unique<test::ModalAction>("TOpenDILPicDialog", [p](QWidget* window) {
      auto* dialog = static_cast<QFileDialog*>(window);
      dialog->selectFile(p);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps accept() protected
    });
  }
  // Selects pinned window `position` as the user does: the mouse over its button, then a click.
  void selectPinned(int position) {
    ui::Picture* b = engine->windowButton(position);
    QTest::mouseMove(b, QPoint(10, 10));
    engine->windowButtonMouseMove(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
  }
  SetupRecord& setup() { return running->program.setup(); }

  std::unique_ptr<RunningProgram> running;
  MainWindow* w = nullptr;
  ViewerEngine* engine = nullptr;
  TextWindows* text = nullptr;
};

TEST_F(TextWindowsTest, SaveAsksFirstAndTheCheckBoxStopsTheQuestion) {
  const QString p = file("a.txt", "one\r\ntwo\r\n");
  QPlainTextEdit* memo = open(p);
  ASSERT_TRUE(memo);
  memo->moveCursor(QTextCursor::End);
  memo->insertPlainText("three");
  {
    auto action = answer(false, false);
    click("tbi05");
  }
  EXPECT_EQ(readFile("files/a.txt"), "one\r\ntwo\r\n");  // No: nothing written
  EXPECT_EQ(setup().text_save_no_prompt, 0);
  {
    auto action = answer(false, true);
    click("tbi05");
  }
  EXPECT_EQ(readFile("files/a.txt"), "one\r\ntwo\r\n");  // No with the box ticked: not now, but never ask again
  EXPECT_EQ(setup().text_save_no_prompt, 1);
  click("tbi05");                                             // no question now
  EXPECT_EQ(readFile("files/a.txt"), "one\r\ntwo\r\nthree");  // its own CR LF line ends kept
}

// Save never puts what is shown in place of a file it does not show whole, and says why.
TEST_F(TextWindowsTest, SaveRefusesAShownTextThatIsNotTheFileItself) {
  QByteArray longText;
  while (longText.size() <= kTextPreviewLimit) longText += QByteArray(99, 'x') + '\n';
  const struct {
    const char* name;
    QByteArray bytes;
    const char* why;
  } cases[] = {
      {"zeros.txt", QByteArray("a\0b\n", 4), "Its zero bytes are shown as dots: use Save As"},
      {"long.log", longText, "Only the start is shown: use Save As"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open(file(c.name, c.bytes)));
    QString shown;
    {
      test::ModalAction action("TForm2", [&shown](QWidget* window) {
        auto* m = static_cast<MessageWindow*>(window);
        shown = m->mes()->text();
        m->noClick();
      });
      click("tbi05");
    }
    EXPECT_EQ(shown, c.why);
    EXPECT_EQ(readFile("files/" + QString(c.name)), c.bytes);
  }
}

TEST_F(TextWindowsTest, SaveWithTheQuestionAnsweredYes) {
  const QString p = file("b.log", "x\ny");
  QPlainTextEdit* memo = open(p);
  ASSERT_TRUE(memo);
  memo->selectAll();
  memo->insertPlainText("p\nq");
  {
    auto action = answer(true, false);
    click("tbi05");
  }
  EXPECT_EQ(readFile("files/b.log"), "p\nq");  // LF file stays LF
  EXPECT_EQ(setup().text_save_no_prompt, 0);
}

TEST_F(TextWindowsTest, SaveOnAClipboardTextAsksForANameAndSaveAsNamesTheType) {
  QApplication::clipboard()->setText("from the clipboard");
  QPlainTextEdit* memo = open("*.txt");
  ASSERT_TRUE(memo);
  setup().text_save_no_prompt = 1;  // even so, a text without a file asks for a name
  const QString target = path("saved.txt");
  {
    auto action = chooseFile(target);
    click("tbi05");
  }
  EXPECT_EQ(readFile("saved.txt"), "from the clipboard");
  EXPECT_EQ(memo->toolTip(), target);
  EXPECT_EQ(engine->mainButtonHint(), "saved.txt\nType: Text\nSize: 0 KB");

  // A pinned window's Save As describes it as a clipboard file, on its window button.
  engine->new_window1Click();
  ASSERT_EQ(engine->windowCount(), 1);
  selectPinned(0);
  ASSERT_FALSE(engine->viewingMain());
  QPlainTextEdit* pinned = text->shownMemo();
  ASSERT_TRUE(pinned && pinned != memo);
  {
    auto action = chooseFile(path("pinned.txt"));
    QWidget* save = engine->textToolbarStrip()->findChild<QWidget*>("tbi05");
    emit save->customContextMenuRequested({});  // the right click
  }
  EXPECT_EQ(engine->documents().at(0).hint, "pinned.txt\nType: Clipboard File\nSize: 0 KB");
  EXPECT_EQ(engine->windowButton(0)->toolTip(), engine->documents().at(0).hint);
}

TEST_F(TextWindowsTest, ScrollModeOfThePinnedWindowIsNotTheNextTextsMode) {
  QPlainTextEdit* memo = open(file("c.txt", "c"));
  ASSERT_TRUE(memo);
  // The first text after start has only a vertical scroll bar.
  EXPECT_EQ(ui::helpContext(memo), 2);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  click("tbi01");
  EXPECT_EQ(ui::helpContext(memo), 0);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(engine->textScrollMode, 0);

  engine->new_window1Click();
  selectPinned(0);
  QPlainTextEdit* pinned = text->shownMemo();
  ASSERT_TRUE(pinned && pinned != memo);
  click("tbi04");
  EXPECT_EQ(ui::helpContext(pinned), 3);
  EXPECT_EQ(pinned->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(engine->textScrollMode, 0) << "a pinned window's mode is its own";
  EXPECT_EQ(ui::helpContext(memo), 0);
}

// The mode buttons raise their bevel under the mouse unless pressed; moving onto another button, or the
// hover timer, lowers it again.
TEST_F(TextWindowsTest, ModeButtonsRiseUnderTheMouseUnlessPressed) {
  ASSERT_TRUE(open(file("h.txt", "h")));
  auto button = [&](const char* name) { return engine->textToolbarStrip()->findChild<ui::Picture*>(name); };
  auto hover = [&](const char* name) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button(name)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button(name), &move);
  };
  auto raised = [&](const char* name) {
    return button(name)->frameShape() == QFrame::Panel && button(name)->frameShadow() == QFrame::Raised;
  };
  hover("tbi01");
  EXPECT_TRUE(raised("tbi01"));
  hover("tbi03");  // the pressed mode of the first text
  EXPECT_FALSE(raised("tbi03"));
  EXPECT_FALSE(raised("tbi01"));
  hover("tbi02");
  EXPECT_TRUE(raised("tbi02"));
  click("tbi02");  // pressed now
  EXPECT_FALSE(raised("tbi02"));
  hover("tbi04");
  EXPECT_TRUE(raised("tbi04"));
  hover("tbi06");  // an action button: the mode button comes down
  EXPECT_FALSE(raised("tbi04"));
  hover("tbi04");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !raised("tbi04"); }, 2000)) << "the hover timer lowers it";
}

// The hidden "Esc" entry of the text menu leaves the full-screen view, as Esc in a memo does.
TEST_F(TextWindowsTest, EscInTheMemoLeavesFullScreen) {
  QPlainTextEdit* memo = open(file("f.txt", "full"));
  ASSERT_TRUE(memo);
  QAction* esc = ui::find<QAction>(text->textMenu(), "Esc1");
  ASSERT_TRUE(esc);
  EXPECT_FALSE(esc->isVisible());
  EXPECT_EQ(esc->shortcut(), QKeySequence(Qt::Key_Escape));
  QAction* fullScreen = ui::find<QAction>(engine->previewMenu(), "Fullscreen1");
  fullScreen->trigger();
  ASSERT_TRUE(engine->fullScreenOn());
  esc->trigger();
  EXPECT_FALSE(engine->fullScreenOn());
  esc->trigger();  // outside full screen it does nothing
  EXPECT_FALSE(engine->fullScreenOn());
  fullScreen->trigger();
  ASSERT_TRUE(engine->fullScreenOn());
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Escape);
  EXPECT_FALSE(engine->fullScreenOn());
  EXPECT_EQ(memo->toPlainText(), "full");
}

TEST_F(TextWindowsTest, FindAndReplaceThroughTheDialogs) {
  QPlainTextEdit* memo = open(file("d.txt", "cat dog cat dog cat"));
  ASSERT_TRUE(memo);
  // The selection is itself a match: Find Next finds the next one.
  QTextCursor c = memo->textCursor();
  c.setPosition(0);
  c.setPosition(3, QTextCursor::KeepAnchor);
  memo->setTextCursor(c);
  click("tbi06");
  SearchDialog* find = text->findDialog();
  ASSERT_TRUE(find->isVisible());
  EXPECT_EQ(find->findChild<QLineEdit*>("find_text")->text(), "cat");
  QTest::mouseClick(find->findChild<QPushButton*>("find_next"), Qt::LeftButton);
  EXPECT_EQ(memo->textCursor().selectionStart(), 8);
  EXPECT_EQ(memo->textCursor().selectedText(), "cat");
  find->hide();

  // Replace All from the caret, with a replacement holding the find text.
  c.setPosition(4);
  memo->setTextCursor(c);
  click("tbi07");
  SearchDialog* replace = text->replaceDialog();
  replace->findChild<QLineEdit*>("find_text")->setText("cat");
  replace->findChild<QLineEdit*>("replace_text")->setText("catcat");
  QTest::mouseClick(replace->findChild<QPushButton*>("replace_all"), Qt::LeftButton);
  EXPECT_EQ(memo->toPlainText(), "cat dog catcat dog catcat");
  EXPECT_EQ(memo->textCursor().position(), 0);
  EXPECT_FALSE(memo->textCursor().hasSelection());
  // Nothing more to find: the caret goes to the start.
  replace->findChild<QLineEdit*>("find_text")->setText("bird");
  QTest::mouseClick(replace->findChild<QPushButton*>("find_next"), Qt::LeftButton);
  EXPECT_EQ(memo->textCursor().position(), 0);
}

TEST_F(TextWindowsTest, ByteViewsAndTheMenusEnablingRules) {
  QPlainTextEdit* memo = open(file("e.txt", "\r\n"));
  ASSERT_TRUE(memo);
  text->showBytes(ByteView::NumericMode);
  EXPECT_EQ(memo->toPlainText(), "1310");
  text->showBytes(ByteView::NumericSpecial);
  EXPECT_EQ(memo->toPlainText(), "13 10 ");
  EXPECT_EQ(readFile("files/e.txt"), "\r\n");  // the file itself is not changed

  QMenu* menu = text->textMenu();
  memo->moveCursor(QTextCursor::End);
  emit menu->aboutToShow();
  EXPECT_FALSE(ui::find<QAction>(menu, "Copy2")->isEnabled());
  EXPECT_TRUE(ui::find<QAction>(menu, "Binarry1")->isEnabled());
  memo->selectAll();
  emit menu->aboutToShow();
  EXPECT_TRUE(ui::find<QAction>(menu, "Copy2")->isEnabled());

  QApplication::clipboard()->setText("clip");
  QPlainTextEdit* clip = open("*.txt");
  emit menu->aboutToShow();
  EXPECT_FALSE(ui::find<QAction>(menu, "Binarry1")->isEnabled()) << "a clipboard text has no file";
  text->showBytes(ByteView::NumericMode);
  EXPECT_EQ(clip->toPlainText(), "clip");
}

TEST_F(TextWindowsTest, OutlookEmailEncodesTheBody) {
  test::ScopedRecordingShell shell;
  QPlainTextEdit* memo = open(file("f.txt", "a&b#c?d"));
  ASSERT_TRUE(memo);
  text->sendToMailProgram();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].target, "mailto:?subject=%20&body=a%26b%23c%3Fd");
}

TEST(TextPrintingTest, PrintsOneDocumentTitledTulmCommander) {
  QTemporaryDir dir;
  ui::PrintSupport* printing = bridge<ui::PrintSupport>();
  ASSERT_NE(printing, nullptr);
  const std::unique_ptr<ui::PrintTarget> printer = printing->printer(true);
  printer->printToPdf(dir.filePath("out.pdf"));
  ASSERT_TRUE(printText("line one\nline two", QFont("DejaVu Sans", 10), *printer));
  QFile pdf(dir.filePath("out.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(printer->docName(), "Tulm commander");
  // The title is written as UTF-16 in the document's information.
  QByteArray utf16("\xFE\xFF");
  for (QChar ch : QString("Tulm commander")) utf16 += char(ch.unicode() >> 8), utf16 += char(ch.unicode() & 0xFF);
  EXPECT_TRUE(bytes.contains(utf16) || bytes.contains("Tulm commander"));
}

}  // namespace
}  // namespace tulm
