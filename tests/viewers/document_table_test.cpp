// The table of pinned windows without a window: numbering per kind, closing, selection and hover looks.
#include "viewers/document_table.h"

#include <gtest/gtest.h>

namespace tulm {
namespace {

using K = DocumentKind;

std::vector<int> numbers(const DocumentTable& t) {
  std::vector<int> out;
  for (int i = 0; i < t.count(); ++i) out.push_back(t.at(i).number);
  return out;
}

TEST(DocumentTable, NumbersEachKindAndRenumbersTheLaterOnesOnClose) {
  DocumentTable t;
  EXPECT_EQ(t.pin(K::Text, "/a.txt", "a"), 0);
  t.pin(K::Image, "/p.png", "p");
  t.pin(K::Text, "/b.txt", "b");
  t.pin(K::Image, "/q.png", "q");
  EXPECT_EQ(numbers(t), (std::vector<int>{1, 0, 2, 1}));  // texts from 1, images from 0
  EXPECT_EQ(t.count(K::Text), 2);
  EXPECT_EQ(t.positionOf(K::Image, 1), 3);
  t.close(0);
  EXPECT_EQ(numbers(t), (std::vector<int>{0, 1, 1}));  // only the later texts move down
  EXPECT_EQ(t.at(1).path, "/b.txt");
  t.close(0);
  EXPECT_EQ(numbers(t), (std::vector<int>{1, 0}));
  EXPECT_EQ(t.positionOf(K::Text, 2), -1);
  EXPECT_EQ(t.at(1).hint, "q");
}

TEST(DocumentTable, StatesSelectionAndHoverLooks) {
  DocumentTable t;
  t.pin(K::Text, "/a.txt", {});
  t.pin(K::Image, "/p.png", {});
  t.pin(K::Text, "/b.txt", {});
  EXPECT_EQ(t.selected(), -1);
  t.setLook(1, ButtonLook::Hover);
  EXPECT_EQ(t.at(1).state(), 4);
  t.select(1);
  EXPECT_EQ(t.at(1).state(), 5);
  t.setLook(0, ButtonLook::Hover);
  t.setLook(2, ButtonLook::Hover);
  EXPECT_EQ(t.dropHovers(2), std::vector<int>{0});  // the selected one keeps its look
  EXPECT_EQ(t.at(2).state(), 1);
  t.select(2);
  EXPECT_EQ(t.selected(), 2);
  EXPECT_EQ(t.at(1).state(), 3);  // selecting another window unselects this one
  EXPECT_EQ(t.at(2).state(), 2);
  EXPECT_EQ(t.dropSelection(), std::vector<int>{2});
  t.clear();
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(t.selected(), -1);
}

}  // namespace
}  // namespace tulm
