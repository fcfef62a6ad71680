#include "ui/dialog_keys.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tulm::ui {
namespace {

struct KeyDialog {
  QDialog dialog;
  QLineEdit* field = new QLineEdit(&dialog);
  int enters = 0, escapes = 0;
  DialogKeys* keys;
  explicit KeyDialog(bool swallowAll)
      : keys(new DialogKeys(
            &dialog, [this] { ++enters; }, [this] { ++escapes; }, swallowAll)) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
  }
};

TEST(DialogKeys, EnterAndEscapeActOnReleaseAndTheirPressesAreSwallowed) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    KeyDialog d(false);
    const bool escape = key == Qt::Key_Escape;
    QTest::keyPress(d.field, key);
    // The press reached neither the dialog's own handling (Escape would close it) nor the counters.
    EXPECT_TRUE(d.dialog.isVisible()) << key;
    EXPECT_EQ(d.enters + d.escapes, 0) << key;
    QTest::keyRelease(d.field, key);
    EXPECT_EQ(d.enters, escape ? 0 : 1) << key;
    EXPECT_EQ(d.escapes, escape ? 1 : 0) << key;
    // Events for the dialog itself count as well.
    QTest::keyClick(&d.dialog, key);
    EXPECT_EQ(d.enters + d.escapes, 2) << key;
  }
}

TEST(DialogKeys, AReleaseWithoutItsPressDoesNothing) {
  KeyDialog d(false);
  QTest::keyRelease(d.field, Qt::Key_Return);  // the Enter that opened the dialog comes up here
  QTest::keyRelease(d.field, Qt::Key_Escape);
  EXPECT_EQ(d.enters + d.escapes, 0);
  // Auto-repeated releases of a held key do not answer either.
  QTest::keyPress(d.field, Qt::Key_Return);
  QTest::keyRelease(d.field, Qt::Key_Return, Qt::NoModifier, -1);
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), /*autorep=*/true);
  QCoreApplication::sendEvent(d.field, &repeat);
  EXPECT_EQ(d.enters, 1);
}

TEST(DialogKeys, TypingReachesControlsUnlessAllKeysAreSwallowed) {
  {
    KeyDialog d(false);
    QTest::keyClicks(d.field, "ab");
    EXPECT_EQ(d.field->text(), "ab");
  }
  {
    KeyDialog d(true);
    QTest::keyClicks(d.field, "ab");
    QTest::keyClick(d.field, Qt::Key_Space);
    EXPECT_EQ(d.field->text(), "");
    QTest::keyClick(d.field, Qt::Key_Escape);
    EXPECT_EQ(d.escapes, 1);
  }
}

TEST(DialogKeys, AMemoLetThroughKeepsItsEnter) {
  KeyDialog d(true);
  auto* memo = new QPlainTextEdit(&d.dialog);
  memo->show();
  d.keys->letThrough(memo);
  QTest::keyClicks(memo, "a");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "b");
  EXPECT_EQ(memo->toPlainText(), "a\nb");
  EXPECT_EQ(d.enters, 0);
  QTest::keyClick(d.field, Qt::Key_Return);  // the rest of the dialog still answers
  EXPECT_EQ(d.enters, 1);
}

TEST(DialogKeys, KeysOfOtherWindowsAndOfAHiddenDialogPassThrough) {
  KeyDialog d(false);
  QLineEdit other;
  other.show();
  QTest::keyClick(&other, Qt::Key_Return);
  EXPECT_EQ(d.enters, 0);
  d.dialog.hide();
  QTest::keyClick(d.field, Qt::Key_Return);
  EXPECT_EQ(d.enters, 0);
  d.dialog.show();
  QTest::keyClick(d.field, Qt::Key_Return);
  EXPECT_EQ(d.enters, 1);
}

}  // namespace
}  // namespace tulm::ui
