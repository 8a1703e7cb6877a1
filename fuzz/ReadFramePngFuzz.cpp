// mivex-readframe on arbitrary PNG files: the PNG reader, then the whole screen
// reader on whatever picture it gives.

#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/Png.h"
#include "tools/readframe/FrameReader.h"

namespace {

// Larger pictures are decoded but not read: locating the game in a picture grows with
// its area, and a fuzz input should take milliseconds.
constexpr int kMaxReadWidth = 1100;
constexpr int kMaxReadHeight = 800;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::PixelView picture;
  std::string error;
  const bool decoded = platform::readPngMemory(data, size, picture, &error);
  fuzz::check(decoded ? error.empty() : !error.empty(), "a failed decode says why");
  fuzz::check(decoded || picture.empty(), "a failed decode leaves the picture unchanged");
  if (!decoded || picture.empty()) return 0;
  if (picture.width() > kMaxReadWidth || picture.height() > kMaxReadHeight) return 0;
  const readframe::FrameReading reading = readframe::readFrame(picture);
  fuzz::check(reading.report.size() == 20, "the screen report has 20 places");
  readframe::formatReading(reading);
  return 0;
}
