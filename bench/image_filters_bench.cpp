// One image operation of the viewer on a picture file, as the program runs it: the picture loaded at full
// size through the image library, then the filter or rotation on it. Prints the milliseconds of the operation
// alone on stderr. Usage: image_filters_bench PICTURE negative|blur|median5|rotate20
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "image/image_library.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PICTURE negative|blur|median5|rotate20\n", argv[0]);
    return 2;
  }
  const tulm::image::ImageLibrary library;
  if (!library.isLoaded()) {
    std::fprintf(stderr, "%s\n", qPrintable(library.error()));
    return 1;
  }
  const tulm::LoadedImage loaded = library.load(QString::fromLocal8Bit(argv[1]));
  if (!loaded.ok()) return 1;
  QElapsedTimer t;
  t.start();
  tulm::image::ImageResult r;
  const char* op = argv[2];
  if (!std::strcmp(op, "negative"))
    r = library.filter1(loaded.image, 0);
  else if (!std::strcmp(op, "blur"))
    r = library.filter1(loaded.image, 12);
  else if (!std::strcmp(op, "median5"))
    r = library.filter2(loaded.image, 25, 5);
  else if (!std::strcmp(op, "rotate20"))
    r = library.rotate(loaded.image, tulm::image::Rotation::Angle, 20);
  else
    return 2;
  std::fprintf(stderr, "%s %lld ms (%dx%d)\n", op, static_cast<long long>(t.elapsed()), r.image.width(),
               r.image.height());
  return r.ok() ? 0 : 1;
}
