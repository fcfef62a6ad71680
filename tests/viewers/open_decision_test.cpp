// The open decision as a table: request and file facts in, what is shown and where out, without a window.
#include "viewers/open_decision.h"

#include <gtest/gtest.h>

#include "program_folder_fixture.h"
#include "viewers/extension_lists.h"
#include "viewers/open_request.h"

namespace tulm {
namespace {

// Facts written as short flags: F file, D folder, C clipboard; t/i/m in the text/image/music list; c the image
// library has a format; I/T/M forced; P a player; L the player is locked.
OpenFacts facts(const char* flags) {
  OpenFacts f;
  for (const char* c = flags; *c; ++c) switch (*c) {
      case 'F':
        f.isFile = true;
        break;
      case 'D':
        f.isFolder = true;
        break;
      case 'C':
        f.clipboard = true;
        break;
      case 't':
        f.inText = true;
        break;
      case 'i':
        f.inImage = true;
        break;
      case 'm':
        f.inMusic = true;
        break;
      case 'c':
        f.imageFormat = true;
        break;
      case 'I':
        f.forceImage = true;
        break;
      case 'T':
        f.forceText = true;
        break;
      case 'M':
        f.forceMusic = true;
        break;
      case 'P':
        f.havePlayer = true;
        break;
      case 'L':
        f.playerLocked = true;
        break;
    }
  return f;
}

TEST(OpenDecision, WhatARequestShowsAndWhere) {
  using C = OpenContent;
  using P = InfoPage;
  struct Case {
    const char* flags;
    bool clear;
    P page;
    C content;
    bool keep, newWindow, namedPath, noShell;
  } cases[] = {
      {"", true, P::None, C::None, false, false, false, false},  // "999", "0" or a missing path
      {"FicP", false, P::None, C::Image, false, false, true, false},
      {"FiP", false, P::None, C::None, false, false, true, false},     // image list, no format: nothing
      {"FitP", false, P::None, C::Text, false, false, true, false},    // ... but the text list takes it
      {"FimP", false, P::None, C::Music, false, false, true, false},   // ... or the music list
      {"Fim", false, P::None, C::None, false, false, true, false},     // no player: no music
      {"FticP", false, P::None, C::Image, false, false, true, false},  // image before text
      {"FticTP", false, P::None, C::Text, false, false, true, false},  // F3 on an image
      {"FicMP", false, P::None, C::Music, false, false, true, false},  // F4 on an image
      {"FtMP", false, P::None, C::Music, false, false, true, false},
      {"FtIP", false, P::None, C::Image, false, false, true, false},  // F2 on a text
      {"FP", false, P::File, C::None, false, false, true, false},     // unknown: its information page
      {"FIP", false, P::File, C::Image, false, false, true, false},   // a forced image after the page
      {"FTP", false, P::File, C::Text, false, false, true, false},
      {"DP", false, P::Folder, C::None, false, false, true, false},
      {"DtTP", false, P::Folder, C::None, false, false, true, true},  // a forced folder stays from the desktop
      {"DPL", false, P::None, C::None, true, false, true, false},     // locked player: the folder changes nothing
      {"FtPL", false, P::None, C::Text, false, true, true, false},    // locked: a text into a window of its own
      {"FicPL", false, P::None, C::Image, false, true, true, false},
      {"FmPL", false, P::None, C::None, false, false, true, false},    // the locked player plays on
      {"FmMPL", false, P::None, C::Music, false, false, true, false},  // unless F4 asks for it
      {"FPL", false, P::None, C::None, false, false, true, false},     // unknown under a lock: no page
      {"FtL", false, P::None, C::Text, false, false, true, false},     // a lock without a player means nothing
      {"CtP", false, P::None, C::Text, false, false, false, false},    // the clipboard's text
      {"CicP", false, P::None, C::Image, false, false, false, false},
      {"CP", false, P::None, C::None, false, false, false, false},   // a clipboard kind not listed
      {"CtIP", false, P::None, C::Text, false, false, false, true},  // forces are dropped off a file
  };
  for (const Case& c : cases) {
    const OpenPlan plan = planOpen(facts(c.flags));
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(plan.clear, c.clear);
    EXPECT_EQ(plan.page, c.page);
    EXPECT_EQ(plan.content, c.content);
    EXPECT_EQ(plan.keepAsItWas, c.keep);
    EXPECT_EQ(plan.intoNewWindow, c.newWindow);
    EXPECT_EQ(plan.namedPath, c.namedPath);
    EXPECT_EQ(plan.noShellOpen, c.noShell);
  }
}

TEST(OpenDecision, ForcesHoldOnlyForAFile) {
  EXPECT_TRUE(planOpen(facts("FtI")).forceImage);
  EXPECT_FALSE(planOpen(facts("DI")).forceImage);
  EXPECT_FALSE(planOpen(facts("CtT")).forceText);
}

class OpenFactsTest : public test::ProgramFolderTest {};

TEST_F(OpenFactsTest, ComeFromTheFileSystemTheListsAndTheRequest) {
  writeFile("data/ttype.dat", "TXT\r\n");
  writeFile("data/itype.dat", "PNG\r\nPSD\r\n");
  writeFile("data/mtype.dat", "");
  writeFile("files/a.png", "x");
  writeFile("files/b.psd", "x");
  ExtensionLists lists;
  lists.load();
  OpenRequest r;
  r.pending_open = path("files/a.png");
  r.force_text = true;
  OpenFacts f = openFactsFor(r, lists, true, false);
  EXPECT_TRUE(f.isFile && f.inImage && f.imageFormat && f.forceText && f.havePlayer);
  EXPECT_FALSE(f.isFolder || f.clipboard || f.inText || f.playerLocked);
  r.pending_open = path("files/b.psd");
  EXPECT_FALSE(openFactsFor(r, lists, false, false).imageFormat);
  r.pending_open = path("files");
  EXPECT_TRUE(openFactsFor(r, lists, false, false).isFolder);
  r.pending_open = "999";
  f = openFactsFor(r, lists, false, false);
  EXPECT_FALSE(f.isFile || f.isFolder || f.clipboard);
  r.pending_open = "*.txt";
  f = openFactsFor(r, lists, false, false);
  EXPECT_TRUE(f.clipboard && f.inText);
}

}  // namespace
}  // namespace tulm
