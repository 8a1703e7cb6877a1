/*
 * Decodes PNG data from a file or a memory block into a 24-bit view, and writes a view back out as
 * PNG, through libpng. Both readers check the eight signature bytes, then give readWith a callback
 * that attaches their source; decode reads the header, sets up the conversions and lets libpng
 * write the rows straight into a new view. That view replaces the caller's after the last step has
 * succeeded, so a failed read changes nothing. The header, row and write steps each have their own
 * setjmp, which turns a libpng error into a false return.
 */
#include "platform/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Files.h"

namespace platform {
namespace {

// Pictures larger than this are refused: a corrupt header must not allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

struct MemoryReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap. With size 100 and offset 96, a
  // request for 8 bytes finds 4 left and png_error jumps out without returning, so the copy below
  // is not reached.
  if (reader->size - reader->offset < length) png_error(png, "unexpected end of data");
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
}

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// libpng reports errors by longjmp, so the two functions that call it keep no
// objects with destructors in their frames.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  // Set anew in each function that reads or writes, because a jump target is dead once the
  // function that called setjmp has returned.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Transparency is composited onto black (gamma 1: a plain linear blend), so a
  // transparent pixel reads as black, like any pixel outside a picture.
  png_color_16 black{};
  png_set_background(png, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  // Brings info up to date with the conversions asked for above, so that png_get_rowbytes reports
  // the converted row size, which decode checks.
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  return true;
}

bool readRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the closing chunk, so a picture cut off after its last row counts as a failure
  // too.
  png_read_end(png, nullptr);
  return true;
}

bool decode(png_structp png, png_infop info, PixelView& out, std::string* error) {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!readHeader(png, info, width, height)) {
    setError(error, "not a valid PNG picture");
    return false;
  }
  // Checked before the view is allocated; it also keeps both sides well inside the range of int
  // for the casts below.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    setError(error, "PNG picture size out of range");
    return false;
  }
  // Three bytes a pixel shows that the conversions took effect and that a row fits the view: 5
  // pixels need 15 bytes, and the view's padded row has 16.
  if (png_get_rowbytes(png, info) != 3 * static_cast<std::size_t>(width)) {
    setError(error, "unsupported PNG pixel format");
    return false;
  }
  PixelView view(static_cast<int>(width), static_cast<int>(height));
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = view.row(static_cast<int>(y));
  if (!readRows(png, rows.data())) {
    setError(error, "not a valid PNG picture");
    return false;
  }
  out = std::move(view);
  return true;
}

// Whatever attach hands to libpng must live until this returns, since decode reads through it.
// Both structs are released on success and failure alike.
template <typename AttachSource>
bool readWith(AttachSource attach, PixelView& out, std::string* error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    setError(error, "cannot start the PNG decoder");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (info) {
    attach(png);
    ok = decode(png, info, out, error);
  } else {
    setError(error, "cannot start the PNG decoder");
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok;
}

bool writeRows(png_structp png, png_infop info, FILE* file, const PixelView& view) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(view.width()), static_cast<png_uint_32>(view.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int y = 0; y < view.height(); ++y) png_write_row(png, const_cast<png_bytep>(view.row(y)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool readPngMemory(const unsigned char* data, std::size_t size, PixelView& out, std::string* error) {
  // The size test comes first because png_sig_cmp reads eight bytes.
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    setError(error, "not a PNG picture");
    return false;
  }
  MemoryReader reader{data, size, 0};
  return readWith([&](png_structp png) { png_set_read_fn(png, &reader, readFromMemory); }, out, error);
}

bool readPngFile(const std::string& path, PixelView& out, std::string* error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(files::openFile(path, "rb"), &std::fclose);
  if (!file) {
    setError(error, "cannot open " + path);
    return false;
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    setError(error, path + " is not a PNG picture");
    return false;
  }
  // libpng is not told that the signature was consumed, so it expects to read it again from the
  // start.
  std::rewind(file.get());
  return readWith([&](png_structp png) { png_init_io(png, file.get()); }, out, error);
}

bool writePngFile(const std::string& path, const PixelView& view, std::string* error) {
  if (view.empty()) {
    setError(error, "cannot write an empty picture");
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(files::openFile(path, "wb"), &std::fclose);
  if (!file) {
    setError(error, "cannot create " + path);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && writeRows(png, info, file.get(), view);
  if (!ok) setError(error, "cannot write " + path);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Buffered bytes may reach the disk only here, and the result of the later fclose is not looked
  // at, so a full disk has to be noticed now.
  if (ok && std::fflush(file.get()) != 0) {
    setError(error, "cannot write " + path);
    ok = false;
  }
  return ok;
}

}  // namespace platform
