// A picture as the image library hands it over, with the settings stored in its file, or the text to show instead.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace tulm {

// Encode option, save quality and resolution kept with each image (filled when a file is loaded).
struct ImageSettings {
  quint32 encodeOption = 0;  // 0 default (TIFF LZW), 1 none, 3 TIFF fax group 4, 4 TIFF PackBits, 5 TIFF JPEG
  quint8 quality = 75;       // 0..100
  int dpiX = 0;              // 0: the file does not say, and a save stores none
  int dpiY = 0;

  bool operator==(const ImageSettings&) const = default;
};

struct LoadedImage {
  QImage image;
  QSize fileSize;  // as stored in the file; image is smaller when loaded for display; empty means image's own
  ImageSettings settings;
  QString error;  // empty on success: the canvas caption naming the fault otherwise

  bool ok() const { return error.isEmpty(); }
};

// How the viewer loads a picture for showing (the image tier injects the library's loader).
using ImageLoader = std::function<LoadedImage(const QString& path, int formatCode, QSize canvas)>;

}  // namespace tulm
