// mivex_startsound OUT.wav: writes the program's start sound.

#include <cstdio>
#include <fstream>

#include "tools/startsound/StartSound.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mivex_startsound OUT.wav\n");
    return 2;
  }
  const std::string bytes = tools::waveFile(tools::startSoundSamples(), tools::kStartSoundRate);
  // Binary mode keeps sample bytes that equal a newline from being translated on some platforms.
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This also catches a failed open, because writing to a stream that did not open leaves it
  // failed.
  if (!out) {
    std::fprintf(stderr, "mivex_startsound: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
