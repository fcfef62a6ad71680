// Every filter code, the rotations and the mean level, each checked for what its name says.
#include <QPainter>
#include <cmath>
#include <functional>

#include "image_test_support.h"

namespace tulm::test {
namespace {

QImage dotOn(int background, int dot, int size = 9) {
  QImage image = flat(QColor(background, background, background), size, size);
  image.setPixel(size / 2, size / 2, qRgb(dot, dot, dot));
  return image;
}

QImage step(int left, int right, int width = 12, int height = 6) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, x < width / 2 ? qRgb(left, left, left) : qRgb(right, right, right));
  return image;
}

QImage ramp(int from, int to, int width = 51) {
  QImage image(width, 2, QImage::Format_RGB32);
  for (int x = 0; x < width; ++x) {
    const int v = from + (to - from) * x / (width - 1);
    for (int y = 0; y < 2; ++y) image.setPixel(x, y, qRgb(v, v, v));
  }
  return image;
}

int grey(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }
int lowest(const QImage& image) {
  int v = 255;
  for (QRgb c : colours(image)) v = std::min({v, qRed(c), qGreen(c), qBlue(c)});
  return v;
}
int highest(const QImage& image) {
  int v = 0;
  for (QRgb c : colours(image)) v = std::max({v, qRed(c), qGreen(c), qBlue(c)});
  return v;
}
double whiteShare(const QImage& image) {
  int white = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
  return double(white) / (image.width() * image.height());
}

enum class Call { F1, F2, F3 };

struct FilterCase {
  const char* name;
  Call call;
  int code;
  int value;  // FILTR2 value or FILTR3 a
  int b;
  float c;
  std::function<QImage()> input;
  std::function<void(const QImage& in, const QImage& out)> check;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

image::ImageResult run(const image::ImageLibrary& lib, const FilterCase& c, const QImage& in) {
  switch (c.call) {
    case Call::F1:
      return lib.filter1(in, c.code);
    case Call::F2:
      return lib.filter2(in, c.code, c.value);
    case Call::F3:
      return lib.filter3(in, c.code, c.value, c.b, c.c);
  }
  return {};
}

class Filter : public ImageLibraryTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(Filter, DoesWhatItsNameSays) {
  const FilterCase& c = GetParam();
  const auto lib = library();
  const QImage in = c.input();
  const QImage kept = in.copy();
  const image::ImageResult out = run(lib, c, in);
  ASSERT_TRUE(out.ok()) << out.error.toStdString();
  EXPECT_EQ(maxChannelDifference(in, kept), 0) << "the caller's picture must not change";
  c.check(in, out.image);
}

auto sameSizeAnd(std::function<void(const QImage&, const QImage&)> f) {
  return [f](const QImage& in, const QImage& out) {
    ASSERT_EQ(out.size(), in.size());
    f(in, out);
  };
}

// A channel split of one flat colour: a grey picture of the expected level.
FilterCase split(const char* name, int code, QRgb colour, int expected, int tolerance = 2) {
  return {name,
          Call::F1,
          code,
          0,
          0,
          0,
          [colour] { return flat(QColor::fromRgb(colour), 6, 4); },
          sameSizeAnd([expected, tolerance](const QImage&, const QImage& out) {
            EXPECT_TRUE(channelsEqual(out));
            EXPECT_NEAR(grey(out, 2, 2), expected, tolerance);
          })};
}

const FilterCase kFilters[] = {
    {"None", Call::F1, 999, 0, 0, 0, [] { return colourBlocks(); },
     [](const QImage& in, const QImage& out) { EXPECT_EQ(maxChannelDifference(in, out), 0); }},
    {"Negative", Call::F1, 0, 0, 0, 0, [] { return colourBlocks(); },
     sameSizeAnd([](const QImage& in, const QImage& out) {
       EXPECT_EQ(out.pixel(0, 0), qRgb(0, 255, 255));  // of red
       const QRgb p = in.pixel(40, 20), q = out.pixel(40, 20);
       EXPECT_EQ(qRed(p) + qRed(q), 255);
       EXPECT_EQ(qBlue(p) + qBlue(q), 255);
     })},
    {"GrayScale", Call::F1, 1, 0, 0, 0, [] { return colourBlocks(); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_TRUE(channelsEqual(out));
       EXPECT_NEAR(grey(out, 0, 0), 76, 1);  // luma of pure red
     })},
    {"Dilate", Call::F1, 2, 0, 0, 0, [] { return dotOn(0, 255); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(whiteShare(out), 9.0 / 81, 1e-9);
       EXPECT_EQ(grey(out, 3, 3), 255);
       EXPECT_EQ(grey(out, 2, 2), 0);
     })},
    {"Erode", Call::F1, 3, 0, 0, 0, [] { return dotOn(255, 0); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(whiteShare(out), 72.0 / 81, 1e-9);
       EXPECT_EQ(grey(out, 5, 5), 0);
     })},
    {"Contour", Call::F1, 4, 0, 0, 0, [] { return step(40, 200); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 1, 2), 255);  // flat: white
       EXPECT_EQ(grey(out, 10, 2), 255);
       EXPECT_EQ(grey(out, 5, 2), 255 - 160);  // the step: a dark line
       EXPECT_EQ(grey(out, 6, 2), 255 - 160);
     })},
    {"Jitter", Call::F1, 5, 0, 0, 0, [] { return blackWhite(); }, sameSizeAnd([](const QImage& in, const QImage& out) {
       EXPECT_TRUE(colours(in).contains(colours(out)));
       EXPECT_GT(maxChannelDifference(in, out), 0);
       EXPECT_NEAR(whiteShare(out), whiteShare(in), 0.15);
     })},
    {"Log", Call::F1, 6, 0, 0, 0, [] { return ramp(0, 255); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 0, 0), 0);
       EXPECT_EQ(grey(out, 50, 0), 255);
       EXPECT_NEAR(grey(out, 10, 0), 255 * std::log(1 + 51.0) / std::log(256.0), 1);
     })},
    {"Root", Call::F1, 7, 0, 0, 0, [] { return ramp(0, 255); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 50, 0), 255);
       EXPECT_NEAR(grey(out, 10, 0), 255 * std::sqrt(51.0 / 255), 1);
     })},
    {"Equalize", Call::F1, 8, 0, 0, 0, [] { return ramp(100, 150); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_LE(lowest(out), 10);
       EXPECT_EQ(highest(out), 255);
       EXPECT_NEAR(grey(out, 25, 0), 128, 12);
     })},
    {"Normalize", Call::F1, 9, 0, 0, 0, [] { return ramp(100, 150); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_LE(lowest(out), 5);
       EXPECT_GE(highest(out), 250);
     })},
    {"Stretch", Call::F1, 10, 0, 0, 0, [] { return ramp(50, 150); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 0, 0), 0);
       EXPECT_EQ(grey(out, 50, 0), 255);
       EXPECT_NEAR(grey(out, 25, 0), 128, 2);
     })},
    {"Emboss", Call::F1, 11, 0, 0, 0, [] { return step(40, 200); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 1, 2), 128);  // flat: mid grey
       EXPECT_NE(grey(out, 6, 2), 128);  // the step stands out
     })},
    {"Blur", Call::F1, 12, 0, 0, 0, [] { return dotOn(0, 255); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(grey(out, 4, 4), 28, 1);
       EXPECT_NEAR(grey(out, 3, 3), 28, 1);
       EXPECT_EQ(grey(out, 2, 2), 0);
     })},
    {"Gaussian3x3", Call::F1, 13, 0, 0, 0, [] { return dotOn(0, 255); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(grey(out, 4, 4), 64, 1);
       EXPECT_NEAR(grey(out, 4, 3), 32, 1);
       EXPECT_NEAR(grey(out, 3, 3), 16, 1);
     })},
    {"Gaussian5x5", Call::F1, 14, 0, 0, 0, [] { return dotOn(0, 255); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(grey(out, 4, 4), 36, 1);
       EXPECT_NEAR(grey(out, 2, 2), 1, 1);
       EXPECT_EQ(grey(out, 1, 1), 0);
     })},
    {"Soften", Call::F1, 15, 0, 0, 0, [] { return dotOn(0, 240); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_NEAR(grey(out, 4, 4), 80, 1);
       EXPECT_NEAR(grey(out, 3, 4), 20, 1);
     })},
    {"Sharpen", Call::F1, 16, 0, 0, 0, [] { return step(80, 160); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 1, 2), 80);
       EXPECT_LT(grey(out, 5, 2), 80);   // darker before the edge
       EXPECT_GT(grey(out, 6, 2), 160);  // lighter after it
     })},
    {"Edge", Call::F1, 17, 0, 0, 0, [] { return step(40, 200); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 1, 2), 0);
       EXPECT_EQ(grey(out, 10, 2), 0);
       EXPECT_GT(grey(out, 6, 2), 200);
     })},
    {"PseudoColors", Call::F1, -1, 0, 0, 0, [] { return ramp(0, 255); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 255));
       EXPECT_EQ(out.pixel(50, 0), qRgb(255, 0, 0));
       EXPECT_EQ(out.pixel(25, 0), out.pixel(25, 1));
       EXPECT_FALSE(channelsEqual(out));
     })},
    split("SplitR", -2, qRgb(200, 10, 30), 200, 0),
    split("SplitB", -3, qRgb(200, 10, 30), 30, 0),
    split("SplitG", -4, qRgb(200, 10, 30), 10, 0),
    split("SplitH", -5, qRgb(0, 255, 0), 85),  // 120 degrees
    split("SplitS", -6, qRgb(90, 90, 90), 0),
    split("SplitL", -7, qRgb(200, 100, 0), 100),
    split("SplitYuvY", -8, qRgb(128, 128, 128), 128),
    split("SplitYuvU", -9, qRgb(128, 128, 128), 128),
    split("SplitYuvV", -10, qRgb(255, 0, 0), 255, 40),
    split("SplitYiqY", -11, qRgb(90, 90, 90), 90),
    split("SplitYiqI", -12, qRgb(90, 90, 90), 128),
    split("SplitYiqQ", -13, qRgb(90, 90, 90), 128),
    split("SplitX", -14, qRgb(0, 0, 0), 0),
    split("SplitXyzY", -15, qRgb(255, 255, 255), 255),
    split("SplitZ", -16, qRgb(255, 255, 0), int(255 * (0.0193 + 0.1192)), 1),
    split("SplitC", -17, qRgb(0, 255, 255), 255),
    split("SplitM", -18, qRgb(255, 0, 0), 255),
    split("SplitCmykY", -19, qRgb(255, 0, 0), 255),
    split("SplitK", -20, qRgb(0, 0, 0), 255),
    {"DitherFloydSteinberg", Call::F2, 18, 1, 0, 0, [] { return flat(QColor(128, 128, 128), 32, 32); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
       EXPECT_NEAR(whiteShare(out), 0.5, 0.03);
     })},
    {"DitherOrdered", Call::F2, 18, 0, 0, 0, [] { return flat(QColor(64, 64, 64), 32, 32); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
       EXPECT_NEAR(whiteShare(out), 0.25, 0.01);
       EXPECT_EQ(out.pixel(0, 0), out.pixel(4, 4));  // a repeating 4x4 pattern
     })},
    {"Threshold", Call::F2, 19, 100, 0, 0, [] { return ramp(0, 250); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
       EXPECT_EQ(grey(out, 20, 0), 0);    // 100
       EXPECT_EQ(grey(out, 21, 0), 255);  // 105
     })},
    {"AddNoise", Call::F2, 20, 50, 0, 0, [] { return flat(QColor(128, 128, 128), 20, 20); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_GE(lowest(out), 78);
       EXPECT_LE(highest(out), 178);
       EXPECT_GT(colours(out).size(), 50);
     })},
    {"AddNoiseNone", Call::F2, 20, 0, 0, 0, [] { return colourBlocks(); },
     [](const QImage& in, const QImage& out) { EXPECT_EQ(maxChannelDifference(in, out), 0); }},
    {"Lighten", Call::F2, 21, 20, 0, 0, [] { return step(100, 250); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 0, 0), 120);
       EXPECT_EQ(grey(out, 11, 0), 255);
     })},
    {"Darken", Call::F2, 22, 20, 0, 0, [] { return step(100, 10); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 0, 0), 80);
       EXPECT_EQ(grey(out, 11, 0), 0);
     })},
    {"MoreContrast", Call::F2, 23, 50, 0, 0, [] { return ramp(100, 160, 3); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_LT(grey(out, 0, 0), 100);
       EXPECT_NEAR(grey(out, 1, 0), 130, 1);
       EXPECT_GT(grey(out, 2, 0), 160);
     })},
    {"LessContrast", Call::F2, 24, 50, 0, 0, [] { return ramp(100, 160, 3); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_GT(grey(out, 0, 0), 100);
       EXPECT_LT(grey(out, 2, 0), 160);
     })},
    {"LessContrastFull", Call::F2, 24, 255, 0, 0, [] { return colourBlocks(); },
     sameSizeAnd([](const QImage&, const QImage& out) { EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(128, 128, 128)})); })},
    {"Median", Call::F2, 25, 3, 0, 0, [] { return dotOn(60, 255); },
     sameSizeAnd([](const QImage&, const QImage& out) { EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(60, 60, 60)})); })},
    {"Gamma", Call::F2, 26, 220000, 0, 0, [] { return ramp(0, 250); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(grey(out, 0, 0), 0);
       EXPECT_NEAR(grey(out, 25, 0), 255 * std::pow(125 / 255.0, 1 / 2.2), 1);
     })},
    {"GammaOne", Call::F2, 26, 100000, 0, 0, [] { return colourBlocks(); },
     [](const QImage& in, const QImage& out) { EXPECT_EQ(maxChannelDifference(in, out), 0); }},
    {"Posterize", Call::F2, 27, 2, 0, 0, [] { return ramp(0, 255); }, sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
     })},
    {"RepairRemovesDust", Call::F3, 28, 1, 0, 0.2f, [] { return dotOn(90, 250); },
     sameSizeAnd([](const QImage&, const QImage& out) { EXPECT_EQ(colours(out), (QSet<QRgb>{qRgb(90, 90, 90)})); })},
    {"RepairKeepsGradients", Call::F3, 28, 5, 2, 0.2f, [] { return ramp(0, 255); },
     [](const QImage& in, const QImage& out) { EXPECT_LE(maxChannelDifference(in, out), 2); }},
    {"RepairInHsl", Call::F3, 28, 2, 1, 0.1f, [] { return dotOn(90, 250); },
     sameSizeAnd([](const QImage&, const QImage& out) { EXPECT_NEAR(grey(out, 4, 4), 90, 1); })},
    {"Colorize", Call::F3, 29, 255, 128, 0.f, [] { return ramp(0, 255, 3); },
     sameSizeAnd([](const QImage&, const QImage& out) {
       EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
       EXPECT_EQ(out.pixel(1, 0), qRgb(127, 64, 0));
       EXPECT_EQ(out.pixel(2, 0), qRgb(255, 128, 0));
     })},
};

INSTANTIATE_TEST_SUITE_P(EveryCode, Filter, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageLibraryTest, TwiceIsIdentityForNegativeMirrorAndFlip) {
  const auto lib = library();
  const QImage in = colourBlocks(40, 24);
  const auto negative = lib.filter1(lib.filter1(in, 0).image, 0);
  EXPECT_EQ(maxChannelDifference(negative.image, in), 0);
  for (auto mode : {image::Rotation::Mirror, image::Rotation::Flip}) {
    const QImage once = lib.rotate(in, mode).image;
    EXPECT_GT(maxChannelDifference(once, in), 0);
    EXPECT_EQ(maxChannelDifference(lib.rotate(once, mode).image, in), 0);
  }
  EXPECT_EQ(lib.rotate(in, image::Rotation::Mirror).image.pixel(39, 0), in.pixel(0, 0));
  EXPECT_EQ(lib.rotate(in, image::Rotation::Flip).image.pixel(0, 23), in.pixel(0, 0));
}

TEST_F(ImageLibraryTest, RotationsTurnTheRightWayAndSwapTheSize) {
  const auto lib = library();
  QImage in = flat(Qt::white, 6, 4);
  in.setPixel(0, 0, qRgb(255, 0, 0));  // top-left
  const QImage right = lib.rotate(in, image::Rotation::Right).image;
  ASSERT_EQ(right.size(), QSize(4, 6));
  EXPECT_EQ(right.pixel(3, 0), qRgb(255, 0, 0));  // clockwise: to the top-right
  const QImage left = lib.rotate(in, image::Rotation::Left).image;
  ASSERT_EQ(left.size(), QSize(4, 6));
  EXPECT_EQ(left.pixel(0, 5), qRgb(255, 0, 0));
  EXPECT_EQ(maxChannelDifference(lib.rotate(in, image::Rotation::Angle, 90).image, right), 0);
  EXPECT_EQ(maxChannelDifference(lib.rotate(in, image::Rotation::Angle, 360).image, in), 0);
  EXPECT_EQ(maxChannelDifference(lib.rotate(in, image::Rotation::Angle, -90).image, left), 0);

  const QImage tilted = lib.rotate(colourBlocks(100, 60), image::Rotation::Angle, 45).image;
  EXPECT_NEAR(tilted.width(), 160 / std::sqrt(2.0), 3);
  EXPECT_NEAR(tilted.height(), 160 / std::sqrt(2.0), 3);
  EXPECT_EQ(tilted.pixel(0, 0), qRgb(255, 255, 255));  // corners filled white
  EXPECT_EQ(tilted.format(), QImage::Format_RGB32);
}

// Any other angle turns about the centre onto white: the bounding box of the turned picture, half a
// pixel wider each side and rounded outwards (the sizes ImageMagick's rotation gave), with the picture
// sampled where it lands; see-through pixels stay see-through.
TEST_F(ImageLibraryTest, AnAngleTurnsAboutTheCentreOntoWhite) {
  const auto lib = library();
  struct SizeCase {
    QSize in;
    float angle;
    QSize out;
  };
  for (const SizeCase& c :
       {SizeCase{{100, 60}, 20, {116, 92}}, SizeCase{{100, 60}, -20, {116, 92}}, SizeCase{{100, 60}, 200, {116, 92}},
        SizeCase{{31, 17}, 45, {35, 35}}, SizeCase{{31, 17}, 20, {37, 29}}, SizeCase{{7, 5}, 1, {9, 7}},
        SizeCase{{1, 1}, 20, {3, 3}}, SizeCase{{2, 1}, 45, {4, 5}}})
    EXPECT_EQ(lib.rotate(flat(Qt::red, c.in.width(), c.in.height()), image::Rotation::Angle, c.angle).image.size(),
              c.out)
        << c.angle;

  QImage in = flat(Qt::red, 40, 20);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) in.setPixel(x, y, qRgb(0, 255, 0));  // the top left corner green
  const QImage out = lib.rotate(in, image::Rotation::Angle, 30).image;
  ASSERT_EQ(out.format(), QImage::Format_RGB32);
  // Where a point of the picture lands, turned clockwise about the centre.
  auto landed = [&](double x, double y) {
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    return out.pixel(int(out.width() / 2.0 + c * (x - 20) - s * (y - 10)),
                     int(out.height() / 2.0 + s * (x - 20) + c * (y - 10)));
  };
  EXPECT_EQ(landed(6, 5), qRgb(0, 255, 0));
  EXPECT_EQ(landed(30, 12), qRgb(255, 0, 0));
  EXPECT_EQ(landed(20, 10), qRgb(255, 0, 0));
  for (QPoint corner : {QPoint(0, 0), QPoint(out.width() - 1, 0), QPoint(0, out.height() - 1),
                        QPoint(out.width() - 1, out.height() - 1)})
    EXPECT_EQ(out.pixel(corner), qRgb(255, 255, 255));
  const QRgb edge = landed(20, -0.05);  // half on the picture, half on the background
  EXPECT_GT(qGreen(edge), 40);
  EXPECT_LT(qGreen(edge), 215);

  QImage clear(8, 8, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const QImage turned = lib.rotate(clear, image::Rotation::Angle, 20).image;
  ASSERT_TRUE(turned.hasAlphaChannel());
  EXPECT_EQ(qAlpha(turned.pixel(turned.width() / 2, turned.height() / 2)), 0);
  EXPECT_EQ(turned.pixel(0, 0), qRgba(255, 255, 255, 255));
}

TEST_F(ImageLibraryTest, MeanLevelIsTheAverageLuma) {
  const auto lib = library();
  EXPECT_NEAR(*lib.meanLevel(flat(QColor(77, 77, 77))), 77.0, 0.01);
  EXPECT_NEAR(*lib.meanLevel(step(0, 255)), 127.5, 0.01);
  EXPECT_NEAR(*lib.meanLevel(flat(QColor(255, 0, 0))), 76.245, 0.01);
}

TEST_F(ImageLibraryTest, UnknownCodesFailAndLeaveTheLibraryUsable) {
  const auto lib = library();
  const QImage in = colourBlocks();
  EXPECT_EQ(lib.filter1(in, 18).error, "Error load image !");
  EXPECT_EQ(lib.filter1(in, -21).error, "Error load image !");
  EXPECT_EQ(lib.filter2(in, 17, 1).error, "Error load image !");
  EXPECT_EQ(lib.filter3(in, 30, 1, 1, 1).error, "Error load image !");
  EXPECT_EQ(lib.filter3(in, 28, 1, 7, 0.2f).error, "Error load image !");  // no such colour space
  EXPECT_EQ(lib.rotate(in, image::Rotation(5)).error, "Error load image !");
  EXPECT_EQ(lib.rotate(in, image::Rotation::Angle, NAN).error, "Error load image !");
  EXPECT_EQ(lib.filter1(QImage(), 0).error, "Error load image !");
  EXPECT_TRUE(lib.filter1(in, 0).ok());
}

TEST_F(ImageLibraryTest, PicturesWithWideRowsOrOtherFormatsAreTakenAsTheyAre) {
  const auto lib = library();
  QImage wide = colourBlocks(64, 48);
  const QImage part(wide.constBits() + 16 * 4, 20, 30, wide.bytesPerLine(), QImage::Format_RGB32);
  EXPECT_EQ(maxChannelDifference(lib.filter1(part, 999).image, part.copy()), 0);
  const QImage indexed = colourBlocks().convertToFormat(QImage::Format_Indexed8);
  EXPECT_EQ(maxChannelDifference(lib.filter1(indexed, 999).image, colourBlocks()), 0);
  QImage clear(8, 8, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  const QImage back = lib.filter1(clear, 0).image;
  EXPECT_TRUE(back.hasAlphaChannel());
  EXPECT_EQ(qAlpha(back.pixel(2, 2)), 0);
}

}  // namespace
}  // namespace tulm::test

namespace tulm::test {
namespace {

// The median of every odd window against a plain count, borders repeated; tall enough that the rows
// are shared out among threads.
TEST_F(ImageLibraryTest, MedianOfLargerWindowsMatchesAPlainCount) {
  const auto lib = library();
  QImage noise(23, 260, QImage::Format_RGB32);
  quint32 seed = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise.setPixel(x, y, qRgb(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
    }
  for (int size : {3, 5, 7}) {
    const QImage out = lib.filter2(noise, 25, size).image;
    ASSERT_EQ(out.size(), noise.size());
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x)
        for (int shift : {16, 8, 0}) {
          auto channel = [shift](QRgb p) { return int(p >> shift) & 0xFF; };
          std::vector<int> window;
          for (int dy = -size / 2; dy <= size / 2; ++dy)
            for (int dx = -size / 2; dx <= size / 2; ++dx)
              window.push_back(channel(
                  noise.pixel(std::clamp(x + dx, 0, noise.width() - 1), std::clamp(y + dy, 0, noise.height() - 1))));
          std::nth_element(window.begin(), window.begin() + window.size() / 2, window.end());
          ASSERT_EQ(channel(out.pixel(x, y)), window[window.size() / 2]) << size << " at " << x << "," << y;
        }
  }
  // Repair with no tolerance is one pass of the 3x3 median.
  EXPECT_EQ(maxChannelDifference(lib.filter3(noise, 28, 1, 0, 0.0f).image, lib.filter2(noise, 25, 3).image), 0);
  EXPECT_TRUE(lib.filter2(noise, 25, 4).ok());
  EXPECT_TRUE(lib.filter2(noise, 25, 100).ok());
}

}  // namespace
}  // namespace tulm::test
