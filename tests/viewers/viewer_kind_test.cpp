// The engine opens contents only through the ViewerKind face: a kind added later stands in for a built-in one.
#include "viewers/viewer_kind.h"

#include <gtest/gtest.h>

#include "viewer_engine_fixture.h"
#include "viewers/open_decision.h"

namespace tulm {
namespace {

using test::ViewerEngineTest;

// Takes texts and records what it was asked; `end` is how its open ends.
struct RecordingKind : ViewerKind {
  bool accepts(const OpenPlan& plan) const override { return plan.content == OpenContent::Text; }
  OpenEnd open(ViewerEngine& engine, const OpenPlan& plan) override {
    opened << engine.currentFile();
    pages << int(plan.page);
    return end;
  }
  QStringList opened;
  QList<int> pages;
  OpenEnd end = OpenEnd::Failed;
};

TEST_F(ViewerEngineTest, AKindAddedLaterTakesItsContentInsteadOfTheBuiltInOne) {
  auto owned = std::make_unique<RecordingKind>();
  RecordingKind* kind = owned.get();
  engine->addKind(std::move(owned));
  const QString notes = file("notes.txt", "text");
  openNow(notes);
  EXPECT_EQ(kind->opened, QStringList({notes}));
  EXPECT_EQ(engine->mainMemo(), nullptr);  // the built-in text view was not asked
  EXPECT_EQ(engine->mainButtonState(), ViewerEngine::kEmptyState);

  // An unknown file forced to a text: the information page first, then the kind.
  const QString unknown = file("data.bin", "x");
  openNow(unknown, ForceKind::Text);
  EXPECT_EQ(kind->opened.last(), unknown);
  EXPECT_EQ(kind->pages.last(), int(InfoPage::File));
  // The kind failed, so the page does not stay.
  EXPECT_FALSE(engine->mainText());

  // Pictures are not its content: the built-in image view opens them.
  openNow(file("pic.png", "not a png"), ForceKind::Image);
  EXPECT_EQ(kind->opened.size(), 2);
}

}  // namespace
}  // namespace tulm
