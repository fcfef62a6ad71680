// The path bar's label: a long path is cut in the middle, clear of the button over its right end.
#include "ui/elided_label.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tulm::ui {
namespace {

TEST(ElidedLabel, ALongTextIsCutInTheMiddleAndKeepsClearOfTheRightMargin) {
  struct Case {
    QString text;
    bool cut;
  };
  const QString deep = "/home/user/Pictures/2026/holiday in the mountains/raw exports/Ärger über Öfen/final";
  const Case cases[] = {{"/", false}, {"/usr/share", false}, {deep, true}};
  ElidedLabel label;
  label.resize(200, 14);
  label.setIndent(3);
  label.setRightMargin(16);
  label.setAutoFillBackground(true);
  QPalette p = label.palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    label.setText(c.text);
    EXPECT_EQ(label.text(), c.text);  // what the program reads stays whole
    const QString shown = label.shownText();
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), 200 - 3 - 16);
    if (!c.cut) {
      EXPECT_EQ(shown, c.text);
      continue;
    }
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_TRUE(shown.startsWith("/home")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("final")) << shown.toStdString();
    const QImage shot = label.grab().toImage();
    for (int x = 200 - 16; x < 200; ++x)
      for (int y = 0; y < 14; ++y) ASSERT_EQ(shot.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
  }
}

}  // namespace
}  // namespace tulm::ui
