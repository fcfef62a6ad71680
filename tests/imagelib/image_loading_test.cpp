// Loading: metafiles, files that are not what their name says, broken files, and loading for display.
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>
#include <vector>

#include "image_test_support.h"

namespace tulm::test {
namespace {

// A placeable Windows metafile: 100 x 50 units, at 100 units per inch unless told, a red rectangle on it.
QByteArray redRectangleMetafile(quint16 unitsPerInch = 100) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, unitsPerInch, 0, 0};
  quint16 checksum = 0;
  for (quint16 w : placeable) {
    out << w;
    checksum ^= w;
  }
  out << checksum;
  // Records: size in 16-bit words, function, parameters (last coordinate first).
  const QList<QList<quint16>> records = {
      {0x020B, 0, 0},                  // SetWindowOrg
      {0x020C, 50, 100},               // SetWindowExt
      {0x02FC, 0, 0x00FF, 0x0000, 0},  // CreateBrushIndirect: solid, 0x000000FF red
      {0x012D, 0},                     // SelectObject 0
      {0x041B, 50, 100, 0, 0},         // Rectangle bottom, right, top, left
      {0x0000},                        // end
  };
  quint32 words = 9;
  quint32 largest = 0;
  for (const auto& r : records) {
    words += 2 + r.size();
    largest = std::max<quint32>(largest, 2 + r.size());
  }
  out << quint16(1) << quint16(9) << quint16(0x0300) << words << quint16(1) << largest << quint16(0);
  for (const auto& r : records) {
    out << quint32(2 + r.size());
    for (quint16 w : r) out << w;
  }
  return bytes;
}

TEST_F(ImageLibraryTest, MetafileIsReadButNotWritten) {
  const auto lib = library();
  writeFile("drawing.wmf", redRectangleMetafile());
  const image::LoadedImage back = lib.load(path("drawing.wmf"));
  ASSERT_TRUE(back.ok());
  EXPECT_GT(back.image.width(), back.image.height());
  const QRgb middle = back.image.pixel(back.image.width() / 2, back.image.height() / 2);
  EXPECT_GT(qRed(middle), 200);
  EXPECT_LT(qGreen(middle), 60);

  EXPECT_FALSE(lib.save(colourBlocks(), path("out.wmf"), {}).isEmpty());
  EXPECT_FALSE(QFile::exists(path("out.wmf")));
}

// Drawing time grows faster than the area: a tiny file may declare a poster of 100 x 50 inches.
TEST_F(ImageLibraryTest, MetafilesAreDrawnAtTheSizeShownNotTheSizeDeclared) {
  const auto lib = library();
  writeFile("poster.wmf", redRectangleMetafile(1));
  const image::LoadedImage shown = lib.loadForDisplay(path("poster.wmf"), {200, 200});
  ASSERT_TRUE(shown.ok());
  EXPECT_EQ(shown.image.size(), QSize(200, 100));
  EXPECT_EQ(shown.fileSize, QSize(7200, 3600));  // 72 pixels an inch
  EXPECT_GT(qRed(shown.image.pixel(100, 50)), 200);
  const image::LoadedImage full = lib.load(path("poster.wmf"));
  EXPECT_EQ(full.image.size(), QSize(2048, 1024));
  EXPECT_EQ(full.fileSize, QSize(7200, 3600));
}

// Thumbnails are made on several threads at once, each alike.
TEST_F(ImageLibraryTest, ThumbnailsComeShrunkAndAlikeFromSeveralThreadsAtOnce) {
  const auto lib = library();
  ASSERT_TRUE(colourBlocks(1600, 1200).save(path("photo.jpg"), "JPEG", 90));
  ASSERT_TRUE(colourBlocks(64, 48).save(path("small.png")));
  const QImage single = lib.loadThumbnail(path("photo.jpg"), 150);
  ASSERT_EQ(single.width(), 150);
  EXPECT_NEAR(single.height(), 113, 1);
  EXPECT_LT(
      meanChannelDifference(
          single, colourBlocks(1600, 1200).scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
      12);
  EXPECT_EQ(lib.loadThumbnail(path("small.png"), 150).size(), QSize(64, 48));  // never enlarged
  EXPECT_TRUE(lib.loadThumbnail(path("gone.jpg"), 150).isNull());

  std::vector<QImage> made(4 * 5);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) made[size_t(t * 5 + i)] = lib.loadThumbnail(path("photo.jpg"), 150);
    });
  for (std::thread& w : workers) w.join();
  for (const QImage& m : made) EXPECT_EQ(maxChannelDifference(m, single), 0);
}

struct BadFile {
  const char* name;
  QByteArray bytes;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class UnreadableFile : public ImageLibraryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, GivesErrorLoadImage) {
  const auto lib = library();
  writeFile(GetParam().name, GetParam().bytes);
  for (const image::LoadedImage& r :
       {lib.load(path(GetParam().name)), lib.loadForDisplay(path(GetParam().name), {64, 64})}) {
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "Error load image !");
    EXPECT_TRUE(r.image.isNull());
  }
  // The library is still sound afterwards.
  EXPECT_TRUE(lib.filter1(colourBlocks(), 0).ok());
}

QByteArray pngHeaderOnly() {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  colourBlocks().save(&buffer, "PNG");
  return png.left(40);
}

QByteArray hugeDeclaredBmp() {  // a header claiming 60000 x 60000 pixels, no pixel data
  QByteArray bmp("BM", 2);
  QDataStream out(&bmp, QIODevice::Append);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint32(54) << quint32(0) << quint32(54) << quint32(40) << qint32(60000) << qint32(60000) << quint16(1)
      << quint16(24) << quint32(0) << quint32(0) << quint32(2835) << quint32(2835) << quint32(0) << quint32(0);
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile,
                         ::testing::Values(BadFile{"empty.jpg", {}}, BadFile{"noise.png", QByteArray(3000, '\x5A')},
                                           BadFile{"text.bmp", "this is not a picture\n"},
                                           BadFile{"cut.png", pngHeaderOnly()}, BadFile{"huge.bmp", hugeDeclaredBmp()},
                                           BadFile{"vector.emf",
                                                   QByteArray::fromHex("0100000058000000") + QByteArray(80, '\0')},
                                           BadFile{"script.jpg", "push graphic-context\nviewbox 0 0 10 10\n"}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

TEST_F(ImageLibraryTest, MissingFileAndNonImageExtensionFail) {
  const auto lib = library();
  EXPECT_EQ(lib.load(path("nothing.png")).error, "Error load image !");
  writeFile("notes.txt", "hello");
  EXPECT_EQ(lib.load(path("notes.txt")).error, "Error load image !");
}

TEST_F(ImageLibraryTest, ContentDecidesWhenTheNameLies) {
  const auto lib = library();
  ASSERT_EQ(lib.save(colourBlocks(), path("real.png"), {}), QString());
  QFile::rename(path("real.png"), path("named.jpg"));
  const image::LoadedImage back = lib.load(path("named.jpg"));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(maxChannelDifference(back.image, colourBlocks()), 0);
}

TEST_F(ImageLibraryTest, FileNamesAreTakenLiterally) {
  const auto lib = library();
  for (const char* name : {"shot%d.png", "frame[1].png", "png:odd.png", "ünïcode name.png"}) {
    ASSERT_EQ(lib.save(colourBlocks(), path(name), {}), QString()) << name;
    EXPECT_TRUE(QFile::exists(path(name))) << name;
    EXPECT_TRUE(lib.load(path(name)).ok()) << name;
  }
}

TEST_F(ImageLibraryTest, DisplayLoadFitsTheBoxAndKnowsTheStoredSize) {
  const auto lib = library();
  ASSERT_EQ(lib.save(colourBlocks(1600, 1200), path("big.jpg"), {}), QString());
  ASSERT_EQ(lib.save(colourBlocks(1600, 1200), path("big.png"), {}), QString());
  for (const char* name : {"big.jpg", "big.png"}) {
    const image::LoadedImage shown = lib.loadForDisplay(path(name), {400, 400});
    ASSERT_TRUE(shown.ok()) << name;
    EXPECT_EQ(shown.image.size(), QSize(400, 300)) << name;
    EXPECT_EQ(shown.fileSize, QSize(1600, 1200)) << name;
    EXPECT_EQ(lib.load(path(name)).image.size(), QSize(1600, 1200)) << name;
  }
  // A picture smaller than the box is not enlarged.
  const image::LoadedImage small = lib.loadForDisplay(path("big.png"), {4000, 4000});
  EXPECT_EQ(small.image.size(), QSize(1600, 1200));
}

// libjpeg can decode at n/8 of the stored size, up to twice it; a display load takes the least n that
// covers the box, and never gives more than the file holds.
TEST_F(ImageLibraryTest, DisplayLoadOfAJpegIsNeverEnlarged) {
  const auto lib = library();
  struct Case {
    QSize stored, box, shown;
  };
  const Case cases[] = {
      {{64, 48}, {1920, 1080}, {64, 48}},     {{64, 48}, {64, 48}, {64, 48}},
      {{64, 48}, {63, 1000}, {63, 47}},       {{1000, 800}, {1920, 1080}, {1000, 800}},
      {{1000, 800}, {900, 1080}, {900, 720}}, {{1000, 800}, {130, 100}, {125, 100}},
      {{1000, 800}, {180, 144}, {180, 144}},  // not a smaller 1/8 decode left as it is
  };
  for (const Case& c : cases) {
    const QString name = QString("p%1x%2.jpg").arg(c.stored.width()).arg(c.stored.height());
    if (!QFile::exists(path(name))) {
      ASSERT_EQ(lib.save(colourBlocks(c.stored.width(), c.stored.height()), path(name), {}), QString());
    }
    const image::LoadedImage shown = lib.loadForDisplay(path(name), c.box);
    ASSERT_TRUE(shown.ok()) << name.toStdString();
    EXPECT_EQ(shown.image.size(), c.shown) << name.toStdString() << " in " << c.box.width() << " x " << c.box.height();
    EXPECT_EQ(shown.fileSize, c.stored) << name.toStdString();
  }
}

TEST_F(ImageLibraryTest, TransparencySurvivesAndOpaquePicturesComeBackOpaque) {
  const auto lib = library();
  QImage withHole(20, 10, QImage::Format_ARGB32);
  withHole.fill(qRgba(0, 0, 255, 255));
  withHole.setPixel(3, 3, qRgba(255, 0, 0, 0));
  ASSERT_EQ(lib.save(withHole, path("hole.png"), {}), QString());
  const image::LoadedImage back = lib.load(path("hole.png"));
  ASSERT_TRUE(back.ok());
  EXPECT_TRUE(back.image.hasAlphaChannel());
  EXPECT_EQ(qAlpha(back.image.pixel(3, 3)), 0);
  EXPECT_EQ(back.image.pixel(5, 5), qRgba(0, 0, 255, 255));

  ASSERT_EQ(lib.save(withHole, path("hole.jpg"), {}), QString());  // no transparency in JPEG: on white
  const image::LoadedImage flat = lib.load(path("hole.jpg"));
  EXPECT_EQ(flat.image.format(), QImage::Format_RGB32);
  EXPECT_GT(qGreen(flat.image.pixel(3, 3)), 100);
}

TEST_F(ImageLibraryTest, SaveReplacesWholeFilesOnlyAndLeavesNoTemporaries) {
  const auto lib = library();
  writeFile("keep.png", "old content");
  ASSERT_EQ(lib.save(colourBlocks(), path("keep.png"), {}), QString());
  EXPECT_TRUE(lib.load(path("keep.png")).ok());

  writeFile("keep.wmf", "old metafile");
  EXPECT_FALSE(lib.save(colourBlocks(), path("keep.wmf"), {}).isEmpty());
  EXPECT_EQ(readFile("keep.wmf"), "old metafile");
  EXPECT_FALSE(lib.save(colourBlocks(), path("no/such/folder/x.png"), {}).isEmpty());
  EXPECT_FALSE(lib.save(colourBlocks(), path("picture.psd"), {}).isEmpty());
  EXPECT_FALSE(QFile::exists(path("picture.psd")));

  const QStringList left = QDir(path("")).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, (QStringList{"keep.png", "keep.wmf"}));
}

TEST_F(ImageLibraryTest, SaveKeepsPermissionsAndWritesThroughLinks) {
  const auto lib = library();
  writeFile("shared.png", "old");
  QFile::setPermissions(path("shared.png"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  ASSERT_TRUE(QFile::link(path("shared.png"), path("link.png")));
  ASSERT_EQ(lib.save(colourBlocks(), path("link.png"), {}), QString());
  EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
  EXPECT_TRUE(lib.load(path("shared.png")).ok());
  const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;  // mirrors the owner's
  EXPECT_EQ(QFile::permissions(path("shared.png")) & ~user, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

}  // namespace
}  // namespace tulm::test

namespace tulm::test {
namespace {

// Cut and damaged copies of a good file of every format: each loads or fails, none brings the process down.
TEST_F(ImageLibraryTest, DamagedFilesOfEveryFormatNeverCrash) {
  const auto lib = library();
  for (const char* ext :
       {"bmp", "gif", "jpg", "png", "ico", "tif", "tga", "pcx", "wbmp", "jp2", "jpc", "pgx", "ppm", "ras"}) {
    const QString good = path(QString("good.") + ext);
    ASSERT_EQ(lib.save(colourBlocks(), good, {}), QString()) << ext;
    const QByteArray bytes = readFile(QString("good.") + ext);
    QList<QByteArray> damaged;
    for (qsizetype cut : {qsizetype(1), qsizetype(8), bytes.size() / 3, bytes.size() - 1}) damaged << bytes.left(cut);
    quint32 seed = 7;
    for (int round = 0; round < 4; ++round) {
      QByteArray b = bytes;
      for (int i = 0; i < 12; ++i) {
        seed = seed * 1664525u + 1013904223u;
        b[qsizetype(seed % quint32(b.size()))] = char(seed >> 24);
      }
      damaged << b;
    }
    for (const QByteArray& b : damaged) {
      writeFile(QString("bad.") + ext, b);
      const image::LoadedImage r = lib.load(path(QString("bad.") + ext));
      EXPECT_EQ(r.ok(), !r.image.isNull()) << ext;
      if (!r.ok()) {
        EXPECT_EQ(r.error, "Error load image !") << ext;
      }
    }
  }
  EXPECT_TRUE(lib.load(path("good.png")).ok());
}

}  // namespace
}  // namespace tulm::test

namespace tulm::test {
namespace {

// A JPEG whose orientation tag says "turn a quarter clockwise to view" (as cameras write them).
QByteArray sidewaysJpeg() {
  QImage picture(32, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) picture.setPixel(x, y, x < 16 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG", 95);
  const QByteArray exif = QByteArray::fromHex(
      "FFE10022"          // APP1, 34 bytes
      "457869660000"      // "Exif\0\0"
      "49492A0008000000"  // little-endian TIFF, first directory at 8
      "0100"
      "12010300010000000600"
      "0000"        // one entry: Orientation (SHORT) = 6
      "00000000");  // no next directory
  return jpeg.left(2) + exif + jpeg.mid(2);
}

TEST_F(ImageLibraryTest, CameraOrientationIsApplied) {
  const auto lib = library();
  writeFile("phone.jpg", sidewaysJpeg());
  for (const image::LoadedImage& shown : {lib.load(path("phone.jpg")), lib.loadForDisplay(path("phone.jpg"), {8, 8})}) {
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(shown.fileSize, QSize(16, 32));
    EXPECT_EQ(shown.image.width() * 2, shown.image.height());
    const QRgb top = shown.image.pixel(shown.image.width() / 2, 1);
    const QRgb bottom = shown.image.pixel(shown.image.width() / 2, shown.image.height() - 2);
    EXPECT_GT(qRed(top), 200);
    EXPECT_GT(qBlue(bottom), 200);
  }
}

}  // namespace
}  // namespace tulm::test

namespace tulm::test {
namespace {

// Binary PNM files of 8 and 16 bits are read by the library itself, and come out as ImageMagick gave
// them: header comments skipped, grey as grey, 16-bit samples rounded to the nearest 8-bit level, the
// file's settings the defaults. Other maximum values and shrunk display still go through ImageMagick.
TEST_F(ImageLibraryTest, PnmFilesReadAsBefore) {
  const auto lib = library();
  writeFile("hand.ppm", QByteArray("P6\n# made by hand\n2 1\n255\n") + QByteArray("\x0A\x14\x1E\xC8\x64\x00", 6));
  const image::LoadedImage colour = lib.load(path("hand.ppm"));
  ASSERT_TRUE(colour.ok());
  EXPECT_EQ(colour.image.format(), QImage::Format_RGB32);
  EXPECT_EQ(colour.image.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(colour.image.pixel(1, 0), qRgb(200, 100, 0));
  EXPECT_EQ(colour.fileSize, QSize(2, 1));
  EXPECT_EQ(colour.settings.quality, 75);
  EXPECT_EQ(colour.settings.encodeOption, 0u);
  EXPECT_EQ(colour.settings.dpiX, 0);

  writeFile("grey.pgm", QByteArray("P5 3 1 255\n") + QByteArray("\x00\x80\xFF", 3));
  const QImage grey = lib.load(path("grey.pgm")).image;
  EXPECT_EQ(grey.pixel(1, 0), qRgb(128, 128, 128));
  EXPECT_EQ(grey.pixel(2, 0), qRgb(255, 255, 255));

  QByteArray wide("P6 2 1 65535\n");
  for (int v : {10, 20, 30}) wide += char((v * 257 + 100) >> 8), wide += char((v * 257 + 100) & 0xFF);
  for (int v : {10, 20, 30}) wide += char((v * 257 + 200) >> 8), wide += char((v * 257 + 200) & 0xFF);
  writeFile("wide.ppm", wide);
  const QImage deep = lib.load(path("wide.ppm")).image;
  EXPECT_EQ(deep.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(deep.pixel(1, 0), qRgb(11, 21, 31));

  writeFile("thousand.pgm", QByteArray("P5 2 1 1000\n") + QByteArray("\x01\xF4\x03\xE8", 4));
  const QImage other = lib.load(path("thousand.pgm")).image;
  ASSERT_EQ(other.size(), QSize(2, 1));
  EXPECT_NEAR(qRed(other.pixel(0, 0)), 128, 1);
  EXPECT_EQ(other.pixel(1, 0), qRgb(255, 255, 255));

  writeFile("four.pgm", QByteArray("P5 4 2 255\n") + QByteArray(8, char(60)));
  const image::LoadedImage shrunk = lib.loadForDisplay(path("four.pgm"), {2, 2});
  EXPECT_EQ(shrunk.image.size(), QSize(2, 1));
  EXPECT_EQ(shrunk.fileSize, QSize(4, 2));
  EXPECT_EQ(lib.loadForDisplay(path("four.pgm"), {10, 10}).image.pixel(3, 1), qRgb(60, 60, 60));
}

}  // namespace
}  // namespace tulm::test
