// The image library data/image.dll seen from the program: loaded once, called with QImages.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "viewers/loaded_image.h"

namespace tulm::image {

// The one picture type of the program, shared with the viewer that shows it.
using tulm::ImageSettings;
using tulm::LoadedImage;

struct ImageResult {
  QImage image;
  QString error;  // empty on success

  bool ok() const { return error.isEmpty(); }
};

// Right and Angle turn clockwise; an angle leaves the corners white. Mirror is left-right, Flip top-bottom.
enum class Rotation { Right = 0, Left = 1, Angle = 2, Mirror = 3, Flip = 4 };

// One use of the library; any thread may call it (calls are taken one at a time). Constructing it finds data/image.dll
// in the program folder; the library itself is loaded once per process for each path and kept, so making these often is
// cheap. When the file is missing or cannot be loaded, error() holds the text to show and every call gives that text
// back as its error.
class ImageLibrary {
 public:
  ImageLibrary();

  bool isLoaded() const { return api_ != nullptr; }
  // "File 'image.dll' not exist !" or "Error in load file 'image.dll' !" (language texts); empty when loaded.
  QString error() const { return error_; }
  static QString libraryPath();

  // For showing: shrunk to fit box (never enlarged), decoded shrunk where the format allows.
  LoadedImage loadForDisplay(const QString& path, QSize box) const;
  // A thumbnail whose longer side is at most largestSide, decoded shrunk; null on failure. Calls of this one run
  // side by side on several threads.
  QImage loadThumbnail(const QString& path, int largestSide) const;
  // Full resolution, for editing and saving.
  LoadedImage load(const QString& path) const;

  // Filter codes of the library: filter1 for codes up to 17 and the splits, filter2 for 18..27 with a
  // value, filter3 for 28 and 29. Point filters (negative, levels, contrast, gamma...) and rotations
  // run straight between the pictures, on every core and side by side with other calls.
  ImageResult filter1(const QImage& image, int code) const;
  ImageResult filter2(const QImage& image, int code, int value) const;
  ImageResult filter3(const QImage& image, int code, int a, int b, float c) const;
  ImageResult rotate(const QImage& image, Rotation mode, float angle = 0) const;
  // Mean level 0..255 of the picture; nothing when the library is not loaded or failed.
  std::optional<float> meanLevel(const QImage& image) const;
  // Writes the picture in the format of the path's extension with the settings. Empty on success, else
  // the text to show; a failed save leaves an existing file as it was.
  QString save(const QImage& image, const QString& path, const ImageSettings& settings) const;

  struct Api;

 private:
  LoadedImage loadFile(const QString& path, QSize box) const;
  template <class Call>
  ImageResult change(const QImage& image, Call call) const;
  // Filters that go pixel by pixel, straight into a new picture; nothing for other codes.
  std::optional<ImageResult> pointFilter(const QImage& image, int call, int code, int value = 0, int a = 0, int b = 0,
                                         float c = 0) const;

  const Api* api_ = nullptr;
  QString error_;
};

}  // namespace tulm::image
