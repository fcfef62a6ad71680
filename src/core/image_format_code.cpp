#include "core/image_format_code.h"

#include <QFileInfo>

namespace tulm {

int ImageFormatCode(const QString& dotExtension) {
  struct Row {
    const char* extension;
    int code;
  };
  static const Row table[] = {
      {".BMP", 1},  {".GIF", 2},  {".JPG", 3},  {".JPEG", 3}, {".PNG", 4},  {".ICO", 5},  {".TIFF", 6}, {".TIF", 6},
      {".TGA", 7},  {".PCX", 8},  {".WBMP", 9}, {".WMF", 10}, {".EMF", 10}, {".JP2", 11}, {".J2K", 11}, {".JPC", 12},
      {".J2C", 12}, {".PGX", 13}, {".PNM", 14}, {".PGM", 14}, {".PPM", 14}, {".RAS", 15},
  };
  for (const Row& row : table)
    if (dotExtension == QLatin1String(row.extension)) return row.code;
  return -1;
}

namespace image {

QString upperDotExtension(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

int formatCodeOfFile(const QString& path) { return ImageFormatCode(upperDotExtension(path)); }

}  // namespace image
}  // namespace tulm
