#include "ui/menu_painters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <memory>

#include "ui/color.h"
#include "ui/controls.h"

namespace tulm::ui {
namespace {

// Distinct colours (0x00BBGGRR) so every rule shows which one it used.
constexpr std::uint32_t kSelectedBrush = 0x400000;  // dark blue
constexpr std::uint32_t kSelectedText = 0xFFECC6;
constexpr std::uint32_t kMenu = 0xA56E3A;
constexpr std::uint32_t kText = 0x00FFFF;      // yellow
constexpr std::uint32_t kDisabled = 0x0000FF;  // red

int gFontSize = 10;

MainMenuColors mainColors() {
  return {[] { return kSelectedBrush; }, [] { return kSelectedText; }, [] { return kMenu; }, [] { return kText; },
          [] { return kDisabled; }};
}

int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Whether area holds a pixel closer to ink than to the background: some text was drawn there in ink.
bool hasInk(const QImage& img, const QRect& area, std::uint32_t ink, std::uint32_t background) {
  const QColor i = toQColor(ink), b = toQColor(background);
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (distance(c, i) * 2 < distance(c, b)) return true;
    }
  return false;
}

QColor at(const QImage& img, QPoint p) { return img.pixelColor(p); }

class MenuPaintersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFontSize = 10;
    painter_ = std::make_unique<MainMenuPainter>([] { return gFontSize; }, mainColors());
    menu_ = std::make_unique<QMenu>();
    exit_ = add("E&xit", 556);
    options_ = add("Options", 557);
    clipboard_ = add("Open Clipboard", 563);
    clipboard_->setEnabled(false);
    separator_ = menu_->addSeparator();
    about_ = add("About", 570);
    paintMenuWith(menu_.get(), painter_.get());
  }
  void TearDown() override {
    menu_.reset();
    painter_.reset();
  }
  QAction* add(const QString& caption, int tagValue) {
    QAction* a = menu_->addAction(caption);
    setTag(a, tagValue);
    return a;
  }
  QImage shown() {
    menu_->popup(QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_.get()));
    menu_->setActiveAction(exit_);
    return menu_->grab().toImage();
  }

  std::unique_ptr<MainMenuPainter> painter_;
  std::unique_ptr<QMenu> menu_;
  QAction *exit_, *options_, *clipboard_, *separator_, *about_;
};

TEST_F(MenuPaintersTest, ItemSizesComeFromTheKindsAtTheMenuFontSize) {
  EXPECT_EQ(menu_->actionGeometry(options_).size(), QSize(187, 30));
  EXPECT_EQ(menu_->actionGeometry(separator_).size(), QSize(187, 3));

  // A menu is as wide as its widest item; narrow items keep their own height.
  QMenu tray;
  setMenuItemKind(&tray, MenuItemKind::Tray);
  QAction* activate = tray.addAction("Activate");
  QAction* entry = tray.addAction("a-much-longer-entry.mp3");  // 23 characters
  setMenuItemKind(entry, MenuItemKind::ListEntry);
  setHelpContext(entry, 999);
  paintMenuWith(&tray, painter_.get());
  EXPECT_EQ(tray.actionGeometry(activate).size(), QSize(184, 25));  // 0.8 x 10 x 23 = 184 > 100
  EXPECT_EQ(tray.actionGeometry(entry).height(), 25);

  gFontSize = 20;  // sizes follow the setting as it is when the menus lay out again
  painter_->relayout();
  EXPECT_EQ(menu_->actionGeometry(options_).size(), QSize(375, 55));
  EXPECT_EQ(tray.actionGeometry(entry).size(), QSize(368, 50));  // 0.8 x 20 x 23
}

// The table's widths are the least: a caption and its key text in our fonts never overlap or get cut.
TEST_F(MenuPaintersTest, ItemsWidenSoThatCaptionAndKeyTextNeverOverlap) {
  for (int size : {8, 10, 14}) {
    SCOPED_TRACE(size);
    gFontSize = size;
    QMenu menu;
    QAction* programs = menu.addAction("Program Manager");
    setTag(programs, 564);  // "Ctrl+F8"
    QAction* longer = menu.addAction("A caption longer than any table foresaw");
    setTag(longer, 557);
    paintMenuWith(&menu, painter_.get());
    QFont font("Tahoma");
    font.setPointSize(size);
    const QFontMetrics m(font);
    EXPECT_GE(menu.actionGeometry(programs).width(),
              8 + m.horizontalAdvance("Program Manager") + 8 + m.horizontalAdvance("Ctrl+F8") + 5);
    EXPECT_GE(menu.actionGeometry(longer).width(), 8 + m.horizontalAdvance(longer->text()) + 5);
    EXPECT_GE(menu.actionGeometry(programs).width(), menuItemSize(MenuItemKind::MainMenu, size).width());
  }
}

TEST_F(MenuPaintersTest, PaintsSelectedNormalDisabledAndSeparatorItems) {
  const QImage img = shown();
  const QRect exitRect = menu_->actionGeometry(exit_);
  const QRect optionsRect = menu_->actionGeometry(options_);
  const QRect clipRect = menu_->actionGeometry(clipboard_);
  const QRect sepRect = menu_->actionGeometry(separator_);

  // Selected: filled with the selected brush, framed and written in the selected text colour.
  EXPECT_EQ(at(img, exitRect.topLeft() + QPoint(3, 2)), toQColor(kSelectedBrush));
  EXPECT_EQ(at(img, exitRect.topLeft()), toQColor(kSelectedText));
  EXPECT_TRUE(hasInk(img, QRect(exitRect.left() + 8, exitRect.top() + 4, 40, 18), kSelectedText, kSelectedBrush));

  // Normal: the menu colour for fill and frame, text in the text colour.
  EXPECT_EQ(at(img, optionsRect.topLeft() + QPoint(3, 2)), toQColor(kMenu));
  EXPECT_EQ(at(img, optionsRect.topLeft()), toQColor(kMenu));
  EXPECT_TRUE(hasInk(img, QRect(optionsRect.left() + 8, optionsRect.top() + 4, 50, 18), kText, kMenu));

  // Disabled: written in the disabled colour, even while the text colour is elsewhere.
  EXPECT_TRUE(hasInk(img, QRect(clipRect.left() + 8, clipRect.top() + 4, 80, 18), kDisabled, kMenu));
  EXPECT_FALSE(hasInk(img, QRect(clipRect.left() + 8, clipRect.top() + 4, 80, 18), kText, kMenu));

  // Separator: a frame in the text colour, the thin line.
  EXPECT_EQ(at(img, QPoint(sepRect.center().x(), sepRect.top())), toQColor(kText));
  EXPECT_EQ(at(img, QPoint(sepRect.center().x(), sepRect.top() + 1)), toQColor(kMenu));
}

TEST_F(MenuPaintersTest, KeyTextsStandAtTheRightEdgeByTag) {
  const QImage img = shown();
  auto keyArea = [](const QRect& r) { return QRect(r.right() - 50, r.top() + 4, 45, r.height() - 6); };
  auto pastKey = [](const QRect& r) { return QRect(r.right() - 3, r.top() + 1, 3, r.height() - 2); };
  const QRect optionsRect = menu_->actionGeometry(options_);
  EXPECT_TRUE(hasInk(img, keyArea(optionsRect), kText, kMenu));   // "F10"
  EXPECT_FALSE(hasInk(img, pastKey(optionsRect), kText, kMenu));  // 5 pixels kept free at the edge
  EXPECT_TRUE(hasInk(img, keyArea(menu_->actionGeometry(exit_)), kSelectedText, kSelectedBrush));  // "Alt+F4"
  EXPECT_FALSE(hasInk(img, keyArea(menu_->actionGeometry(about_)), kText, kMenu));                 // tag without a key

  EXPECT_EQ(MainMenuPainter::keyText(556), "Alt+F4");
  EXPECT_EQ(MainMenuPainter::keyText(563), "Ctrl+F7");
  EXPECT_EQ(MainMenuPainter::keyText(566), "Ctrl+F10");
  EXPECT_EQ(ViewerMenuPainter::keyText(1), "Ctrl+A");
  EXPECT_EQ(ViewerMenuPainter::keyText(14), "Ctrl+O");
  EXPECT_EQ(ViewerMenuPainter::keyText(6), "");
}

TEST_F(MenuPaintersTest, HelpContext999SuppressesTheKeyAndTheSeparatorFrame) {
  MenuItem entry;
  entry.caption = "song.mp3";
  entry.tag = 556;
  entry.helpContext = 999;
  EXPECT_EQ(painter_->look(entry).keyText, "");
  entry.tag = 0;  // the first play-list entry has tag 0 but is no separator
  EXPECT_EQ(painter_->look(entry).pen, toQColor(kMenu));
  entry.helpContext = 0;
  EXPECT_EQ(painter_->look(entry).pen, toQColor(kText));
}

TEST_F(MenuPaintersTest, DefaultAndMarkedItemsAreBoldAndTheFirstAmpersandGoes) {
  const QImage before = shown();
  menu_->setDefaultAction(options_);
  setMenuItemBold(about_, true);
  const QImage after = menu_->grab().toImage();
  for (QAction* a : {options_, about_}) {
    const QRect r = menu_->actionGeometry(a);
    EXPECT_NE(before.copy(r), after.copy(r)) << a->text().toStdString();
  }
  const QRect clipRect = menu_->actionGeometry(clipboard_);
  EXPECT_EQ(before.copy(clipRect), after.copy(clipRect));

  // "E&xit" is drawn as the item "Exit" would be.
  const QRect exitRect = menu_->actionGeometry(exit_);
  QImage expected(exitRect.size(), after.format());
  MenuItem item;
  item.caption = "Exit";
  item.tag = 556;
  item.selected = true;
  {
    QPainter p(&expected);
    painter_->paintItem(&p, expected.rect(), item);
  }
  EXPECT_EQ(after.copy(exitRect), expected);
}

TEST_F(MenuPaintersTest, SubMenusTakeThePainterAndLeaveItWhenItGoes) {
  QMenu* early = menu_->addMenu("Communication");
  QMenu* late = new QMenu("Update", menu_.get());
  menu_->addMenu(late);
  EXPECT_EQ(early->style(), painter_.get());
  EXPECT_EQ(late->style(), painter_.get());
  painter_.reset();
  EXPECT_NE(menu_->style(), nullptr);
  EXPECT_NE(late->style(), nullptr);
  menu_->grab();  // still paints with the application style
}

TEST(ViewerMenuPainters, ColourRulesFollowTheViewer) {
  constexpr std::uint32_t C = 0x0000FF, V = 0x00FF00, H = 0xFF0000;
  bool viewingMain = true;
  ViewerMenuColors colors{[] { return C; }, [] { return V; }, [] { return H; }, [&] { return viewingMain; }};
  ViewerMenuPainter viewer([] { return 8; }, colors);
  PreviewMenuPainter preview([] { return 8; }, colors);
  const QColor c = toQColor(C), v = toQColor(V), h = toQColor(H);

  struct Case {
    bool viewingMain, selected, enabled, separator;
    int tag;
    QColor brush, pen, text;     // viewer painter
    QColor pBrush, pPen, pText;  // preview painter
  };
  const Case cases[] = {
      // viewing the main window
      {true, true, true, false, 3, h, c, c, h, v, c},
      {true, false, true, false, 3, v, v, c, v, h, c},
      {true, false, false, false, 3, v, v, h, v, h, c},
      {true, true, false, false, 3, v, v, h, h, v, c},  // selected but disabled: drawn as unselected
      {true, false, true, true, 0, v, h, c, v, h, c},
      {true, true, true, false, 0, h, v, c, h, v, c},  // tag 0 takes the separator pen
      // a pinned window is viewed
      {false, true, true, false, 3, c, c, v, c, v, v},
      {false, false, true, false, 3, v, v, c, v, c, c},
      {false, false, true, true, 0, v, c, c, v, c, c},
  };
  for (const Case& k : cases) {
    viewingMain = k.viewingMain;
    MenuItem item;
    item.selected = k.selected;
    item.enabled = k.enabled;
    item.separator = k.separator;
    item.tag = k.tag;
    const MenuItemLook lv = viewer.look(item), lp = preview.look(item);
    const std::string at = "viewingMain " + std::to_string(k.viewingMain) + " selected " + std::to_string(k.selected) +
                           " enabled " + std::to_string(k.enabled) + " tag " + std::to_string(k.tag);
    EXPECT_EQ(lv.brush, k.brush) << at;
    EXPECT_EQ(lv.pen, k.pen) << at;
    EXPECT_EQ(lv.text, k.text) << at;
    EXPECT_EQ(lp.brush, k.pBrush) << at;
    EXPECT_EQ(lp.pen, k.pPen) << at;
    EXPECT_EQ(lp.text, k.pText) << at;
  }
}

TEST(ViewerMenuPainters, PreviewItemsOneToFourAreBoldFurtherIn) {
  ViewerMenuColors colors{[] { return 0u; }, [] { return 0xFFFFFFu; }, [] { return 0x808080u; }, [] { return true; }};
  PreviewMenuPainter preview([] { return 8; }, colors);
  ViewerMenuPainter viewer([] { return 8; }, colors);
  MenuItem item;
  for (int t : {1, 4}) {
    item.tag = t;
    EXPECT_TRUE(preview.look(item).bold) << t;
    EXPECT_EQ(preview.look(item).captionAt, QPoint(10, 5)) << t;
    EXPECT_EQ(preview.look(item).keyText, "") << t;  // tag 4 would be "Ctrl+V" in the viewer menu
  }
  EXPECT_EQ(viewer.look(item).keyText, "Ctrl+V");
  for (int t : {5, 25}) {
    item.tag = t;
    EXPECT_FALSE(preview.look(item).bold) << t;
    EXPECT_EQ(preview.look(item).captionAt, QPoint(7, 3)) << t;
  }
  // "Fullscreen" (tag 4) names the width of the large items.
  QMenu menu;
  setMenuItemKind(&menu, MenuItemKind::PreviewLarge);
  QAction* minimize = menu.addAction("Minimize");
  setTag(minimize, 1);
  setTag(menu.addAction("Celoobrazovka"), 4);  // 13 characters
  paintMenuWith(&menu, &preview);
  EXPECT_EQ(menu.actionGeometry(minimize).height(), 25);
  EXPECT_GE(menu.actionGeometry(minimize).width(), 84);
  // The measure was taken for a narrower font than ours: the longest caption still fits whole.
  QFont bold("Tahoma", 8);
  bold.setBold(true);
  EXPECT_GE(menu.actionGeometry(minimize).width(), 10 + QFontMetrics(bold).horizontalAdvance("Celoobrazovka"));
}

}  // namespace
}  // namespace tulm::ui
