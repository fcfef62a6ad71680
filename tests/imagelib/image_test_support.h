// Small generated pictures, pixel comparisons and a program folder with the built image library.
#pragma once

#include <QColor>
#include <QImage>
#include <QSet>

#include "image/image_library.h"
#include "program_folder_fixture.h"

namespace tulm::test {

// A program folder whose data/image.dll is the library of the build. ImageMagick runs under a policy
// that allows vast pictures, so size limits the tests meet are the library's own.
class ImageLibraryTest : public ProgramFolderTest {
 protected:
  void SetUp() override;
  image::ImageLibrary library() const;
};

// 16x16 blocks cycling through a few strong colours (lossless formats must give it back exactly,
// JPEG nearly: the blocks sit on its 16x16 grid of subsampled colour).
QImage colourBlocks(int width = 64, int height = 48);
// Grey levels rising left to right.
QImage greyRamp(int width = 32, int height = 8);
// Black and white stripes and a square.
QImage blackWhite(int width = 32, int height = 24);
QImage flat(QColor colour, int width = 16, int height = 12);

// Largest difference of one colour channel between two pictures of the same size (-1: sizes differ).
int maxChannelDifference(const QImage& a, const QImage& b);
double meanChannelDifference(const QImage& a, const QImage& b);
bool channelsEqual(const QImage& image);  // every pixel grey (R = G = B)
QSet<QRgb> colours(const QImage& image);

}  // namespace tulm::test
