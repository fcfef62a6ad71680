#include "viewers/image_format_code.h"

#include <QHash>

namespace tulm {

int imageFormatCode(const QString& dotExtension) {
  static const QHash<QString, int> table{
      {".BMP", 1},  {".GIF", 2},  {".JPG", 3},  {".JPEG", 3}, {".PNG", 4},  {".ICO", 5},  {".TIFF", 6}, {".TIF", 6},
      {".TGA", 7},  {".PCX", 8},  {".WBMP", 9}, {".WMF", 10}, {".EMF", 10}, {".JP2", 11}, {".J2K", 11}, {".JPC", 12},
      {".J2C", 12}, {".PGX", 13}, {".PNM", 14}, {".PGM", 14}, {".PPM", 14}, {".RAS", 15},
  };
  return table.value(dotExtension, -1);
}

}  // namespace tulm
