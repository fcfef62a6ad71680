#include "image_test_support.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <cstdlib>

namespace tulm::test {

void ImageLibraryTest::SetUp() {
  ProgramFolderTest::SetUp();
  // Read by ImageMagick once, when the library first starts it up in this process.
  if (qEnvironmentVariableIsEmpty("MAGICK_CONFIGURE_PATH"))
    qputenv("MAGICK_CONFIGURE_PATH",
            QFile::encodeName(qEnvironmentVariable("TULM_SOURCE_DIR") + "/tests/imagelib/open_policy"));
  const QString built = qEnvironmentVariable("TULM_BUILD_BIN") + "/data/image.dll";
  ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
  // A link, so every test shares the one library already loaded in this process.
  ASSERT_TRUE(QFile::link(built, path("data/image.dll")));
}

image::ImageLibrary ImageLibraryTest::library() const { return image::ImageLibrary(); }

QImage colourBlocks(int width, int height) {
  static const QRgb palette[] = {qRgb(255, 0, 0),     qRgb(0, 160, 0), qRgb(0, 0, 255),    qRgb(255, 255, 0),
                                 qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(128, 64, 192), qRgb(0, 200, 200)};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, palette[(x / 16 + 3 * (y / 16)) % 8]);
  return image;
}

QImage greyRamp(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = width > 1 ? x * 255 / (width - 1) : 128;
      image.setPixel(x, y, qRgb(v, v, v));
    }
  return image;
}

QImage blackWhite(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool white = (x / 4) % 2 == 0 || (x > 8 && x < 20 && y > 6 && y < 18);
      image.setPixel(x, y, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  return image;
}

QImage flat(QColor colour, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

namespace {
template <class F>
void eachChannelPair(const QImage& a, const QImage& b, F f) {
  const QImage ca = a.convertToFormat(QImage::Format_ARGB32), cb = b.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < ca.height(); ++y)
    for (int x = 0; x < ca.width(); ++x) {
      const QRgb p = ca.pixel(x, y), q = cb.pixel(x, y);
      f(std::abs(qRed(p) - qRed(q)));
      f(std::abs(qGreen(p) - qGreen(q)));
      f(std::abs(qBlue(p) - qBlue(q)));
    }
}
}  // namespace

int maxChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int most = 0;
  eachChannelPair(a, b, [&](int d) { most = std::max(most, d); });
  return most;
}

double meanChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1e9;
  double sum = 0;
  qint64 n = 0;
  eachChannelPair(a, b, [&](int d) {
    sum += d;
    ++n;
  });
  return n ? sum / double(n) : 0;
}

bool channelsEqual(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
    }
  return true;
}

QSet<QRgb> colours(const QImage& image) {
  QSet<QRgb> set;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) set.insert(image.pixel(x, y) | 0xFF000000u);
  return set;
}

}  // namespace tulm::test
