/*
 * Synthesises two decaying tones into 16-bit samples and, separately, wraps samples in a wave file
 * held as a byte string. The header and samples are written through byte shifts, so the result is
 * little-endian on any host.
 */
#include "tools/startsound/StartSound.h"

#include <cmath>

namespace tools {
namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::vector<std::int16_t> startSoundSamples() {
  struct Note {
    double hertz, seconds;
  };
  const Note notes[] = {{880.0, 0.14}, {1320.0, 0.26}};
  const double pi = std::acos(-1.0);
  std::vector<std::int16_t> samples;
  for (const Note& note : notes) {
    const int count = static_cast<int>(note.seconds * kStartSoundRate);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kStartSoundRate;
      // The ramp reaches full level at sample 110 (110 / 22050 s). i and t restart with each note,
      // so the second one also rises from silence.
      const double attack = std::min(1.0, i / 110.0);  // 5 ms, no click at the start
      const double fade = std::exp(-t * 9.0);
      // The overtone an octave up adds at most 0.3, so the peak stays below 9000 * 1.3 = 11700,
      // well inside 16 bits.
      const double wave = std::sin(2 * pi * note.hertz * t) + 0.3 * std::sin(4 * pi * note.hertz * t);
      samples.push_back(static_cast<std::int16_t>(std::lround(9000.0 * attack * fade * wave)));
    }
  }
  return samples;
}

std::string waveFile(const std::vector<std::int16_t>& samples, int rate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second: 2 per mono sample, so 22050 gives 44100. The next two fields are bytes per
  // sample frame and bits per sample.
  put32(out, static_cast<std::uint32_t>(rate) * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace tools
