#include "ui/edit_context_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "ui/menu_painters.h"

namespace tulm::ui {
namespace {

class EditContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { QApplication::clipboard()->clear(); }
  void TearDown() override {
    edit_.menu()->hide();
    QApplication::clipboard()->clear();
  }
  // Which items are enabled, as "xcpda" letters (cut, copy, paste, delete, select all) or "-".
  std::string enabled() const {
    std::string s;
    s += edit_.cutAction()->isEnabled() ? 'x' : '-';
    s += edit_.copyAction()->isEnabled() ? 'c' : '-';
    s += edit_.pasteAction()->isEnabled() ? 'p' : '-';
    s += edit_.deleteAction()->isEnabled() ? 'd' : '-';
    s += edit_.selectAllAction()->isEnabled() ? 'a' : '-';
    return s;
  }
  void rightClick(QWidget* w) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &event);
  }

  MainMenuPainter painter_{
      [] { return 10; },
      {[] { return 1u; }, [] { return 2u; }, [] { return 3u; }, [] { return 4u; }, [] { return 5u; }}};
  EditContextMenu edit_{&painter_};
};

TEST_F(EditContextMenuTest, ItemsAreEnabledBySelectionClipboardAndContent) {
  struct Case {
    const char* text;
    bool select, clipboardText, readOnly;
    const char* expected;
  };
  const Case cases[] = {
      {"", false, false, false, "-----"},
      {"hello", false, false, false, "----a"},
      {"hello", true, false, false, "xc-da"},
      {"hello", true, true, false, "xcpda"},
      {"hello", false, true, false, "--p-a"},
      {"hello", true, true, true, "-c--a"},  // read-only: nothing can be cut, pasted or deleted
  };
  for (const Case& c : cases) {
    QLineEdit field(c.text);
    field.setReadOnly(c.readOnly);
    if (c.select) field.setSelection(1, 3);
    if (c.clipboardText)
      QApplication::clipboard()->setText("clip");
    else
      QApplication::clipboard()->clear();
    edit_.prepareFor(&field);
    EXPECT_EQ(enabled(), c.expected) << c.text << " select " << c.select << " clip " << c.clipboardText;
  }
}

TEST_F(EditContextMenuTest, ItemsEditTheFieldAndTheClipboard) {
  QLineEdit field("hello world");
  edit_.install(&field);
  field.setSelection(0, 6);  // "hello "
  edit_.prepareFor(&field);
  edit_.cutAction()->trigger();
  EXPECT_EQ(field.text(), "world");
  EXPECT_EQ(QApplication::clipboard()->text(), "hello ");

  field.setSelection(0, 2);
  edit_.prepareFor(&field);
  edit_.deleteAction()->trigger();
  EXPECT_EQ(field.text(), "rld");
  EXPECT_EQ(QApplication::clipboard()->text(), "hello ");  // Delete leaves the clipboard alone

  field.setCursorPosition(0);
  edit_.pasteAction()->trigger();
  EXPECT_EQ(field.text(), "hello rld");
  edit_.selectAllAction()->trigger();
  EXPECT_EQ(field.selectedText(), "hello rld");
  QApplication::clipboard()->clear();
  edit_.copyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "hello rld");
}

TEST_F(EditContextMenuTest, RightClickOpensTheSharedMenuOnEveryKindOfField) {
  QLineEdit line("line");
  QComboBox combo;
  combo.setEditable(true);
  combo.setEditText("combo");
  QPlainTextEdit plain("plain");
  QTextEdit rich("rich");
  for (QWidget* w : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&combo), static_cast<QWidget*>(&plain),
                     static_cast<QWidget*>(&rich)})
    edit_.install(w);
  struct Case {
    QWidget* receiver;
    QWidget* shown;
  };
  for (Case c : {Case{&line, &line}, Case{combo.lineEdit(), &combo}, Case{plain.viewport(), &plain},
                 Case{rich.viewport(), &rich}}) {
    c.shown->show();
    edit_.menu()->hide();
    rightClick(c.receiver);
    EXPECT_TRUE(edit_.menu()->isVisible()) << c.shown->metaObject()->className();
    EXPECT_TRUE(edit_.selectAllAction()->isEnabled());
    edit_.selectAllAction()->trigger();
    edit_.menu()->hide();
    c.shown->hide();
  }
  EXPECT_EQ(line.selectedText(), "line");
  EXPECT_EQ(combo.lineEdit()->selectedText(), "combo");
  EXPECT_EQ(plain.textCursor().selectedText(), "plain");
  EXPECT_EQ(rich.textCursor().selectedText(), "rich");
  // No other menu came up beside the shared one.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(top) && top != edit_.menu()) {
      EXPECT_FALSE(top->isVisible());
    }
  }
}

TEST_F(EditContextMenuTest, AnEmptyMenuShowsNothing) {
  QLineEdit field("quiet");
  EditContextMenu::installEmpty(&field);
  field.show();
  rightClick(&field);
  // Unhandled, the field's own menu would open (and block the test in its loop).
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(top)) {
      EXPECT_FALSE(top->isVisible());
    }
  }
}

TEST_F(EditContextMenuTest, DrawnWithTheEditItemSize) {
  QMenu* menu = edit_.menu();
  EXPECT_EQ(menu->style(), &painter_);
  EXPECT_EQ(menu->actionGeometry(edit_.selectAllAction()).size(), QSize(112, 26));
}

}  // namespace
}  // namespace tulm::ui
