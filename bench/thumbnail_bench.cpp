// The thumbnail strip's work on a folder: every picture of it decoded shrunk on the strip's worker threads and
// handed back in listing order, as the strip gets them. Prints the milliseconds to the first and to the last
// thumbnail; with OUTDIR the thumbnails are written there afterwards as PPM files for checking.
// Usage: thumbnail_bench FOLDER SIDE [THREADS [OUTDIR]]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <vector>

#include "image/image_library.h"
#include "image/thumbnail_loader.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIDE [THREADS [OUTDIR]]\n", argv[0]);
    return 2;
  }
  const tulm::image::ImageLibrary library;
  if (!library.isLoaded()) {
    std::fprintf(stderr, "%s\n", qPrintable(library.error()));
    return 1;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const int side = QString(argv[2]).toInt();
  QStringList paths;
  for (const QString& name : folder.entryList({"*.jpg", "*.JPG"}, QDir::Files, QDir::Name))
    paths << folder.filePath(name);
  tulm::image::ThumbnailLoader loader(
      [](const QString& path, int s) { return tulm::image::ImageLibrary().loadThumbnail(path, s); });
  if (argc > 3) loader.setMaxThreads(QString(argv[3]).toInt());
  std::vector<QImage> thumbnails(size_t(paths.size()));
  qint64 first = -1;
  int failed = 0, arrived = 0;
  QElapsedTimer t;
  QObject::connect(&loader, &tulm::image::ThumbnailLoader::ready, [&](int, int index, const QImage& picture) {
    if (first < 0) first = t.elapsed();
    failed += picture.isNull();
    thumbnails[size_t(index)] = picture;
    if (++arrived == int(paths.size())) app.quit();
  });
  t.start();
  loader.start(paths, side);
  if (!paths.isEmpty()) app.exec();
  const qint64 all = t.elapsed();
  std::fprintf(stderr, "%d thumbnails, first %lld ms, all %lld ms, %d failed\n", int(paths.size()),
               static_cast<long long>(first), static_cast<long long>(all), failed);
  if (argc > 4)
    for (int i = 0; i < int(paths.size()); ++i)
      thumbnails[size_t(i)].save(QDir(argv[4]).filePath(QFileInfo(paths[i]).completeBaseName() + ".ppm"));
  return failed ? 1 : 0;
}
