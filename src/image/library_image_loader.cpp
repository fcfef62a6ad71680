#include "image/library_image_loader.h"

#include <QGuiApplication>
#include <QScreen>

#include "image/image_library.h"

namespace tulm {

ImageLoader libraryImageLoader() {
  return [](const QString& path, int /*formatCode*/, QSize canvas) {
    const image::ImageLibrary library;
    if (!library.isLoaded()) {
      LoadedImage missing;
      missing.error = library.error();
      return missing;
    }
    QSize box = canvas;
    if (QScreen* s = QGuiApplication::primaryScreen()) box = box.expandedTo(s->size());
    return library.loadForDisplay(path, box);
  };
}

ImageLoader previewImageLoader() {
  return [](const QString& path, int /*formatCode*/, QSize box) {
    return image::ImageLibrary().loadForDisplay(path, box);
  };
}

}  // namespace tulm
