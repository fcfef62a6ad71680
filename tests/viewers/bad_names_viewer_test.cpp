// The viewer opens a file whose name is not UTF-8 by its own bytes, never the look-alike twin beside it.
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>

#include "core/file_names.h"
#include "viewer_engine_fixture.h"

namespace tulm {
namespace {

class BadNamesViewerTest : public test::ViewerEngineTest {
 protected:
  void SetUp() override {
    test::ViewerEngineTest::SetUp();
    installShippedResources();  // the real image library reads the file
  }
  // Writes bytes under a raw name in the folder "files" and returns the path the panels would hand over.
  QString rawFile(const QByteArray& name, const QByteArray& bytes) {
    QDir().mkpath(path("files"));
    const QByteArray full = pathBytes(path("files")) + "/" + name;
    const int fd = ::open(full.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    raw_.push_back(full);
    return pathFromBytes(full);
  }
  static QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
  void TearDown() override {
    // The temporary folder cannot remove names that are not UTF-8 itself.
    for (const QByteArray& name : raw_) ::unlink(name.constData());
    test::ViewerEngineTest::TearDown();
  }
  std::vector<QByteArray> raw_;
};

TEST_F(BadNamesViewerTest, TextAndImageOpenByTheirBytesNotTheTwin) {
  const QString text = rawFile("note\xff.txt", "bytes");
  rawFile("note\xef\xbf\xbd.txt", "twin");  // what a lossy decoding of the name would open
  openNow(text);
  ASSERT_TRUE(engine->mainText());
  EXPECT_EQ(engine->mainMemo()->toPlainText(), "bytes");

  const QString picture = rawFile("pic\xff.png", png(200, 100));
  rawFile("pic\xef\xbf\xbd.png", png(100, 200));
  openNow(picture);
  ASSERT_TRUE(engine->mainImage());
  ASSERT_TRUE(engine->paint());
  EXPECT_EQ(engine->paint()->property("pictureSize").toSize(), QSize(200, 100));  // the file itself
}

}  // namespace
}  // namespace tulm
