// The C interface itself, for callers that do not go through the client: bitmaps of other sizes and
// strides, discarding, null arguments and bitmaps beyond the library's limits.
#include <dlfcn.h>
#include <image_library.h>
#include <sys/mman.h>

#include <QFile>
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
