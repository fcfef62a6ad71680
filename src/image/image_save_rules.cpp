// The rules of saving a picture and of the Image Options window.
#include "image/image_save_rules.h"

#include <iterator>
#include <optional>

#include "core/image_format_code.h"

namespace tulm::image {
namespace {

constexpr quint32 kEncodeOptions[] = {0, 1, 3, 4, 5};

std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QStringList imageSaveFilters() {
  return {
      "Supported files (*.bmp *.gif *.jpg *.jpeg *.png *.ico *.tif *.tiff *.tga *.pcx *.wbmp *.jp2 *.jpc *.pgx "
      "*.ras *.pnm)",
      "BMP (*.bmp)",
      "GIF (*.gif)",
      "JPG (*.jpg *.jpeg)",
      "PNG (*.png)",
      "ICO (*.ico)",
      "TIF (*.tif *.tiff)",
      "TGA (*.tga)",
      "PCX (*.pcx)",
      "WBMP (*.wbmp)",
      "JP2 (*.jp2)",
      "JPC (*.jpc)",
      "PGX (*.pgx)",
      "RAS (*.ras)"};
}

QString saveAsName(const QString& chosen) { return upperDotExtension(chosen).isEmpty() ? chosen + ".bmp" : chosen; }

bool canSaveAs(const QString& path) { return formatCodeOfFile(path) > 0; }

QString correctedQuality(const QString& text) {
  const std::optional<int> n = wholeNumber(text);
  if (!n || *n < 0) return "75";
  return *n > 100 ? "100" : text;
}

QString correctedResolution(const QString& text) {
  const std::optional<int> n = wholeNumber(text);
  return !n || *n < 0 ? "100" : text;
}

int encodeChoice(quint32 encodeOption) {
  for (int i = 0; i < int(std::size(kEncodeOptions)); ++i)
    if (kEncodeOptions[i] == encodeOption) return i;
  return 0;
}

quint32 encodeOptionOfChoice(int choice) {
  return choice >= 0 && choice < int(std::size(kEncodeOptions)) ? kEncodeOptions[choice] : 0;
}

}  // namespace tulm::image
