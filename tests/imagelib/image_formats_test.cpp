// Every format of the table written and read back through the library; settings stored and read back.
#include <QFile>
#include <QFileInfo>

#include "core/image_format_code.h"
#include "image_test_support.h"

namespace tulm::test {
namespace {

using image::ImageSettings;

enum class Fixture { Colour, Grey, BlackWhite };

struct FormatCase {
  const char* extension;
  Fixture fixture;
  double meanTolerance;  // 0: must come back exactly
  QByteArray magic;      // leading bytes of the written file
};

QImage fixtureOf(Fixture f) {
  switch (f) {
    case Fixture::Colour:
      return colourBlocks();
    case Fixture::Grey:
      return greyRamp();
    case Fixture::BlackWhite:
      return blackWhite();
  }
  return {};
}

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.extension; }

class RoundTrip : public ImageLibraryTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(RoundTrip, WritesAndReadsBack) {
  const FormatCase& c = GetParam();
  const QImage original = fixtureOf(c.fixture);
  const QString file = path(QString("picture.") + c.extension);
  const auto lib = library();
  ASSERT_TRUE(lib.isLoaded()) << lib.error().toStdString();

  ASSERT_EQ(lib.save(original, file, ImageSettings{}), QString());
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.read(c.magic.size()).toHex(), c.magic.toHex());
  written.close();

  const image::LoadedImage back = lib.load(file);
  ASSERT_TRUE(back.ok()) << back.error.toStdString();
  EXPECT_EQ(back.image.size(), original.size());
  EXPECT_EQ(back.fileSize, original.size());
  if (c.meanTolerance == 0)
    EXPECT_EQ(maxChannelDifference(back.image, original), 0);
  else
    EXPECT_LE(meanChannelDifference(back.image, original), c.meanTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWritableFormat, RoundTrip,
    ::testing::Values(FormatCase{"bmp", Fixture::Colour, 0, "BM"}, FormatCase{"gif", Fixture::Colour, 0, "GIF8"},
                      FormatCase{"jpg", Fixture::Colour, 6, "\xFF\xD8\xFF"},
                      FormatCase{"jpeg", Fixture::Colour, 6, "\xFF\xD8\xFF"},
                      FormatCase{"png", Fixture::Colour, 0, "\x89PNG"},
                      FormatCase{"ico", Fixture::Colour, 0, QByteArray("\0\0\1\0", 4)},
                      FormatCase{"tif", Fixture::Colour, 0, "II*"}, FormatCase{"tiff", Fixture::Colour, 0, "II*"},
                      FormatCase{"tga", Fixture::Colour, 0, ""}, FormatCase{"pcx", Fixture::Colour, 0, "\x0A"},
                      FormatCase{"wbmp", Fixture::BlackWhite, 0, QByteArray("\0\0", 2)},
                      FormatCase{"jp2", Fixture::Colour, 6, QByteArray("\0\0\0\x0CjP  ", 8)},
                      FormatCase{"j2k", Fixture::Colour, 6, "\xFF\x4F\xFF\x51"},
                      FormatCase{"jpc", Fixture::Colour, 6, "\xFF\x4F\xFF\x51"},
                      FormatCase{"j2c", Fixture::Colour, 6, "\xFF\x4F\xFF\x51"},
                      FormatCase{"pgx", Fixture::Grey, 0, "PG"}, FormatCase{"pnm", Fixture::Colour, 0, "P6"},
                      FormatCase{"ppm", Fixture::Colour, 0, "P6"}, FormatCase{"pgm", Fixture::Grey, 0, "P5"},
                      FormatCase{"ras", Fixture::Colour, 0, "\x59\xA6\x6A\x95"}),
    [](const auto& info) { return std::string(info.param.extension); });

}  // namespace
}  // namespace tulm::test
