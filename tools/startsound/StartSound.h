#pragma once
// The program's start sound: a short two-note chime, made here so that the
// program ships a sound of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

constexpr int kStartSoundRate = 22050;  // samples per second, mono, 16-bit

// The chime's samples: a note of 880 Hz, then one of 1320 Hz, each fading out.
std::vector<std::int16_t> startSoundSamples();

// A PCM wave file (RIFF, format 1) holding mono 16-bit samples at `rate`.
std::string waveFile(const std::vector<std::int16_t>& samples, int rate);

}  // namespace tools
