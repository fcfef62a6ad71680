// Encode options, quality and resolution: what SAVE_IMAGE stores, GET_IMAGE_SETTING reads back.
#include <QFile>

#include "image_test_support.h"

namespace tulm::test {
namespace {

using image::ImageSettings;

struct EncodeCase {
  quint32 option;
  quint32 readBack;  // what the written TIFF says
  bool bilevel;
};

class TiffEncoding : public ImageLibraryTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(TiffEncoding, IsStoredAndReadBack) {
  const EncodeCase& c = GetParam();
  const auto lib = library();
  const QString file = path("scan.tif");
  const QImage original = greyRamp(64, 16);
  ASSERT_EQ(lib.save(original, file, ImageSettings{c.option, 80, 200, 200}), QString());
  const image::LoadedImage back = lib.load(file);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.settings.encodeOption, c.readBack);
  EXPECT_EQ(back.settings.dpiX, 200);
  EXPECT_EQ(back.settings.dpiY, 200);
  if (c.bilevel) {
    EXPECT_EQ(colours(back.image), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_EQ(back.image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.image.pixel(63, 0), qRgb(255, 255, 255));
  } else {
    EXPECT_LE(meanChannelDifference(back.image, original), c.option == 5 ? 4 : 0);
  }
}

// Default is LZW, which the table has no number for: it reads back as 0 (default) again.
INSTANTIATE_TEST_SUITE_P(EveryOption, TiffEncoding,
                         ::testing::Values(EncodeCase{0, 0, false}, EncodeCase{1, 1, false}, EncodeCase{3, 3, true},
                                           EncodeCase{4, 4, false}, EncodeCase{5, 5, false}),
                         [](const auto& info) { return "option" + std::to_string(info.param.option); });

TEST_F(ImageLibraryTest, JpegQualityIsStoredAndSmallerQualityGivesASmallerFile) {
  const auto lib = library();
  const QImage photo = greyRamp(256, 64);
  qint64 previousSize = -1;
  for (int quality : {20, 55, 95}) {
    const QString file = path(QString("q%1.jpg").arg(quality));
    ASSERT_EQ(lib.save(photo, file, ImageSettings{0, quint8(quality), 0, 0}), QString());
    const image::LoadedImage back = lib.load(file);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.settings.quality, quality);
    EXPECT_EQ(back.settings.encodeOption, 0u);
    const qint64 size = QFile(file).size();
    EXPECT_GT(size, previousSize) << quality;
    previousSize = size;
  }
}

TEST_F(ImageLibraryTest, ResolutionIsStoredWhereTheFormatKeepsIt) {
  const auto lib = library();
  for (const char* name : {"a.jpg", "a.png", "a.tif", "a.bmp", "a.pcx"}) {
    ASSERT_EQ(lib.save(colourBlocks(), path(name), ImageSettings{0, 75, 300, 150}), QString()) << name;
    const image::LoadedImage back = lib.load(path(name));
    ASSERT_TRUE(back.ok()) << name;
    EXPECT_EQ(back.settings.dpiX, 300) << name;
    EXPECT_EQ(back.settings.dpiY, 150) << name;
  }
}

TEST_F(ImageLibraryTest, NoResolutionWrittenReadsBackAsNotStated) {
  const auto lib = library();
  ASSERT_EQ(lib.save(colourBlocks(), path("plain.png"), ImageSettings{0, 75, 0, 0}), QString());
  const image::LoadedImage back = lib.load(path("plain.png"));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.settings.dpiX, 0);
  EXPECT_EQ(back.settings.dpiY, 0);
  EXPECT_EQ(back.settings.quality, 75);  // the file says nothing: the options dialog's usual value
}

}  // namespace
}  // namespace tulm::test
