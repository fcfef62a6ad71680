// Files that are not pictures to be read in the ordinary way: special files, pictures declaring a
// size beyond the library's limits, and metafiles the decoder complains about. Each fails cleanly,
// at once, and silently.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <array>
#include <chrono>
#include <cstdio>
#include <future>

#include "image_test_support.h"

namespace tulm::test {
namespace {

using namespace std::chrono_literals;

// Loads path in both ways in another thread; false when that has not ended within a few seconds.
// A FIFO that holds the call up is then opened for writing and closed, which lets it end.
bool loadsFailWithoutWaiting(const image::ImageLibrary& lib, const QString& path) {
  auto both = std::async(std::launch::async, [&] {
    return !lib.load(path).ok() && lib.loadForDisplay(path, {64, 64}).error == "Error load image !";
  });
  if (both.wait_for(5s) == std::future_status::ready) return both.get();
  for (int i = 0; i < 2 && both.wait_for(0s) != std::future_status::ready; ++i) {
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    both.wait_for(1s);
  }
  both.wait();
  return false;
}

TEST_F(ImageLibraryTest, SpecialFilesAreRefusedWithoutWaiting) {
  const auto lib = library();
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(path("folder.png")));
  for (const QString& special : {path("pipe.png"), path("folder.png"), QString("/dev/zero"), QString("/dev/null")})
    EXPECT_TRUE(loadsFailWithoutWaiting(lib, special)) << special.toStdString();
  EXPECT_TRUE(lib.filter1(colourBlocks(), 0).ok());
}

quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc ^= quint8(ch);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A grey PNG of width x height declared in its header, with `rows` rows of black (all of them by
// default): a file of a few kilobytes at most, however large the picture it declares.
QByteArray blackPng(quint32 width, quint32 height, int bitDepth, quint32 rows = 0) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const QByteArray& data) {
    QDataStream(&png, QIODevice::Append) << quint32(data.size());
    const QByteArray body = QByteArray(type, 4) + data;
    png += body;
    QDataStream(&png, QIODevice::Append) << crc32(body);
  };
  QByteArray header;
  QDataStream(&header, QIODevice::WriteOnly)
      << width << height << quint8(bitDepth) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
  chunk("IHDR", header);
  const qsizetype rowBytes = 1 + (qsizetype(width) * bitDepth + 7) / 8;  // a filter byte, then the samples
  chunk("IDAT", qCompress(QByteArray(rowBytes * (rows ? rows : height), '\0'), 9).mid(4));  // zlib, no length
  chunk("IEND", {});
  return png;
}

struct DeclaredSize {
  const char* name;
  quint32 width, height;
  int bitDepth;
  quint32 rows;  // of pixel data in the file; 0 for all
};

void PrintTo(const DeclaredSize& c, std::ostream* os) { *os << c.name; }

class PictureBeyondTheLimits : public ImageLibraryTest, public ::testing::WithParamInterface<DeclaredSize> {};

TEST_P(PictureBeyondTheLimits, FailsAtItsHeader) {
  const auto lib = library();
  const DeclaredSize& c = GetParam();
  const QByteArray png = blackPng(c.width, c.height, c.bitDepth, c.rows);
  ASSERT_LT(png.size(), 64 * 1024);
  writeFile("big.png", png);
  const image::LoadedImage full = lib.load(path("big.png"));
  EXPECT_EQ(full.error, "Error load image !");
  EXPECT_TRUE(full.image.isNull());
  EXPECT_EQ(lib.loadForDisplay(path("big.png"), {640, 480}).error, "Error load image !");
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureBeyondTheLimits,
                         ::testing::Values(DeclaredSize{"wide", 16001, 2, 8, 0}, DeclaredSize{"tall", 2, 16001, 8, 0},
                                           DeclaredSize{"vast", 12000, 12000, 1, 0},
                                           DeclaredSize{"bomb", 65535, 65535, 8, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageLibraryTest, PicturesAtTheLimitsLoad) {
  const auto lib = library();
  writeFile("wide.png", blackPng(16000, 2, 8));
  EXPECT_EQ(lib.load(path("wide.png")).image.size(), QSize(16000, 2));
  writeFile("tall.png", blackPng(2, 16000, 8));
  EXPECT_EQ(lib.loadForDisplay(path("tall.png"), {100, 100}).fileSize, QSize(2, 16000));
}

// A placeable metafile header, then the raw records given.
QByteArray metafile(const QByteArray& records) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 100, 0, 0};
  quint16 checksum = 0;
  for (quint16 w : placeable) {
    out << w;
    checksum ^= w;
  }
  out << checksum << quint16(1) << quint16(9) << quint16(0x0300) << quint32(9 + records.size() / 2) << quint16(1)
      << quint32(5) << quint16(0);
  return bytes + records;
}

// What the process writes to its standard output and error while body runs.
template <class Body>
QByteArray printedBy(const QString& capture, Body body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int file = ::open(QFile::encodeName(capture).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  ::dup2(file, 1);
  ::dup2(file, 2);
  body();
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  ::close(savedOut);
  ::close(savedErr);
  ::close(file);
  QFile in(capture);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("cannot read the capture");
}

TEST_F(ImageLibraryTest, BrokenMetafilesFailWithoutPrinting) {
  const auto lib = library();
  const QByteArray start = QByteArray::fromHex(
      "050000000b0200000000"
      "050000000c0232006400");  // window 100 x 50
  const QByteArray end = QByteArray::fromHex("030000000000");
  const QByteArray records[] = {
      start + QByteArray::fromHex("004000001b04320064000000000000") + end,  // larger than the header allows
      start + QByteArray::fromHex("040000002d014d00").repeated(50) + end,   // selects objects never made
      start + QByteArray::fromHex("050000001b04"),                          // cut short
  };
  for (const QByteArray& r : records) {
    writeFile("broken.wmf", metafile(r));
    const QByteArray printed = printedBy(path("printed.txt"), [&] {
      EXPECT_EQ(lib.load(path("broken.wmf")).error, "Error load image !") << r.toHex().toStdString();
    });
    EXPECT_TRUE(printed.isEmpty()) << r.toHex().toStdString() << " printed:\n" << printed.toStdString();
  }
}

}  // namespace
}  // namespace tulm::test
