// mivex-readframe FRAME.png: reads a picture of the game window as the program
// would read the screen and prints what it read.

#include <cstdio>
#include <string>

#include "platform/Png.h"
#include "tools/readframe/FrameReader.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr,
                 "usage: mivex-readframe FRAME.png\n"
                 "Reads the PNG as a snapshot of the game window and prints the screen state,\n"
                 "the game-area origin, the screen report and, on the card table, the cards.\n");
    return 2;
  }
  platform::PixelView frame;
  std::string error;
  if (!platform::readPngFile(argv[1], frame, &error)) {
    std::fprintf(stderr, "mivex-readframe: cannot read %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (frame.empty()) {
    std::fprintf(stderr, "mivex-readframe: %s holds no pixels\n", argv[1]);
    return 1;
  }
  const std::string text = readframe::formatReading(readframe::readFrame(frame));
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
