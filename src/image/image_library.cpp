#include "image/image_library.h"

#include <dlfcn.h>
#include <image_library.h>  // the C interface of imagelib/include (not this folder's header)

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <memory>
#include <mutex>

#include "core/atomic_file.h"
#include "core/file_names.h"
#include "core/image_format_code.h"
#include "core/message_texts.h"
#include "core/program_folder.h"

namespace tulm::image {

struct ImageLibrary::Api {
  decltype(&::LOAD_IMAGE_FROM_FILE) loadImageFromFile;
  decltype(&::LOAD_IMAGE_FOR_DISPLAY) loadImageForDisplay;
  decltype(&::LOAD_THUMBNAIL) loadThumbnail;
  decltype(&::GET_IMAGE_FILE_SIZE) getImageFileSize;
  decltype(&::GET_IMAGE_SETTING) getImageSetting;
  decltype(&::STRETCH_IMAGE_AND_DELETE) stretchImageAndDelete;
  decltype(&::FILTR1) filtr1;
  decltype(&::FILTR2) filtr2;
  decltype(&::FILTR3) filtr3;
  decltype(&::ROTATE) rotate;
  decltype(&::MEAN) mean;
  decltype(&::SAVE_IMAGE) saveImage;
  decltype(&::FILTER_BITMAP) filterBitmap;
  decltype(&::ROTATED_SIZE) rotatedSize;
  decltype(&::ROTATE_BITMAP) rotateBitmap;
};

namespace {

const char* const kSaveFailed = "Error save image !";

template <class F>
bool resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(::dlsym(handle, name));
  return target != nullptr;
}

// Loads the library at a resolved path once for the process; nullptr when it is not a usable library.
// Failures are not remembered, so a library put in place later is found.
const ImageLibrary::Api* apiFor(const QString& canonicalPath) {
  static std::mutex mutex;
  static QHash<QString, std::shared_ptr<ImageLibrary::Api>> loaded;
  std::lock_guard<std::mutex> guard(mutex);
  if (auto it = loaded.constFind(canonicalPath); it != loaded.constEnd()) return it->get();
  void* handle = ::dlopen(QFile::encodeName(canonicalPath).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto api = std::make_shared<ImageLibrary::Api>();
  const bool complete = resolve(handle, "LOAD_IMAGE_FROM_FILE", api->loadImageFromFile) &&
                        resolve(handle, "LOAD_IMAGE_FOR_DISPLAY", api->loadImageForDisplay) &&
                        resolve(handle, "LOAD_THUMBNAIL", api->loadThumbnail) &&
                        resolve(handle, "GET_IMAGE_FILE_SIZE", api->getImageFileSize) &&
                        resolve(handle, "GET_IMAGE_SETTING", api->getImageSetting) &&
                        resolve(handle, "STRETCH_IMAGE_AND_DELETE", api->stretchImageAndDelete) &&
                        resolve(handle, "FILTR1", api->filtr1) && resolve(handle, "FILTR2", api->filtr2) &&
                        resolve(handle, "FILTR3", api->filtr3) && resolve(handle, "ROTATE", api->rotate) &&
                        resolve(handle, "MEAN", api->mean) && resolve(handle, "SAVE_IMAGE", api->saveImage) &&
                        resolve(handle, "FILTER_BITMAP", api->filterBitmap) &&
                        resolve(handle, "ROTATED_SIZE", api->rotatedSize) &&
                        resolve(handle, "ROTATE_BITMAP", api->rotateBitmap);
  if (!complete) {
    ::dlclose(handle);
    return nullptr;
  }
  loaded.insert(canonicalPath, api);  // kept loaded until the process ends
  return api.get();
}

// The library keeps one current image between calls, so each sequence of calls runs alone.
std::mutex& sequenceLock() {
  static std::mutex mutex;
  return mutex;
}

QSize unpack(quint32 packed) { return QSize(int(packed & 0xFFFF), int(packed >> 16)); }

// A view of a QImage as the library's bitmap; converts only when the format is not 32-bit already.
class BitmapView {
 public:
  explicit BitmapView(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
      image_ = image;
    else
      image_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bitmap_.width = image_.width();
    bitmap_.height = image_.height();
    bitmap_.stride = int32_t(image_.bytesPerLine());
    // The library only reads from it; constBits() keeps the shared QImage data from being detached.
    bitmap_.pixels = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image_.constBits()));
    bitmap_.flags = image_.format() == QImage::Format_RGB32 ? IMAGE_BITMAP_OPAQUE : 0;
  }
  const ImageBitmap* get() const { return image_.isNull() ? nullptr : &bitmap_; }
  QImage::Format format() const { return image_.format(); }

 private:
  QImage image_;
  ImageBitmap bitmap_{};
};

// Draws the library's current image into a new QImage of the given size (and discards it there).
QImage takeCurrent(const ImageLibrary::Api& api, QSize size) {
  QImage image;
  if (!size.isEmpty()) image = QImage(size, QImage::Format_ARGB32);
  if (image.isNull()) {
    api.stretchImageAndDelete(nullptr);
    return {};
  }
  ImageBitmap bitmap{image.width(), image.height(), int32_t(image.bytesPerLine()),
                     reinterpret_cast<uint32_t*>(image.bits()), 0};
  api.stretchImageAndDelete(&bitmap);
  if (!(bitmap.flags & IMAGE_BITMAP_HAS_ALPHA)) image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
}

// A new picture of the size for the library to draw into straight, as a bitmap of it.
struct Drawn {
  QImage image;
  ImageBitmap bitmap{};

  Drawn(QSize size, QImage::Format format) : image(size, format) {
    bitmap = {image.width(), image.height(), int32_t(image.bytesPerLine()), reinterpret_cast<uint32_t*>(image.bits()),
              0};
  }
  // The picture, 32-bit without alpha unless the library found transparency.
  ImageResult done() {
    if (!(bitmap.flags & IMAGE_BITMAP_HAS_ALPHA)) image.reinterpretAsFormat(QImage::Format_RGB32);
    return {image, {}};
  }
};

}  // namespace

QString ImageLibrary::libraryPath() { return programPath("data/image.dll"); }

ImageLibrary::ImageLibrary() {
  const QFileInfo file(libraryPath());
  if (!file.exists()) {
    error_ = messageText(MessageLine::LibraryMissing);
    return;
  }
  api_ = apiFor(file.canonicalFilePath());
  if (!api_) error_ = messageText(MessageLine::LibraryNotLoadable);
}

LoadedImage ImageLibrary::loadFile(const QString& path, QSize box) const {
  LoadedImage result;
  if (!api_) {
    result.error = error_;
    return result;
  }
  const QByteArray name = pathBytes(path);
  const int format = formatCodeOfFile(path);
  std::lock_guard<std::mutex> guard(sequenceLock());
  const quint32 packed = box.isValid() && !box.isEmpty()
                             ? api_->loadImageForDisplay(name.constData(), format, box.width(), box.height())
                             : api_->loadImageFromFile(name.constData(), format);
  if (packed != 0) {
    uint32_t encode = 0;
    unsigned char quality = 0;
    const quint32 dpi = api_->getImageSetting(&encode, &quality);
    result.settings = {encode, quality, int(dpi & 0xFFFF), int(dpi >> 16)};
    result.fileSize = unpack(api_->getImageFileSize());
    result.image = takeCurrent(*api_, unpack(packed));
  }
  if (result.image.isNull()) {
    result = {};
    result.error = messageText(MessageLine::ErrorLoadImage);
  }
  return result;
}

LoadedImage ImageLibrary::loadForDisplay(const QString& path, QSize box) const {
  return loadFile(path, box);  // an empty box loads full size
}

QImage ImageLibrary::loadThumbnail(const QString& path, int largestSide) const {
  if (!api_ || largestSide < 1) return {};
  QImage buffer(largestSide, largestSide, QImage::Format_ARGB32);
  if (buffer.isNull()) return {};
  ImageBitmap bitmap{buffer.width(), buffer.height(), int32_t(buffer.bytesPerLine()),
                     reinterpret_cast<uint32_t*>(buffer.bits()), 0};
  // No sequence lock: the thumbnail call keeps no current image.
  if (api_->loadThumbnail(pathBytes(path).constData(), formatCodeOfFile(path), largestSide, &bitmap) == 0) return {};
  QImage picture = buffer.copy(0, 0, bitmap.width, bitmap.height);
  if (!(bitmap.flags & IMAGE_BITMAP_HAS_ALPHA)) picture.reinterpretAsFormat(QImage::Format_RGB32);
  return picture;
}

LoadedImage ImageLibrary::load(const QString& path) const { return loadFile(path, QSize()); }

template <class Call>
ImageResult ImageLibrary::change(const QImage& image, Call call) const {
  ImageResult result;
  if (!api_) {
    result.error = error_;
    return result;
  }
  const BitmapView view(image);
  std::lock_guard<std::mutex> guard(sequenceLock());
  const quint32 packed = view.get() ? call(view.get()) : 0;
  if (packed != 0) result.image = takeCurrent(*api_, unpack(packed));
  if (result.image.isNull()) result.error = messageText(MessageLine::ErrorLoadImage);
  return result;
}

std::optional<ImageResult> ImageLibrary::pointFilter(const QImage& image, int call, int code, int value, int a, int b,
                                                     float c) const {
  if (!api_) return std::nullopt;
  const BitmapView view(image);
  if (!view.get()) return std::nullopt;
  Drawn out(image.size(), view.format());
  if (out.image.isNull() || !api_->filterBitmap(view.get(), &out.bitmap, call, code, value, a, b, c))
    return std::nullopt;
  return out.done();
}

ImageResult ImageLibrary::filter1(const QImage& image, int code) const {
  if (auto done = pointFilter(image, 1, code)) return *done;
  return change(image, [&](const ImageBitmap* b) { return api_->filtr1(b, code); });
}

ImageResult ImageLibrary::filter2(const QImage& image, int code, int value) const {
  if (auto done = pointFilter(image, 2, code, value)) return *done;
  return change(image, [&](const ImageBitmap* b) { return api_->filtr2(b, code, value); });
}

ImageResult ImageLibrary::filter3(const QImage& image, int code, int a, int b, float c) const {
  if (auto done = pointFilter(image, 3, code, 0, a, b, c)) return *done;
  return change(image, [&](const ImageBitmap* bitmap) { return api_->filtr3(bitmap, code, a, b, c); });
}

ImageResult ImageLibrary::rotate(const QImage& image, Rotation mode, float angle) const {
  if (!api_) return {{}, error_};
  const BitmapView view(image);
  const quint32 packed = view.get() ? api_->rotatedSize(image.width(), image.height(), int(mode), angle) : 0;
  if (packed != 0) {
    Drawn out(unpack(packed), view.format());
    if (!out.image.isNull() && api_->rotateBitmap(view.get(), &out.bitmap, int(mode), angle)) return out.done();
  }
  return {{}, messageText(MessageLine::ErrorLoadImage)};
}

std::optional<float> ImageLibrary::meanLevel(const QImage& image) const {
  if (!api_) return std::nullopt;
  const BitmapView view(image);
  std::lock_guard<std::mutex> guard(sequenceLock());
  if (!view.get() || api_->filtr1(view.get(), 999) == 0) return std::nullopt;
  const float mean = api_->mean();
  api_->stretchImageAndDelete(nullptr);
  return mean;
}

QString ImageLibrary::save(const QImage& image, const QString& path, const ImageSettings& settings) const {
  if (!api_) return error_;
  const int format = formatCodeOfFile(path);
  const BitmapView view(image);
  if (format <= 0 || !view.get()) return QString::fromLatin1(kSaveFailed);
  // The library writes a new file beside the target, which replaces it only once the library says the save is
  // done: a failed encode, or a library that gives up half way through the file, never costs the old picture.
  const bool written = writeFileThrough(path, [&](const QString& newFile) {
    std::lock_guard<std::mutex> guard(sequenceLock());
    if (api_->filtr1(view.get(), 999) == 0) return false;
    const int done = api_->saveImage(pathBytes(newFile).constData(), format, settings.encodeOption, settings.quality,
                                     settings.dpiX, settings.dpiY);
    api_->stretchImageAndDelete(nullptr);
    return done != 0;
  });
  return written ? QString() : QString::fromLatin1(kSaveFailed);
}

}  // namespace tulm::image
