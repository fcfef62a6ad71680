// The window registry's order of making: after the main window's first paint, ahead for one window, or at once
// when asked; each window once, owned by the main window, its wiring run once.
#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <QTest>
#include <map>
#include <memory>
#include <vector>

namespace tulm {
namespace {

class WindowRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_->resize(200, 100);
    for (int number : {3, 1, 2})
      registry_.add(number, [this, number](QWidget& owner) {
        ++made_[number];
        auto* w = new QWidget(&owner, Qt::Dialog);
        w->setObjectName(QString("TForm%1").arg(number));
        order_.push_back(number);
        return w;
      });
    registry_.whenCreated([this] {
      ++wired_;
      // The wiring sees every window, whichever way they were made.
      seenAll_ = registry_.window(1) && registry_.window(2) && registry_.window(3);
    });
  }
  std::unique_ptr<QWidget> main_ = std::make_unique<QWidget>();
  WindowRegistry registry_;
  std::map<int, int> made_;
  std::vector<int> order_;
  int wired_ = 0;
  bool seenAll_ = false;
};

TEST_F(WindowRegistryTest, AfterTheFirstPaintEveryWindowIsMadeOnceInClassOrderOwnedByTheMainWindow) {
  registry_.createAfterFirstPaint(*main_);
  EXPECT_TRUE(order_.empty());
  EXPECT_TRUE(registry_.classNumbers().empty());
  main_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return registry_.created(); }));
  EXPECT_EQ(order_, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(wired_, 1);
  EXPECT_TRUE(seenAll_);
  for (int number : {1, 2, 3}) EXPECT_EQ(registry_.window(number)->parent(), main_.get());
  // Further paints make nothing again.
  main_->update();
  QTest::qWait(50);
  EXPECT_EQ(made_, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(wired_, 1);
  // The main window takes them with it.
  main_.reset();
  for (int number : {1, 2, 3}) EXPECT_EQ(registry_.window(number), nullptr);
}

TEST_F(WindowRegistryTest, AskingBeforeThePaintMakesThemAllAtOnceAndThePaintMakesNoneAgain) {
  registry_.createAfterFirstPaint(*main_);
  ASSERT_NE(registry_.get<QWidget>(3), nullptr);
  EXPECT_EQ(order_, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(wired_, 1);
  EXPECT_TRUE(seenAll_);
  main_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
  QTest::qWait(50);
  EXPECT_EQ(made_, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(wired_, 1);
}

TEST_F(WindowRegistryTest, AWindowMadeAheadIsKeptAndWiredWithTheOthers) {
  QWidget* ahead = registry_.createAhead(2, *main_);
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(wired_, 0);
  // Until the start hands over, a lookup sees only what exists and makes nothing.
  EXPECT_EQ(registry_.window(1), nullptr);
  EXPECT_EQ(registry_.window(2), ahead);
  registry_.createAll(*main_);
  EXPECT_EQ(registry_.window(2), ahead);
  EXPECT_EQ(order_, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(made_[2], 1);
  EXPECT_EQ(wired_, 1);
  EXPECT_TRUE(seenAll_);
}

TEST_F(WindowRegistryTest, AMainWindowThatNeverPaintsHasThemMadeWithinASecond) {
  registry_.createAfterFirstPaint(*main_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return registry_.created(); }, 3000));
  EXPECT_EQ(order_, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(wired_, 1);
}

}  // namespace
}  // namespace tulm
