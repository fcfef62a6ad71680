// The rules of saving a picture and of the Image Options window, and what a saved file is described as.
#include "image/image_save_rules.h"

#include <gtest/gtest.h>

#include "viewers/saved_file_hint.h"

namespace tulm::image {
namespace {

TEST(ImageSaveRules, ANameWithoutExtensionBecomesABmpAndOnlyWritableFormatsAreSaved) {
  const struct {
    const char* chosen;
    const char* saved;
    bool written;
  } cases[] = {{"/p/picture", "/p/picture.bmp", true},         {"/p/picture.psd", "/p/picture.psd", false},
               {"/p/a.b/picture", "/p/a.b/picture.bmp", true}, {"/p/photo.JPG", "/p/photo.JPG", true},
               {"/p/photo.tiff", "/p/photo.tiff", true},       {"/p/picture.", "/p/picture.", false},
               {"/p/notes.txt", "/p/notes.txt", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(saveAsName(c.chosen), c.saved) << c.chosen;
    EXPECT_EQ(canSaveAs(saveAsName(c.chosen)), c.written) << c.chosen;
  }
}

TEST(ImageSaveRules, OptionsNumbersAreCorrected) {
  const struct {
    const char* text;
    const char* quality;
    const char* resolution;
  } cases[] = {{"150", "100", "150"}, {"-5", "75", "100"},   {"abc", "75", "100"}, {"", "75", "100"},
               {"0", "0", "0"},       {"100", "100", "100"}, {"4.5", "75", "100"}, {"72", "72", "72"}};
  for (const auto& c : cases) {
    EXPECT_EQ(correctedQuality(c.text), c.quality) << c.text;
    EXPECT_EQ(correctedResolution(c.text), c.resolution) << c.text;
  }
}

TEST(ImageSaveRules, EncodeOptionsAndTheirRadioButtons) {
  const std::pair<quint32, int> table[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {5, 4}};
  for (auto [option, choice] : table) {
    EXPECT_EQ(encodeChoice(option), choice) << option;
    EXPECT_EQ(encodeOptionOfChoice(choice), option) << choice;
  }
  EXPECT_EQ(encodeChoice(2), 0);  // no such option: the first button
}

TEST(SavedFileHint, SizeIsWholeThousandsOfBytes) {
  EXPECT_EQ(sizeInKb(1234567), "1234 KB");
  EXPECT_EQ(sizeInKb(999), "0 KB");
  EXPECT_EQ(savedFileHint("picture.bmp", "Clipboard File", 1234567),
            "picture.bmp\nType: Clipboard File\nSize: 1234 KB");
  EXPECT_EQ(savedSizeLabel(1234567), " | Size: 1234 KB");
}

}  // namespace
}  // namespace tulm::image
