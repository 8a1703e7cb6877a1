#pragma once
// Reading and writing PNG files into and out of the pixel view (libpng).

#include <cstddef>
#include <string>

#include "platform/PixelView.h"

namespace platform {

// Decodes a PNG file; any colour type becomes 24-bit (alpha is dropped onto black).
// On failure returns false, leaves `out` unchanged and, if given, describes why.
bool readPngFile(const std::string& path, PixelView& out, std::string* error = nullptr);
bool readPngMemory(const unsigned char* data, std::size_t size, PixelView& out,
                   std::string* error = nullptr);

// Writes the view as an 8-bit RGB PNG. Returns false (with a reason) on failure.
bool writePngFile(const std::string& path, const PixelView& view, std::string* error = nullptr);

}  // namespace platform
