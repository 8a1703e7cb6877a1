// The start sound: the committed wave file is what the tool makes, it reads back as
// the short mono chime it should be, and the build puts it beside the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/startsound/StartSound.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison or size check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Reads four bytes, lowest first: 22 56 00 00 in hex gives 0x5622 = 22050. The cast stops bytes
// above 127 from being sign-extended. The caller must make sure that four bytes exist at the
// offset.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

TEST(StartSoundTest, CommittedFileIsWhatTheToolMakesAndShipsBesideTheProgram) {
  const std::string made = tools::waveFile(tools::startSoundSamples(), tools::kStartSoundRate);
  EXPECT_EQ(ReadFile(MIVEX_SOURCE_DIR "/res/Zelkor.wav"), made) << "regenerate with target regenerate_start_sound";
  EXPECT_EQ(ReadFile(MIVEX_BINARY_DIR "/bin/Zelkor.wav"), made);
}

TEST(StartSoundTest, ReadsBackAsAShortMonoPcmChime) {
  const std::string b = ReadFile(MIVEX_SOURCE_DIR "/res/Zelkor.wav");
  // The checks below read at fixed offsets in the 44-byte header, so a shorter file has to stop
  // the test here.
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U16(b, 20), 1);  // PCM
  EXPECT_EQ(U16(b, 22), 1);  // mono
  EXPECT_EQ(U32(b, 24), 22050u);
  EXPECT_EQ(U16(b, 34), 16);
  EXPECT_EQ(b.substr(36, 4), "data");
  // A mono 16-bit sample takes two bytes.
  const std::uint32_t samples = U32(b, 40) / 2;
  // The samples must fill the file to its end, with no further chunk after them.
  EXPECT_EQ(U32(b, 40), b.size() - 44);
  const double seconds = static_cast<double>(samples) / 22050;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 1.0);

  int peak = 0;
  for (std::uint32_t i = 0; i < samples; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, 44 + 2 * i)))));
  EXPECT_GT(peak, 4000) << "audible";
  EXPECT_LT(peak, 32767) << "not clipped";
  // Starts and ends quietly: no click.
  EXPECT_LT(std::abs(static_cast<std::int16_t>(U16(b, 44))), 200);
  EXPECT_LT(std::abs(static_cast<std::int16_t>(U16(b, 44 + 2 * (samples - 1)))), 2000);
}
