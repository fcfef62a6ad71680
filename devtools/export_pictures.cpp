// Writes every picture a skin may replace, as the program draws it with a skin's colours and turned to the
// skin's hue, into a folder of bitmaps: the start of a complete skin (scripts/make-skins runs it).
//   export_pictures <skin.exs> <hue 0..1> <saturation kept> <light saturation kept> <value kept> <out folder>
#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <set>

#include "app/startup.h"
#include "app/viewer_attachment.h"
#include "platform/file_type_registry.h"
#include "shell/main_window.h"
#include "ui/program.h"
#include "viewers/viewer_engine.h"

namespace {

// The desktop is left alone: nothing is registered while the pictures are drawn.
class NoFileTypes : public tulm::platform::FileTypeRegistry {
 public:
  bool createAssociation(const QString&, const QString&, int, const QString&, const QString&) override { return true; }
  bool hasAssociation(const QString&, const QString&, const QString&) override { return true; }
};

struct Turn {
  double hue, saturation, lightSaturation, value;
  // The same turn the skin script gives the record's colours.
  QRgb operator()(QRgb rgb) const {
    const QColor c = QColor::fromRgb(rgb).toHsv();
    const double v = c.valueF();
    const double keep = v < 0.8 ? saturation : lightSaturation;
    return QColor::fromHsvF(hue, c.hsvSaturationF() * keep, v * value).rgb();
  }
};

// The picture over the background its control shows, its own colours turned.
QImage skinned(const QLabel& label, const Turn& turn) {
  const QImage picture = label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  // The colour that shows round the picture: its own when it fills its background, else its nearest parent's
  // that does.
  const QWidget* filled = &label;
  while (filled->parentWidget() && !filled->autoFillBackground()) filled = filled->parentWidget();
  const QRgb back = filled->palette().color(filled->backgroundRole()).rgb();
  QImage out(picture.size(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      const QRgb t = turn(qRgb(qRed(p), qGreen(p), qBlue(p)));
      const int a = qAlpha(p);
      auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a)) / 255; };
      out.setPixel(x, y, qRgb(mix(qRed(t), qRed(back)), mix(qGreen(t), qGreen(back)), mix(qBlue(t), qBlue(back))));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 7) {
    std::fprintf(stderr, "usage: export_pictures <skin.exs> <hue> <saturation> <light saturation> <value> <out>\n");
    return 2;
  }
  QFile skin(args[1]);
  if (!skin.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "export_pictures: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  const Turn turn{args[2].toDouble(), args[3].toDouble(), args[4].toDouble(), args[5].toDouble()};
  const QString out = args[6];

  // A program folder of its own holding the skin's settings, so every control shows the skin's colours.
  QTemporaryDir home;
  QDir(home.path()).mkpath("data");
  QFile setup(home.path() + "/data/setup.dat");
  if (!setup.open(QIODevice::WriteOnly) || setup.write(skin.readAll()) < 0) return 1;
  setup.close();
  // The image library of this build, so the viewer can show the picture below.
  QFile::link(QCoreApplication::applicationDirPath() + "/../bin/data/image.dll", home.path() + "/data/image.dll");
  qputenv("TULM_HOME", home.path().toUtf8());
  NoFileTypes noFileTypes;
  tulm::platform::ScopedService<tulm::platform::FileTypeRegistry> desktopLeftAlone(&noFileTypes);

  std::unique_ptr<tulm::RunningProgram> running = tulm::startProgram({});
  // The toolbars take their looks when they first show a file: show a picture, as a user would.
  running->mainWindow->show();
  QImage sample(64, 48, QImage::Format_RGB32);
  sample.fill(Qt::gray);
  const QString samplePath = home.path() + "/sample.png";
  sample.save(samplePath);
  tulm::ViewerEngine& engine = *running->viewer->engine;
  engine.open(samplePath, "1 KB", "Image", "01.01.2026 10:00", tulm::ForceKind::Image, true);
  QEventLoop shown;
  QTimer poll;
  QDeadlineTimer deadline(5000);
  // The picture is decoded off the window's thread after the viewer took it: give it a moment to arrive.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (deadline.hasExpired()) shown.quit();
    if (engine.mainButtonState() != tulm::ViewerEngine::kEmptyState) QTimer::singleShot(500, &shown, &QEventLoop::quit);
  });
  poll.start(20);
  shown.exec();
  QDir().mkpath(out);
  std::set<QString> written;
  for (const tulm::ThemedParts::Picture& picture : running->program.themes().pictures()) {
    // A file shared by several controls (email.bmp) is drawn from the first.
    if (!picture.control || picture.control->pixmap().isNull() || !written.insert(picture.file).second) continue;
    if (!skinned(*picture.control, turn).save(out + "/" + picture.file, "BMP")) {
      std::fprintf(stderr, "export_pictures: cannot write %s\n", qPrintable(out + "/" + picture.file));
      return 1;
    }
  }
  std::printf("%zu pictures in %s\n", written.size(), qPrintable(out));
  return 0;
}
