// The value dialog's acceptance: range, the upper number with the locale's separator, the two choices.
#include "image/value_rules.h"

#include <gtest/gtest.h>

namespace tulm::image {
namespace {

TEST(ValueDialogRules, RangeAndUpperNumberDecide) {
  const QLocale comma(QLocale::German), point(QLocale::English);
  const struct {
    const char *value, *upper;
    const QLocale* locale;
    bool accepted;
    const char* upperBack;
  } cases[] = {
      {"20", "1", &point, true, ""},      {"0", "1", &point, true, ""},          {"256", "1", &point, false, "1"},
      {"-1", "1", &point, false, "1"},    {"abc", "1", &point, false, "1"},      {"2", "0,2", &comma, true, ""},
      {"2", "0,2", &point, false, "0.1"}, {"2", "0.0001", &point, false, "0.1"},
  };
  for (const auto& c : cases) {
    const ValueVerdict v = judgeValue({c.value, c.upper, 0, 255, 20, false, true}, *c.locale);
    EXPECT_EQ(v.accepted, c.accepted) << c.value << " " << c.upper;
    if (!c.accepted) {
      EXPECT_EQ(v.valueText, "20");
      EXPECT_EQ(v.upperText, c.upperBack) << c.upper;
    }
  }
  EXPECT_DOUBLE_EQ(judgeValue({"2", "0,2", 1, 50, 2, false, true}, comma).upper, 0.2);
}

TEST(ValueDialogRules, ChoicesGiveOneOrZeroWithoutLookingAtTheEdits) {
  EXPECT_EQ(judgeValue({"x", "x", 0, 0, 0, true, true}).value, 1);
  EXPECT_EQ(judgeValue({"x", "x", 0, 0, 0, true, false}).value, 0);
  EXPECT_TRUE(judgeValue({"x", "x", 0, 0, 0, true, false}).accepted);
}

}  // namespace
}  // namespace tulm::image
