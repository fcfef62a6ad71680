// The C interface of the image library (data/image.dll): decode, encode, filter and rotate one current image.
//
// The library holds one current image between calls. Sizes come back packed: width in the low 16 bits,
// height in the high 16 bits; 0 means failure (no current image then). Every function catches its own
// errors: corrupt files, unknown codes and failed writes give 0, never a crash. Pictures and bitmaps
// are taken up to 16000 pixels a side and 128 MP (2^27 pixels); larger ones give 0 as well, and only
// regular files are read (a FIFO, a device or a folder gives 0 at once).
//
// Calling orders:
//   thumbnail:     LOAD_THUMBNAIL on a bitmap of max_side x max_side, from any thread;
//   show a file:   LOAD_IMAGE_FOR_DISPLAY (or LOAD_IMAGE_FROM_FILE), a bitmap of the returned size,
//                  GET_IMAGE_SETTING, STRETCH_IMAGE_AND_DELETE on the bitmap;
//   change it:     FILTR1/FILTR2/FILTR3/ROTATE on the shown bitmap, a new bitmap of the returned size,
//                  STRETCH_IMAGE_AND_DELETE on it;
//   save:          FILTR1 with 999, SAVE_IMAGE, STRETCH_IMAGE_AND_DELETE with NULL;
//   mean level:    FILTR1 with 999, MEAN, STRETCH_IMAGE_AND_DELETE with NULL.
// Without a current image, straight between the caller's bitmaps (the quick way for large pictures):
//   point filters: FILTER_BITMAP from the shown bitmap into one of its size, or into itself;
//   rotations:     ROTATED_SIZE, a bitmap of that size, ROTATE_BITMAP into it.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define IMAGE_LIBRARY_EXPORT __attribute__((visibility("default")))
#else
#define IMAGE_LIBRARY_EXPORT
#endif

// A 32-bit pixel buffer owned by the caller (it stands where a device context or bitmap handle would).
// `pixels` points at the top row; row y starts at (uint8_t*)pixels + y * stride. Each pixel is one
// uint32_t 0xAARRGGBB in host byte order, alpha not premultiplied: the layout of QImage::Format_ARGB32
// (and of Format_RGB32 when alpha is 0xFF), so a QImage's bits() can be passed without copying.
typedef struct ImageBitmap {
  int32_t width;
  int32_t height;
  int32_t stride;    // bytes from one row to the next, at least width * 4
  uint32_t* pixels;  // width x height pixels, caller-owned
  // In: IMAGE_BITMAP_OPAQUE tells the library to ignore the alpha byte (RGB32 buffers).
  // Out (STRETCH_IMAGE_AND_DELETE): IMAGE_BITMAP_HAS_ALPHA is set when a pixel is not fully opaque.
  uint32_t flags;
} ImageBitmap;

#define IMAGE_BITMAP_OPAQUE 1u
#define IMAGE_BITMAP_HAS_ALPHA 2u

// Format numbers (the extension table of the client): 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 ICO, 6 TIFF,
// 7 TGA, 8 PCX, 9 WBMP, 10 WMF/EMF, 11 JP2, 12 JPEG 2000 codestream, 13 PGX, 14 PNM, 15 Sun raster.
// Encode options (GET_IMAGE_SETTING, SAVE_IMAGE): 0 default, 1 none, 3 TIFF Group 4 fax, 4 TIFF PackBits,
// 5 TIFF JPEG.

// Loads the file at full resolution as the current image (a metafile drawn at most 2048 a side);
// returns its packed size, 0 on failure.
IMAGE_LIBRARY_EXPORT uint32_t LOAD_IMAGE_FROM_FILE(const char* path, int format);
// Loads the file for display: shrunk to fit max_width x max_height (never enlarged; JPEGs are decoded
// shrunk, metafiles drawn at that size). Returns the packed size of the current image; 0 on failure.
// Non-positive limits load full.
IMAGE_LIBRARY_EXPORT uint32_t LOAD_IMAGE_FOR_DISPLAY(const char* path, int format, int max_width, int max_height);
// Loads the file as a thumbnail: shrunk to fit max_side x max_side (never enlarged; JPEGs decoded shrunk) and
// drawn straight into target, whose buffer the caller gives for at least max_side x max_side pixels;
// target->width and target->height come back as the picture's size. It leaves the current image alone and
// holds no lock while decoding, so several threads may call it at once. Returns the packed size, 0 on failure.
IMAGE_LIBRARY_EXPORT uint32_t LOAD_THUMBNAIL(const char* path, int format, int max_side, ImageBitmap* target);
// Packed size of the last loaded file as stored (before any display shrinking); 0 when none.
IMAGE_LIBRARY_EXPORT uint32_t GET_IMAGE_FILE_SIZE(void);
// Fills the last loaded file's encode option and save quality (0..100); returns its resolution in DPI,
// horizontal low 16 bits, vertical high (0 where the file does not say).
IMAGE_LIBRARY_EXPORT uint32_t GET_IMAGE_SETTING(uint32_t* encode_option, unsigned char* quality);
// Draws the current image stretched onto the bitmap, then discards it. NULL only discards.
IMAGE_LIBRARY_EXPORT void STRETCH_IMAGE_AND_DELETE(ImageBitmap* target);
// Take the bitmap as the current image and apply a filter code (999: none); return the new packed size.
IMAGE_LIBRARY_EXPORT uint32_t FILTR1(const ImageBitmap* bitmap, int code);
IMAGE_LIBRARY_EXPORT uint32_t FILTR2(const ImageBitmap* bitmap, int code, int value);
IMAGE_LIBRARY_EXPORT uint32_t FILTR3(const ImageBitmap* bitmap, int code, int a, int b, float c);
// Mode 0 right (clockwise), 1 left, 2 clockwise by angle degrees (corners white, the picture sampled
// bilinearly unless the angle is a whole number of quarter turns), 3 mirror, 4 flip.
IMAGE_LIBRARY_EXPORT uint32_t ROTATE(const ImageBitmap* bitmap, int mode, float angle);
// The filters among FILTR1/FILTR2/FILTR3's codes (call 1, 2 or 3) whose result for a pixel depends on
// that pixel alone (negative, grey scale, levels, contrast, gamma, threshold, colorize and the like),
// from source into target of the same size; target may be source itself. Any thread may call it, and
// calls run side by side. Returns 1 when done, 0 for a code that is not one of these (FILTR1/2/3 then
// take it) or bitmaps the library does not take. The result equals the FILTR call's.
IMAGE_LIBRARY_EXPORT int FILTER_BITMAP(const ImageBitmap* source, ImageBitmap* target, int call, int code, int value,
                                       int a, int b, float c);
// Packed size of the picture ROTATE makes of a width x height one with the mode and angle; 0 for an
// unknown mode, an angle that is not finite or a result beyond the library's limits.
IMAGE_LIBRARY_EXPORT uint32_t ROTATED_SIZE(int32_t width, int32_t height, int mode, float angle);
// ROTATE from source into target, which has the size ROTATED_SIZE gives (the two must not overlap);
// calls run side by side like FILTER_BITMAP's. Returns 1 when done, 0 otherwise.
IMAGE_LIBRARY_EXPORT int ROTATE_BITMAP(const ImageBitmap* source, ImageBitmap* target, int mode, float angle);
// Mean level 0..255 (luma) of the current image; 0 without one.
IMAGE_LIBRARY_EXPORT float MEAN(void);
// Writes the current image; the current image stays. Returns 1 when the file was written, 0 otherwise
// (the old file, if any, is then left as it was). DPI values of 0 or less store no resolution.
IMAGE_LIBRARY_EXPORT int SAVE_IMAGE(const char* path, int format, uint32_t encode_option, unsigned char quality,
                                    int32_t dpi_x, int32_t dpi_y);

#ifdef __cplusplus
}
#endif
