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
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "file_descriptor.h"
#include "image_core.h"
#include "muted_output.h"

namespace imagelib {
namespace {

// ImageMagick's OpenMP threads: more than a few make neighbourhood filters slower, not faster.
constexpr unsigned kMaxThreads = 4;
constexpr off_t kMaxFileBytes = off_t(1) << 30;
// Metafiles are drawn at the size they are shown, and opened in full at most this large a side:
// drawing time grows faster than the area, and a tiny file may declare a vast picture.
constexpr size_t kMaxMetafileSide = 2048;
constexpr double kMetafileDpi = 72;  // ImageMagick's resolution for metafiles unless told
// Pixel cache ImageMagick may take, in memory, in mapped files and on disk, before an operation fails
// instead of filling the machine: enough for a filter on a picture of the largest size. A stricter
// system policy still wins.
constexpr MagickCore::MagickSizeType kMemoryBytes = MagickCore::MagickSizeType(3) << 30;
constexpr MagickCore::MagickSizeType kMapBytes = MagickCore::MagickSizeType(4) << 30;
constexpr MagickCore::MagickSizeType kDiskBytes = MagickCore::MagickSizeType(4) << 30;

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

// The bytes read before the decoder is chosen: enough for the leading bytes any decoder is known by
// and for a PNM header with its comments.
constexpr size_t kHeadBytes = 64 * 1024;

// A picture file opened for reading, its first bytes read.
struct OpenedFile {
  FileDescriptor fd;
  size_t size = 0;
  std::vector<unsigned char> head;
};

// Opened without waiting, so a FIFO or a device cannot stall the caller, and only a regular file is
// read: the test is on the opened descriptor, so the file tested is the file read.
OpenedFile openPicture(const std::string& path) {
  OpenedFile file;
  file.fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd.get() < 0) throw std::runtime_error("cannot open " + path);
  struct stat info {};
  if (::fstat(file.fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file");
  if (info.st_size <= 0 || info.st_size > kMaxFileBytes) throw std::runtime_error("empty or oversized file");
  file.size = static_cast<size_t>(info.st_size);
  file.head.resize(std::min(file.size, kHeadBytes));
  const size_t done = readFully(file.fd.get(), file.head.data(), file.head.size(), 0);
  if (done == 0) throw std::runtime_error("empty file");
  file.head.resize(done);
  return file;
}

// The whole file in one buffer, handed to the blob as it is (no second copy of a large file).
Magick::Blob readWholeFile(const OpenedFile& file) {
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(file.size);
  std::copy(file.head.begin(), file.head.end(), bytes.get());
  size_t done = file.head.size();
  if (done < file.size) done += readFully(file.fd.get(), bytes.get() + done, file.size - done, done);
  Magick::Blob blob;
  blob.updateNoCopy(bytes.release(), done, Magick::Blob::NewAllocator);
  return blob;
}

std::string chooseDecoder(const std::vector<unsigned char>& head, int format) {
  const char* byFormat = coderOfFormat(format);
  if (!byFormat) throw std::runtime_error("unknown format number");
  // The table of leading bytes: complete without the coders being loaded first.
  MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
  const MagickCore::MagicInfo* magic =
      MagickCore::GetMagicInfo(head.data(), std::min<size_t>(head.size(), 4096), exception);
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

// The size to ask libjpeg for when a JPEG (its header read into `header`) is shown in a box of
// maxWidth x maxHeight; empty for none. libjpeg decodes at n/8 of the stored size, n up to 16, and
// ImageMagick derives the scale from the ratio of stored size to hint: a hint larger than the picture
// makes it decode enlarged. So a hint is given only when the picture is larger than the box, and it
// is the stored size at the least n/8 that covers the shown size (n < 8): a ratio of at least 1, and
// one that gives a scale no smaller than n/8.
std::string jpegSizeHint(const Magick::Image& header, size_t maxWidth, size_t maxHeight) {
  const size_t w = header.columns(), h = header.rows();
  if (w < 1 || h < 1) return {};
  const Magick::OrientationType orientation = header.orientation();
  if (orientation >= Magick::LeftTopOrientation && orientation <= Magick::LeftBottomOrientation)
    std::swap(maxWidth, maxHeight);  // the box as the file stores the picture, turned
  if (w <= maxWidth && h <= maxHeight) return {};
  const double scale = std::min(double(maxWidth) / double(w), double(maxHeight) / double(h));
  const size_t eighths = std::clamp<size_t>(size_t(std::ceil(scale * 8 - 1e-9)), 1, 8);
  if (eighths >= 8) return {};
  return std::to_string((w * eighths + 7) / 8) + "x" + std::to_string((h * eighths + 7) / 8);
}

// How to decode: the size hint for JPEG, the resolution to draw a metafile at (0: its own).
struct DecodeHints {
  std::string jpegSize;
  double metafileDpi = 0;
};

// The resolution that draws a metafile declared (at kMetafileDpi) as `declared` within the box; 0 when
// it fits as it is.
double metafileDpi(const Magick::Image& declared, size_t maxWidth, size_t maxHeight) {
  const size_t w = declared.columns(), h = declared.rows();
  if (w < 1 || h < 1 || (w <= maxWidth && h <= maxHeight)) return 0;
  return kMetafileDpi * std::min(double(maxWidth) / double(w), double(maxHeight) / double(h));
}

// Decodes the file's first picture (every picture of an icon) with the decoder named, or with
// `ping` only reads the headers: sizes known, no pixel memory asked for.
std::vector<Magick::Image> readFrames(const Magick::Blob& blob, const std::string& decoder, bool ping,
                                      const DecodeHints& hints = {}) {
  Magick::ReadOptions options;
  options.quiet(true);
  MagickCore::ImageInfo* info = options.imageInfo();
  info->ping = ping ? MagickCore::MagickTrue : MagickCore::MagickFalse;
  const bool icon = decoder == "ICO" || decoder == "ICON";
  if (!icon) {
    info->scene = 0;
    info->number_scenes = 1;
  }
  // The magick and a "CODER:" name pick the decoder, whatever the blob's leading bytes say (icons
  // have none).
  MagickCore::CopyMagickString(info->magick, icon ? "ICO" : decoder.c_str(), MaxTextExtent);
  MagickCore::FormatLocaleString(info->filename, MaxTextExtent, "%s:", info->magick);
  if (!hints.jpegSize.empty()) MagickCore::SetImageOption(info, "jpeg:size", hints.jpegSize.c_str());
  if (hints.metafileDpi > 0) {
    const std::string density = std::to_string(hints.metafileDpi) + "x" + std::to_string(hints.metafileDpi);
    MagickCore::CloneString(&info->density, density.c_str());
  }
  std::vector<Magick::Image> frames;
  if (decoder == "WMF") {
    // The muting swaps the process's output descriptors: one decode at a time may do it (thumbnails decode
    // on several threads), or a second one would keep the first's /dev/null as the output to restore.
    static std::mutex muting;
    const std::lock_guard<std::mutex> guard(muting);
    const MutedOutput muted;
    Magick::readImages(&frames, blob, options);
  } else {
    Magick::readImages(&frames, blob, options);
  }
  if (frames.empty()) throw std::runtime_error("no picture in the file");
  return frames;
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
    // Our own limits, not the distribution's policy; ImageMagick keeps the lower of these and its
    // policy. Its area limit only sends larger pictures to disk; loadFile holds the area itself.
    Magick::ResourceLimits::width(kMaxSide);
    Magick::ResourceLimits::height(kMaxSide);
    Magick::ResourceLimits::area(kMaxArea);
    Magick::ResourceLimits::memory(kMemoryBytes);
    Magick::ResourceLimits::map(kMapBytes);
    Magick::ResourceLimits::disk(kDiskBytes);
    // Errors come back to the caller as exceptions; nothing of a bad file is printed.
    MagickCore::SetWarningHandler([](MagickCore::ExceptionType, const char*, const char*) {});
    MagickCore::SetErrorHandler([](MagickCore::ExceptionType, const char*, const char*) {});
  });
}

LoadedFile loadFile(const std::string& path, int format, int maxWidth, int maxHeight) {
  OpenedFile file = openPicture(path);
  const std::string decoder = chooseDecoder(file.head, format);
  const bool shrink = maxWidth > 0 && maxHeight > 0;

  // Uncompressed pictures shown at their own size are read by our own code, straight into the bitmap.
  if (decoder == "PNM" || decoder == "PPM" || decoder == "PGM") {
    if (const std::optional<PnmPicture> pnm = readPnmHeader(file.head.data(), file.head.size(), file.size);
        pnm && (!shrink || (pnm->width <= size_t(maxWidth) && pnm->height <= size_t(maxHeight)))) {
      LoadedFile loaded;
      loaded.pnm = std::make_unique<PendingPnm>(PendingPnm{std::move(file.fd), *pnm});
      loaded.fileWidth = pnm->width;
      loaded.fileHeight = pnm->height;
      return loaded;
    }
  }
  const Magick::Blob blob = readWholeFile(file);

  // The headers first: a small file declaring a vast picture is refused before its pixel memory is
  // asked for, whatever the system's policy would allow.
  const std::vector<Magick::Image> declared = readFrames(blob, decoder, true);
  for (const Magick::Image& frame : declared)
    if (!withinLimits(frame.columns(), frame.rows())) throw std::runtime_error("picture too large");
  DecodeHints hints;
  if (shrink && decoder == "JPEG") hints.jpegSize = jpegSizeHint(declared.front(), size_t(maxWidth), size_t(maxHeight));
  if (decoder == "WMF")
    hints.metafileDpi = shrink ? metafileDpi(declared.front(), size_t(maxWidth), size_t(maxHeight))
                               : metafileDpi(declared.front(), kMaxMetafileSide, kMaxMetafileSide);

  LoadedFile loaded;
  Magick::Image& image = loaded.image;
  std::vector<Magick::Image> frames = readFrames(blob, decoder, false, hints);
  image = largestOf(frames);
  const MagickCore::Image* core = image.constImage();
  if (image.columns() < 1 || image.rows() < 1) throw std::runtime_error("empty image");
  loaded.fileWidth = core->magick_columns ? core->magick_columns : image.columns();
  loaded.fileHeight = core->magick_rows ? core->magick_rows : image.rows();
  loaded.settings = settingsOf(image);
  if (hints.metafileDpi > 0) {  // drawn smaller: the file's own size and resolution are the declared ones
    loaded.fileWidth = declared.front().columns();
    loaded.fileHeight = declared.front().rows();
    const FileSettings declaredSettings = settingsOf(declared.front());
    loaded.settings.dpiX = declaredSettings.dpiX;
    loaded.settings.dpiY = declaredSettings.dpiY;
  }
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
  if (shrink) {
    // Within the box, and never larger than the picture the file holds, whatever a decoder did.
    const size_t boxWidth = std::min(size_t(maxWidth), loaded.fileWidth);
    const size_t boxHeight = std::min(size_t(maxHeight), loaded.fileHeight);
    if (image.columns() > boxWidth || image.rows() > boxHeight) image.thumbnail(Magick::Geometry(boxWidth, boxHeight));
  }
  if (!withinLimits(image.columns(), image.rows())) throw std::runtime_error("picture too large");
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
