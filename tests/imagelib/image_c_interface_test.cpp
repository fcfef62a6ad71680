// The C interface itself, for callers that do not go through the client: bitmaps of other sizes and
// strides, discarding, null arguments and bitmaps beyond the library's limits.
#include <dlfcn.h>
#include <image_library.h>
#include <sys/mman.h>

#include <QFile>
#include <QImage>
#include <cmath>
#include <functional>
#include <vector>

#include "image_test_support.h"

namespace tulm::test {
namespace {

class CInterface : public ImageLibraryTest {
 protected:
  void SetUp() override {
    ImageLibraryTest::SetUp();
    handle_ = dlopen(QFile::encodeName(path("data/image.dll")).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  template <class F>
  F get(const char* name) {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  void* handle_ = nullptr;  // stays loaded, like the program's
};

TEST_F(CInterface, StretchesIntoAnySizeAndStrideAndDiscards) {
  auto filtr1 = get<decltype(&FILTR1)>("FILTR1");
  auto stretch = get<decltype(&STRETCH_IMAGE_AND_DELETE)>("STRETCH_IMAGE_AND_DELETE");
  ASSERT_TRUE(filtr1 && stretch);
  QImage source(2, 1, QImage::Format_RGB32);
  source.setPixel(0, 0, qRgb(255, 0, 0));
  source.setPixel(1, 0, qRgb(0, 0, 255));
  ImageBitmap in{2, 1, int32_t(source.bytesPerLine()), reinterpret_cast<uint32_t*>(source.bits()), IMAGE_BITMAP_OPAQUE};
  ASSERT_EQ(filtr1(&in, 999), 2u | (1u << 16));

  // Twice as wide, with a padded row: stretched, the padding left alone.
  std::vector<uint32_t> buffer(6 * 2, 0x12345678u);
  ImageBitmap out{4, 2, 6 * 4, buffer.data(), 0};
  stretch(&out);
  EXPECT_EQ(out.flags & IMAGE_BITMAP_HAS_ALPHA, 0u);
  EXPECT_GT(qRed(buffer[0]), 200);
  EXPECT_GT(qBlue(buffer[6 + 3]), 200);
  EXPECT_EQ(buffer[0] >> 24, 0xFFu);
  EXPECT_EQ(buffer[4], 0x12345678u);
  EXPECT_EQ(buffer[6 + 5], 0x12345678u);

  // The image is gone after drawing: a second draw changes nothing.
  std::vector<uint32_t> again(4 * 2, 0u);
  ImageBitmap second{4, 2, 16, again.data(), 0};
  stretch(&second);
  EXPECT_EQ(again, std::vector<uint32_t>(8, 0u));
}

TEST_F(CInterface, NullAndNonsenseArgumentsFailQuietly) {
  auto load = get<decltype(&LOAD_IMAGE_FROM_FILE)>("LOAD_IMAGE_FROM_FILE");
  auto setting = get<decltype(&GET_IMAGE_SETTING)>("GET_IMAGE_SETTING");
  auto filtr1 = get<decltype(&FILTR1)>("FILTR1");
  auto rotate = get<decltype(&ROTATE)>("ROTATE");
  auto stretch = get<decltype(&STRETCH_IMAGE_AND_DELETE)>("STRETCH_IMAGE_AND_DELETE");
  auto save = get<decltype(&SAVE_IMAGE)>("SAVE_IMAGE");
  auto mean = get<decltype(&MEAN)>("MEAN");
  EXPECT_EQ(load(nullptr, 4), 0u);
  EXPECT_EQ(load(QFile::encodeName(path("none.png")).constData(), 4), 0u);
  EXPECT_EQ(setting(nullptr, nullptr), 0u);
  uint32_t encode = 9;
  unsigned char quality = 0;
  setting(&encode, &quality);
  EXPECT_EQ(encode, 0u);
  EXPECT_EQ(quality, 75);
  EXPECT_EQ(filtr1(nullptr, 0), 0u);
  uint32_t pixel = 0xFF808080u;
  ImageBitmap tooNarrowStride{4, 4, 4, &pixel, 0};
  EXPECT_EQ(filtr1(&tooNarrowStride, 0), 0u);
  ImageBitmap noPixels{4, 4, 16, nullptr, 0};
  EXPECT_EQ(rotate(&noPixels, 0, 0), 0u);
  stretch(&noPixels);
  stretch(nullptr);
  EXPECT_EQ(save(QFile::encodeName(path("x.png")).constData(), 4, 0, 75, 0, 0), 0);  // no current image
  EXPECT_EQ(mean(), 0.0f);
  ImageBitmap one{1, 1, 4, &pixel, 0};
  ASSERT_NE(filtr1(&one, 999), 0u);
  EXPECT_EQ(save(nullptr, 4, 0, 75, 0, 0), 0);
  EXPECT_EQ(save(QFile::encodeName(path("x.png")).constData(), 99, 0, 75, 0, 0), 0);
  EXPECT_EQ(save(QFile::encodeName(path("x.png")).constData(), 4, 0, 75, 0, 0), 1);  // the image stayed
  EXPECT_NEAR(mean(), 128.0f, 0.01);
  stretch(nullptr);
}

// Every level of every channel, some pixels see-through when alpha is asked for.
QImage everyLevel(bool alpha) {
  QImage image(256, 3, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 256; ++x)
      image.setPixel(x, y, qRgba(x, (x * 7 + y * 85) % 256, 255 - x, alpha ? (x * 3 + y) % 256 : 255));
  return image;
}

ImageBitmap bitmapOf(QImage& image) {
  return {image.width(), image.height(), int32_t(image.bytesPerLine()), reinterpret_cast<uint32_t*>(image.bits()),
          image.format() == QImage::Format_RGB32 ? IMAGE_BITMAP_OPAQUE : 0u};
}

// The point filters straight between bitmaps give, pixel for pixel and alpha included, what the same
// code gives through the current image; into a bitmap of their own and in place alike.
TEST_F(CInterface, PointFiltersBetweenBitmapsEqualTheCurrentImagePath) {
  auto filterBitmap = get<decltype(&FILTER_BITMAP)>("FILTER_BITMAP");
  auto filtr1 = get<decltype(&FILTR1)>("FILTR1");
  auto filtr2 = get<decltype(&FILTR2)>("FILTR2");
  auto filtr3 = get<decltype(&FILTR3)>("FILTR3");
  auto stretch = get<decltype(&STRETCH_IMAGE_AND_DELETE)>("STRETCH_IMAGE_AND_DELETE");
  ASSERT_TRUE(filterBitmap && filtr1 && filtr2 && filtr3 && stretch);
  struct Case {
    const char* name;
    int call, code, value, a, b;
    float c;
  };
  const Case cases[] = {
      {"negative", 1, 0, 0, 0, 0, 0},
      {"grey scale", 1, 1, 0, 0, 0, 0},
      {"log", 1, 6, 0, 0, 0, 0},
      {"root", 1, 7, 0, 0, 0, 0},
      {"pseudo colours", 1, -1, 0, 0, 0, 0},
      {"red", 1, -2, 0, 0, 0, 0},
      {"blue", 1, -3, 0, 0, 0, 0},
      {"green", 1, -4, 0, 0, 0, 0},
      {"threshold", 2, 19, 100, 0, 0, 0},
      {"lighten", 2, 21, 20, 0, 0, 0},
      {"darken", 2, 22, 300, 0, 0, 0},
      {"more contrast", 2, 23, 50, 0, 0, 0},
      {"less contrast", 2, 24, 255, 0, 0, 0},
      {"gamma", 2, 26, 220000, 0, 0, 0},
      {"gamma none", 2, 26, 0, 0, 0, 0},
      {"posterize", 2, 27, 4, 0, 0, 0},
      {"colorize", 3, 29, 0, 255, 128, 40.5f},
  };
  for (const bool alpha : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (alpha ? " with alpha" : ""));
      QImage source = everyLevel(alpha);
      const ImageBitmap in = bitmapOf(source);
      const uint32_t size = c.call == 1   ? filtr1(&in, c.code)
                            : c.call == 2 ? filtr2(&in, c.code, c.value)
                                          : filtr3(&in, c.code, c.a, c.b, c.c);
      ASSERT_EQ(size, 256u | (3u << 16));
      QImage viaImage(source.size(), QImage::Format_ARGB32);
      ImageBitmap drawn = bitmapOf(viaImage);
      stretch(&drawn);

      QImage direct(source.size(), QImage::Format_ARGB32);
      ImageBitmap out = bitmapOf(direct);
      out.flags = alpha ? 0 : IMAGE_BITMAP_HAS_ALPHA;  // a stale mark is replaced
      ASSERT_EQ(filterBitmap(&in, &out, c.call, c.code, c.value, c.a, c.b, c.c), 1);
      EXPECT_EQ(direct, viaImage);
      EXPECT_EQ(out.flags & IMAGE_BITMAP_HAS_ALPHA, drawn.flags & IMAGE_BITMAP_HAS_ALPHA);

      ImageBitmap inPlace = bitmapOf(source);
      ASSERT_EQ(filterBitmap(&inPlace, &inPlace, c.call, c.code, c.value, c.a, c.b, c.c), 1);
      EXPECT_EQ(source.convertToFormat(QImage::Format_ARGB32), viaImage);
    }

  // Codes that are no point filter, or belong to another call, are left to FILTR1/2/3.
  QImage source = everyLevel(false);
  ImageBitmap in = bitmapOf(source);
  for (const Case& c : {Case{"blur", 1, 12, 0, 0, 0, 0}, Case{"median", 2, 25, 3, 0, 0, 0},
                        Case{"negative as FILTR2", 2, 0, 0, 0, 0, 0}, Case{"repair", 3, 28, 0, 1, 0, 0.1f},
                        Case{"colorize NaN", 3, 29, 0, 1, 2, NAN}, Case{"no call", 4, 0, 0, 0, 0, 0}})
    EXPECT_EQ(filterBitmap(&in, &in, c.call, c.code, c.value, c.a, c.b, c.c), 0) << c.name;
  QImage small(10, 3, QImage::Format_RGB32);
  ImageBitmap other = bitmapOf(small);
  EXPECT_EQ(filterBitmap(&in, &other, 1, 0, 0, 0, 0, 0), 0);  // sizes differ
  EXPECT_EQ(filterBitmap(nullptr, &in, 1, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(source, everyLevel(false));
}

// The size of a turn is known before it is made, so the caller can give the bitmap to turn into.
TEST_F(CInterface, RotatedSizeComesBeforeTheTurn) {
  auto rotatedSize = get<decltype(&ROTATED_SIZE)>("ROTATED_SIZE");
  auto rotateBitmap = get<decltype(&ROTATE_BITMAP)>("ROTATE_BITMAP");
  ASSERT_TRUE(rotatedSize && rotateBitmap);
  auto pack = [](uint32_t w, uint32_t h) { return w | (h << 16); };
  EXPECT_EQ(rotatedSize(6000, 4000, 2, 20), pack(7008, 5812));
  EXPECT_EQ(rotatedSize(6000, 4000, 0, 0), pack(4000, 6000));
  EXPECT_EQ(rotatedSize(6000, 4000, 2, -270), pack(4000, 6000));
  EXPECT_EQ(rotatedSize(6000, 4000, 4, 0), pack(6000, 4000));
  EXPECT_EQ(rotatedSize(6000, 4000, 5, 0), 0u);
  EXPECT_EQ(rotatedSize(6000, 4000, 2, NAN), 0u);
  EXPECT_EQ(rotatedSize(16000, 16000, 2, 45), 0u);  // the turned picture would pass the limits
  EXPECT_EQ(rotatedSize(0, 4, 0, 0), 0u);

  QImage source = everyLevel(false);
  const ImageBitmap in = bitmapOf(source);
  QImage wrong(3, 256, QImage::Format_RGB32);
  ImageBitmap out = bitmapOf(wrong);
  EXPECT_EQ(rotateBitmap(&in, &out, 2, 90), 1);
  EXPECT_EQ(wrong.pixel(2, 0), source.pixel(0, 0));
  EXPECT_EQ(rotateBitmap(&in, &out, 2, 20), 0);  // a bitmap of another size is refused
  EXPECT_EQ(rotateBitmap(nullptr, &out, 0, 0), 0);
}

// A PNM file read by the library's own reader stays usable for the calls that need the picture itself
// before it is drawn: the mean level and saving in another format.
TEST_F(CInterface, ALoadedPnmCanBeMeasuredAndSavedBeforeItIsDrawn) {
  auto load = get<decltype(&LOAD_IMAGE_FROM_FILE)>("LOAD_IMAGE_FROM_FILE");
  auto mean = get<decltype(&MEAN)>("MEAN");
  auto save = get<decltype(&SAVE_IMAGE)>("SAVE_IMAGE");
  auto stretch = get<decltype(&STRETCH_IMAGE_AND_DELETE)>("STRETCH_IMAGE_AND_DELETE");
  writeFile("grey.pgm", QByteArray("P5 4 2 255\n") + QByteArray(8, char(90)));
  const QByteArray name = QFile::encodeName(path("grey.pgm"));
  ASSERT_EQ(load(name.constData(), 14), 4u | (2u << 16));
  EXPECT_NEAR(mean(), 90.0f, 0.01);
  ASSERT_EQ(save(QFile::encodeName(path("grey.png")).constData(), 4, 0, 75, 0, 0), 1);
  std::vector<uint32_t> pixels(8, 0);
  ImageBitmap out{4, 2, 16, pixels.data(), 0};
  stretch(&out);
  EXPECT_EQ(pixels, std::vector<uint32_t>(8, 0xFF5A5A5Au));
  EXPECT_EQ(QImage(path("grey.png")).pixel(3, 1), 0xFF5A5A5Au);
}

// Address space for a bitmap of any size that costs no memory until written: pages only read are the
// shared zero page.
class VirtualBitmap {
 public:
  VirtualBitmap(int32_t width, int32_t height) : bytes_(size_t(width) * size_t(height) * 4) {
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    bitmap_ = {width, height, width * 4, p == MAP_FAILED ? nullptr : static_cast<uint32_t*>(p), 0};
  }
  ~VirtualBitmap() {
    if (bitmap_.pixels) munmap(bitmap_.pixels, bytes_);
  }
  ImageBitmap* get() { return &bitmap_; }

 private:
  size_t bytes_;
  ImageBitmap bitmap_;
};

// Each call given a bitmap wider, taller or larger than the filters can take fails with 0 (these
// sizes used to end the process inside ImageMagick); the largest sizes allowed still work.
TEST_F(CInterface, BitmapsBeyondTheLimitsFailAndTheLargestAllowedWork) {
  auto filtr1 = get<decltype(&FILTR1)>("FILTR1");
  auto filtr2 = get<decltype(&FILTR2)>("FILTR2");
  auto filtr3 = get<decltype(&FILTR3)>("FILTR3");
  auto rotate = get<decltype(&ROTATE)>("ROTATE");
  auto stretch = get<decltype(&STRETCH_IMAGE_AND_DELETE)>("STRETCH_IMAGE_AND_DELETE");
  auto pack = [](int32_t w, int32_t h) { return uint32_t(w) | (uint32_t(h) << 16); };
  const std::function<uint32_t(const ImageBitmap*)> calls[] = {
      [&](const ImageBitmap* b) { return filtr1(b, 999); },
      [&](const ImageBitmap* b) { return filtr1(b, 2); },
      [&](const ImageBitmap* b) { return filtr2(b, 18, 1); },
      [&](const ImageBitmap* b) { return filtr3(b, 29, 10, 20, 30.0f); },
      [&](const ImageBitmap* b) { return rotate(b, 3, 0); },
  };
  const std::pair<int32_t, int32_t> tooLarge[] = {{16001, 1}, {1, 16001}, {11586, 11586}, {65535, 65535}};
  for (const auto& [w, h] : tooLarge) {
    VirtualBitmap bitmap(w, h);
    ASSERT_NE(bitmap.get()->pixels, nullptr);
    for (const auto& call : calls) EXPECT_EQ(call(bitmap.get()), 0u) << w << " x " << h;
    EXPECT_EQ(rotate(bitmap.get(), 2, 30.0f), 0u) << w << " x " << h;
  }
  for (const auto& [w, h] : {std::pair<int32_t, int32_t>{16000, 2}, {2, 16000}}) {
    VirtualBitmap bitmap(w, h);
    for (size_t i = 0; i < std::size(calls); ++i)
      EXPECT_EQ(calls[i](bitmap.get()), pack(w, h)) << w << " x " << h << ", call " << i;
    stretch(nullptr);
  }

  // A drawing target beyond the limits is left alone, and the current image is gone after it.
  uint32_t pixel = 0xFF808080u;
  ImageBitmap one{1, 1, 4, &pixel, 0};
  ASSERT_EQ(filtr1(&one, 0), pack(1, 1));
  VirtualBitmap target(16001, 1);
  stretch(target.get());
  EXPECT_EQ(target.get()->pixels[0], 0u);
  EXPECT_EQ(filtr1(&one, 999), pack(1, 1));  // still sound
  stretch(nullptr);
}

}  // namespace
}  // namespace tulm::test
