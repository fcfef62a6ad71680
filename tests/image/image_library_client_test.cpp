// The program's side of the image library: the format table and finding and loading data/image.dll.
#include <QFile>

#include "core/image_format_code.h"
#include "core/message_texts.h"
#include "image/image_library.h"
#include "program_folder_fixture.h"

namespace tulm::test {
namespace {

TEST(ImageFormatCode, FixedTableComparedExactly) {
  const std::pair<const char*, int> table[] = {
      {".BMP", 1},  {".GIF", 2},  {".JPG", 3},   {".JPEG", 3}, {".PNG", 4},   {".ICO", 5},  {".TIFF", 6}, {".TIF", 6},
      {".TGA", 7},  {".PCX", 8},  {".WBMP", 9},  {".WMF", 10}, {".EMF", 10},  {".JP2", 11}, {".J2K", 11}, {".JPC", 12},
      {".J2C", 12}, {".PGX", 13}, {".PNM", 14},  {".PGM", 14}, {".PPM", 14},  {".RAS", 15}, {".PSD", -1}, {".bmp", -1},
      {"BMP", -1},  {"", -1},     {".JPG ", -1}, {".PBM", -1}, {".JPEG2", -1}};
  for (const auto& [extension, code] : table) EXPECT_EQ(ImageFormatCode(extension), code) << extension;
}

TEST(ImageFormatCode, ExtensionOfAFileIsFromTheLastDotOfItsName) {
  EXPECT_EQ(image::upperDotExtension("/photos/holiday.2024/Beach.Jpeg"), ".JPEG");
  EXPECT_EQ(image::upperDotExtension("/photos/holiday.2024/README"), "");
  EXPECT_EQ(image::upperDotExtension("archive.tar.gz"), ".GZ");
  EXPECT_EQ(image::formatCodeOfFile("/a.b/photo.jpg"), 3);
  EXPECT_EQ(image::formatCodeOfFile("/a.jpg/photo"), -1);
}

class ImageLibraryFile : public ProgramFolderTest {
 protected:
  void TearDown() override {
    resetMessageTexts();
    ProgramFolderTest::TearDown();
  }
};

TEST_F(ImageLibraryFile, MissingLibraryIsReportedByEveryCall) {
  const image::ImageLibrary lib;
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_EQ(lib.error(), "File 'image.dll' not exist !");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  EXPECT_EQ(lib.load(path("x.png")).error, "File 'image.dll' not exist !");
  EXPECT_EQ(lib.loadForDisplay(path("x.png"), {10, 10}).error, "File 'image.dll' not exist !");
  EXPECT_EQ(lib.filter1(picture, 0).error, "File 'image.dll' not exist !");
  EXPECT_EQ(lib.rotate(picture, image::Rotation::Right).error, "File 'image.dll' not exist !");
  EXPECT_EQ(lib.save(picture, path("x.png"), {}), "File 'image.dll' not exist !");
  EXPECT_FALSE(QFile::exists(path("x.png")));
  EXPECT_FALSE(lib.meanLevel(picture).has_value());
}

TEST_F(ImageLibraryFile, UnloadableLibraryIsReported) {
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QByteArray otherLibrary;  // a real shared library without our functions
  for (const char* candidate : {"/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/x86_64-linux-gnu/libz.so.1",
                                "/lib/aarch64-linux-gnu/libz.so.1", "/usr/lib64/libz.so.1", "/usr/lib/libz.so.1"}) {
    QFile f(candidate);
    if (f.open(QIODevice::ReadOnly)) {
      otherLibrary = f.readAll();
      break;
    }
  }
  ASSERT_FALSE(otherLibrary.isEmpty());
  const Case cases[] = {{"garbage", QByteArray(4096, '\x7f')}, {"empty", {}}, {"other library", otherLibrary}};
  for (const Case& c : cases) {
    writeFile("data/image.dll", c.bytes);
    const image::ImageLibrary lib;
    EXPECT_FALSE(lib.isLoaded()) << c.what;
    EXPECT_EQ(lib.error(), "Error in load file 'image.dll' !") << c.what;
    EXPECT_EQ(lib.load(path("x.png")).error, "Error in load file 'image.dll' !") << c.what;
  }
}

TEST_F(ImageLibraryFile, TextsFollowTheLanguageAndTheLibraryIsFoundOnceItIsThere) {
  setMessageText(414, "Keine image.dll");
  EXPECT_EQ(image::ImageLibrary().error(), "Keine image.dll");

  installShippedResources();  // brings the built data/image.dll
  const image::ImageLibrary lib;
  ASSERT_TRUE(lib.isLoaded()) << lib.error().toStdString();
  QImage picture(6, 4, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  const image::ImageResult turned = lib.rotate(picture, image::Rotation::Right);
  ASSERT_TRUE(turned.ok());
  EXPECT_EQ(turned.image.size(), QSize(4, 6));
  EXPECT_EQ(turned.image.pixel(0, 0), qRgb(10, 20, 30));

  QFile::remove(path("data/image.dll"));  // gone while the program runs: reported again
  EXPECT_EQ(image::ImageLibrary().error(), "Keine image.dll");
}

}  // namespace
}  // namespace tulm::test
