// Decoding and encoding files by format number, through ImageMagick blobs.
//
// Files are read and written by this code, never by ImageMagick's own file name handling: names with
// "%d", "[0]" or a "coder:" prefix mean nothing special here, and a failed encode leaves an existing
// file untouched because the result is written under a temporary name and renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "image_core.h"

namespace imagelib {
namespace {

// ImageMagick's OpenMP threads: more than a few make neighbourhood filters slower, not faster.
constexpr unsigned kMaxThreads = 4;
// Sizes travel packed in 16 bits each.
constexpr size_t kMaxSide = 65535;
constexpr std::streamoff kMaxFileBytes = std::streamoff(1) << 30;

// Decoder and encoder of each format number.
const char* coderOfFormat(int format) {
  switch (format) {
    case 1:
      return "BMP";
    case 2:
      return "GIF";
    case 3:
      return "JPEG";
    case 4:
      return "PNG";
    case 5:
      return "ICO";
    case 6:
      return "TIFF";
    case 7:
      return "TGA";
    case 8:
      return "PCX";
    case 9:
      return "WBMP";
    case 10:
      return "WMF";
    case 11:
      return "JP2";
    case 12:
      return "J2K";
    case 13:
      return "PGX";
    case 14:
      return "PNM";
    case 15:
      return "SUN";
    default:
      return nullptr;
  }
}

// Decoders that the leading bytes of a file may choose instead of the format number (a PNG saved
// with a .jpg name still opens). Only decoders of the table: content never reaches other coders.
bool isTableDecoder(const std::string& name) {
  static const char* const names[] = {"BMP",  "BMP2", "BMP3", "GIF",  "GIF87", "JPEG", "PNG", "ICO", "ICON",
                                      "TIFF", "TIF",  "PCX",  "WBMP", "WMF",   "JP2",  "J2K", "JPC", "J2C",
                                      "PGX",  "PNM",  "PBM",  "PGM",  "PPM",   "PAM",  "SUN", "RAS"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

std::string upperExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return ext;
}

std::vector<unsigned char> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxFileBytes) throw std::runtime_error("empty or oversized file");
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw std::runtime_error("read failed");
  return bytes;
}

std::string chooseDecoder(const std::vector<unsigned char>& bytes, int format) {
  const char* byFormat = coderOfFormat(format);
  if (!byFormat) throw std::runtime_error("unknown format number");
  // The table of leading bytes: complete without the coders being loaded first.
  MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
  const MagickCore::MagicInfo* magic =
      MagickCore::GetMagicInfo(bytes.data(), std::min<size_t>(bytes.size(), 4096), exception);
  MagickCore::DestroyExceptionInfo(exception);
  const char* detected = magic ? MagickCore::GetMagicName(magic) : nullptr;
  if (detected && isTableDecoder(detected)) return detected;
  return byFormat;
}

uint32_t encodeOptionOf(const Magick::Image& image) {
  if (image.magick() != "TIFF") return 0;
  switch (image.compressType()) {
    case Magick::NoCompression:
      return 1;
    case Magick::Group4Compression:
      return 3;
    case Magick::RLECompression:
      return 4;  // TIFF PackBits
    case Magick::JPEGCompression:
      return 5;
    default:
      return 0;
  }
}

FileSettings settingsOf(const Magick::Image& image) {
  FileSettings s;
  s.encodeOption = encodeOptionOf(image);
  const size_t quality = image.quality();
  s.quality = quality >= 1 && quality <= 100 ? static_cast<unsigned char>(quality) : 75;
  const MagickCore::Image* core = image.constImage();
  double factor = core->units == MagickCore::PixelsPerCentimeterResolution ? 2.54 : 1.0;
  auto dpi = [&](double value) {
    const double v = std::round(value * factor);
    return v > 0 && v <= 65535 ? static_cast<int>(v) : 0;
  };
  s.dpiX = dpi(core->x_resolution);
  s.dpiY = dpi(core->y_resolution);
  return s;
}

// Icon files hold several pictures; show the largest.
Magick::Image largestOf(std::vector<Magick::Image>& frames) {
  auto best = std::max_element(frames.begin(), frames.end(), [](const Magick::Image& a, const Magick::Image& b) {
    return a.columns() * a.rows() < b.columns() * b.rows();
  });
  return *best;
}

void toDisplayColorspace(Magick::Image& image) {
  switch (image.colorSpace()) {
    case Magick::sRGBColorspace:
    case Magick::RGBColorspace:
    case Magick::GRAYColorspace:
    case Magick::TransparentColorspace:
    case Magick::UndefinedColorspace:
      return;
    default:
      image.colorSpace(Magick::sRGBColorspace);
  }
}

// Pixels are mid-threshold black or white, so bilevel encoders keep the picture instead of
// normalising and dithering it on their own.
void makeBilevel(Magick::Image& image) {
  image.modifyImage();
  image.classType(Magick::DirectClass);
  const size_t w = image.columns(), h = image.rows();
  Magick::Pixels view(image);
  for (size_t y = 0; y < h; ++y) {
    MagickCore::PixelPacket* row = view.get(0, static_cast<ssize_t>(y), w, 1);
    for (size_t x = 0; x < w; ++x) {
      const double luma = 0.299 * row[x].red + 0.587 * row[x].green + 0.114 * row[x].blue;
      const MagickCore::Quantum q = luma >= QuantumRange / 2.0 ? QuantumRange : 0;
      row[x].red = row[x].green = row[x].blue = q;
    }
    view.sync();
  }
  image.type(Magick::BilevelType);
}

void flattenOnWhite(Magick::Image& image) {
  if (!image.matte()) return;
  Magick::Image canvas(Magick::Geometry(image.columns(), image.rows()), Magick::Color("white"));
  canvas.composite(image, 0, 0, Magick::OverCompositeOp);
  image = canvas;
  image.matte(false);
}

std::string encoderFor(int format, const std::string& path) {
  const std::string ext = upperExtension(path);
  switch (format) {
    case 10:
      throw std::runtime_error("metafiles are read only");
    case 11:
      return ext == ".J2K" ? "J2K" : "JP2";  // .j2k names a bare codestream by custom
    case 14:
      if (ext == ".PGM") return "PGM";
      if (ext == ".PPM") return "PPM";
      return "PNM";
    default: {
      const char* coder = coderOfFormat(format);
      if (!coder) throw std::runtime_error("unknown format number");
      return coder;
    }
  }
}

void writeFileReplacing(const std::string& requested, const void* data, size_t length) {
  // Saving over a link changes the file it points to, not the link.
  std::string path = requested;
  if (char* real = ::realpath(requested.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // A new name beside the target; created with 0666 so the umask applies as for any new file.
  std::random_device random;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder + "/." + name + "." + std::to_string(random() % 1000000000u) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw std::runtime_error("cannot create a file in " + folder);
  bool ok = true;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  const char* p = static_cast<const char*>(data);
  size_t left = length;
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

void initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    Magick::ResourceLimits::thread(std::min(kMaxThreads, cores));
    Magick::ResourceLimits::width(kMaxSide);
    Magick::ResourceLimits::height(kMaxSide);
  });
}

LoadedFile loadFile(const std::string& path, int format, int maxWidth, int maxHeight) {
  const std::vector<unsigned char> bytes = readWholeFile(path);
  const std::string decoder = chooseDecoder(bytes, format);
  const bool shrink = maxWidth > 0 && maxHeight > 0;
  const Magick::Blob blob(bytes.data(), bytes.size());

  LoadedFile loaded;
  Magick::Image& image = loaded.image;
  if (decoder == "ICO" || decoder == "ICON") {
    std::vector<Magick::Image> frames;
    Magick::ReadOptions options;
    options.quiet(true);
    MagickCore::CopyMagickString(options.imageInfo()->magick, "ICO", MaxTextExtent);  // icons have no magic
    Magick::readImages(&frames, blob, options);
    if (frames.empty()) throw std::runtime_error("no picture in icon");
    image = largestOf(frames);
  } else {
    image.quiet(true);
    image.subImage(0);
    image.subRange(1);
    image.magick(decoder);
    if (shrink && decoder == "JPEG")
      image.defineValue("jpeg", "size", std::to_string(maxWidth) + "x" + std::to_string(maxHeight));
    image.read(blob);
  }
  const MagickCore::Image* core = image.constImage();
  if (image.columns() < 1 || image.rows() < 1) throw std::runtime_error("empty image");
  loaded.fileWidth = core->magick_columns ? core->magick_columns : image.columns();
  loaded.fileHeight = core->magick_rows ? core->magick_rows : image.rows();
  loaded.settings = settingsOf(image);
  // Cameras store pictures sideways with an orientation tag (EXIF in JPEG, the TIFF tag); show them
  // the way they were taken. Other decoders report the file's row order here, already applied.
  const Magick::OrientationType orientation = image.orientation();
  const bool tagged = image.magick() == "JPEG" || image.magick() == "TIFF";
  if (tagged && orientation != Magick::UndefinedOrientation && orientation != Magick::TopLeftOrientation) {
    if (orientation >= Magick::LeftTopOrientation && orientation <= Magick::LeftBottomOrientation)
      std::swap(loaded.fileWidth, loaded.fileHeight);
    image.autoOrient();
  }
  toDisplayColorspace(image);
  if (shrink && (image.columns() > size_t(maxWidth) || image.rows() > size_t(maxHeight)))
    image.thumbnail(Magick::Geometry(size_t(maxWidth), size_t(maxHeight)));
  if (image.columns() > kMaxSide || image.rows() > kMaxSide) throw std::runtime_error("image too large");
  return loaded;
}

void saveFile(const Magick::Image& source, const std::string& path, int format, uint32_t encodeOption,
              unsigned char quality, int dpiX, int dpiY) {
  const std::string encoder = encoderFor(format, path);
  Magick::Image image = source;
  image.modifyImage();
  image.quiet(true);

  if (encoder == "JPEG" || encoder == "WBMP" || encoder == "PGX" || encoder == "PNM" || encoder == "PGM" ||
      encoder == "PPM" || encoder == "PCX")
    flattenOnWhite(image);
  if (encoder == "WBMP") makeBilevel(image);
  if (encoder == "ICO" && (image.columns() > 256 || image.rows() > 256)) {
    image.resize(Magick::Geometry(256, 256));  // icons hold at most 256 x 256
  }

  image.compressType(Magick::UndefinedCompression);
  image.quality(0);
  if (encoder == "JPEG" || encoder == "JP2" || encoder == "J2K") image.quality(std::clamp<int>(quality, 1, 100));
  if (encoder == "TIFF") {
    switch (encodeOption) {
      case 1:
        image.compressType(Magick::NoCompression);
        break;
      case 3:
        makeBilevel(image);
        image.compressType(Magick::Group4Compression);
        break;
      case 4:
        image.compressType(Magick::RLECompression);
        break;
      case 5:
        flattenOnWhite(image);
        image.compressType(Magick::JPEGCompression);
        image.quality(std::clamp<int>(quality, 1, 100));
        break;
      default:
        image.compressType(Magick::LZWCompression);
        break;
    }
  }

  image.modifyImage();
  MagickCore::Image* core = image.image();
  const bool withDpi = dpiX > 0 && dpiY > 0;
  core->units = withDpi ? MagickCore::PixelsPerInchResolution : MagickCore::UndefinedResolution;
  core->x_resolution = withDpi ? dpiX : 0;
  core->y_resolution = withDpi ? dpiY : 0;

  Magick::Blob blob;
  image.magick(encoder);
  image.write(&blob);
  if (blob.length() == 0) throw std::runtime_error("encoder produced nothing");
  writeFileReplacing(path, blob.data(), blob.length());
}

}  // namespace imagelib
