// The C interface itself, for callers that do not go through the client: bitmaps of other sizes and
// strides, discarding, and null arguments.
#include <dlfcn.h>
#include <image_library.h>

#include <QFile>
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

}  // namespace
}  // namespace tulm::test
