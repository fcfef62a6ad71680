#include "image/library_image_loader.h"

#include <QGuiApplication>
#include <QScreen>

#include "image/image_library.h"

namespace tulm {

ImageLoader libraryImageLoader() {
  return [](const QString& path, int /*formatCode*/, QSize canvas) {
    LoadedImage out;
    const image::ImageLibrary library;
    if (!library.isLoaded()) {
      out.failure = library.error();
      return out;
    }
    QSize box = canvas;
    if (QScreen* s = QGuiApplication::primaryScreen()) box = box.expandedTo(s->size());
    const image::LoadedImage loaded = library.loadForDisplay(path, box);
    if (!loaded.ok()) {
      out.failure = loaded.error;
      return out;
    }
    out.picture = loaded.image;
    out.fileSize = loaded.fileSize;
    out.encodeOption = loaded.settings.encodeOption;
    out.quality = loaded.settings.quality;
    out.resolution =
        std::uint32_t(loaded.settings.dpiX & 0xFFFF) | (std::uint32_t(loaded.settings.dpiY & 0xFFFF) << 16);
    return out;
  };
}

}  // namespace tulm
