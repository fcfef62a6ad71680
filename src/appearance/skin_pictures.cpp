// Loading a skin's bitmaps into the registered pictures.
#include "appearance/skin_pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>

namespace tulm::appearance {

int applySkinPictures(const ThemedParts& parts, const QString& programFolder, const QString& skin) {
  const QString folder = programFolder + "/Skins/" + skin + "/";
  int replaced = 0;
  for (const ThemedParts::Picture& picture : parts.pictures()) {
    if (!picture.control) continue;
    const QString path = folder + picture.file;
    if (!QFileInfo(path).isFile()) continue;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
      std::fprintf(stderr, "tulmcommander: the skin picture %s cannot be read (%s); the built-in one stays\n",
                   qPrintable(path), qPrintable(reader.errorString()));
      continue;
    }
    picture.control->setPixmap(QPixmap::fromImage(image));
    ++replaced;
  }
  for (const auto& step : parts.picturesLoaded()) step();
  return replaced;
}

}  // namespace tulm::appearance
