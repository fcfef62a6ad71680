// A reading started now and collected later: collected in time its answer arrives in collect; too late, or never
// collected, it comes through the gate on the window's thread, and not at all once the gate is closed.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <atomic>
#include <future>

#include "panels/listing_worker.h"

namespace tulm {
namespace {

struct BoundedCallTest : ::testing::Test {
  QObject target;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>(&target);
  std::vector<int> answers;
  std::function<void(int)> keep() {
    return [this](int v) { answers.push_back(v); };
  }
};

TEST_F(BoundedCallTest, AnAnswerReadyBeforeTheCollectArrivesInIt) {
  std::atomic<bool> worked{false};
  BoundedCall<int> call(
      gate,
      [&] {
        worked = true;
        return 7;
      },
      keep());
  ASSERT_TRUE(QTest::qWaitFor([&] { return worked.load(); }));
  EXPECT_TRUE(answers.empty());  // nothing runs until it is collected
  EXPECT_TRUE(call.collect(1000));
  EXPECT_EQ(answers, std::vector<int>{7});
  QTest::qWait(20);
  EXPECT_EQ(answers, std::vector<int>{7});  // and only once
}

TEST_F(BoundedCallTest, ALateAnswerComesThroughTheGate) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  BoundedCall<int> call(
      gate,
      [released] {
        released.wait();
        return 8;
      },
      keep());
  EXPECT_FALSE(call.collect(1));
  release.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<int>{8});
}

TEST_F(BoundedCallTest, ANeverCollectedAnswerTakesTheLateWayNotTheDestructor) {
  std::atomic<bool> worked{false};
  {
    BoundedCall<int> call(
        gate,
        [&] {
          worked = true;
          return 9;
        },
        keep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return worked.load(); }));
  }
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<int>{9});

  // Its owner gone first (the gate closed), the answer is dropped.
  worked = false;
  {
    BoundedCall<int> call(
        gate,
        [&] {
          worked = true;
          return 10;
        },
        keep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return worked.load(); }));
    gate->close();
  }
  QTest::qWait(20);
  EXPECT_EQ(answers, std::vector<int>{9});
}

}  // namespace
}  // namespace tulm
