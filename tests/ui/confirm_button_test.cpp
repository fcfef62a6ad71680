// The confirm button shared by the name picker and the account dialog: its lit panel and what confirms.
#include "ui/confirm_button.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include "core/settings_records.h"
#include "ui/controls.h"
#include "ui/picture.h"

namespace tulm::ui {
namespace {

void moveOver(QWidget* w) {
  QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

TEST(ConfirmButton, ItsPanelIsLitOnlyUnderTheMouseAndTheClickAndBothKeysDoWhatTheDialogSays) {
  SetupRecord setup = defaultSetupRecord();
  setup.video_bar_color = 0x0000AA00;
  setup.video_bar_text_color = 0x00000055;
  QDialog dialog;
  int confirmed = 0, escaped = 0;
  auto* button = new ConfirmButton(
      &dialog, setup, {10, 20}, QPixmap(80, 30), [&] { ++confirmed; }, [&] { ++escaped; });
  auto* ye = find<QWidget>(&dialog, "ye");
  ASSERT_TRUE(ye);
  EXPECT_EQ(ye->geometry(), QRect(10, 20, 84, 34));
  EXPECT_EQ(button->picture()->parentWidget(), ye);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(color(ye), setup.video_bar_text_color);

  moveOver(button->picture());
  EXPECT_EQ(color(ye), setup.video_bar_color);
  moveOver(&dialog);  // the free area puts it out
  EXPECT_EQ(color(ye), setup.video_bar_text_color);
  moveOver(button->picture());
  dialog.hide();
  dialog.show();  // showing again puts it out too
  EXPECT_EQ(color(ye), setup.video_bar_text_color);

  QTest::mouseClick(button->picture(), Qt::LeftButton);
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(confirmed, 2);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(escaped, 1);
  EXPECT_TRUE(dialog.isVisible());  // Escape is the dialog's to decide, not a way out of its own
}

}  // namespace
}  // namespace tulm::ui
