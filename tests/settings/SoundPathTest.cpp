#include <gtest/gtest.h>

#include "settings/Settings.h"

TEST(SoundPathTest, ResolvesAgainstTheProgramFolder) {
  const struct {
    const char* folder;
    const char* file;
    const char* expected;
  } cases[] = {
      {"/opt/mivex", "Zelkor.wav", "/opt/mivex/Zelkor.wav"},
      {"/opt/mivex/", "Zelkor.wav", "/opt/mivex/Zelkor.wav"},
      {"/opt//mivex//", "Zelkor.wav", "/opt/mivex/Zelkor.wav"},
      {"\\opt\\mivex", "Zelkor.wav", "/opt/mivex/Zelkor.wav"},
      {"/opt/mivex", "sounds/ding.wav", "/opt/mivex/sounds/ding.wav"},
      {"/opt/mivex", "sounds\\ding.wav", "/opt/mivex/sounds/ding.wav"},
      {"/opt/mivex", "\\sounds\\ding.wav", "/opt/mivex/sounds/ding.wav"},
      {"/opt/mivex", "..\\ding.wav", "/opt/mivex/../ding.wav"},
      {"/opt/mivex", "noext", "/opt/mivex/noext"},
      {"/opt/mivex", "my sound.wav", "/opt/mivex/my sound.wav"},
      // Absolute names, the counterpart of a name with a drive, stay as they are.
      {"/opt/mivex", "/usr/share/sounds/ding.wav", "/usr/share/sounds/ding.wav"},
      {"/opt/mivex", "//odd//ding.wav", "//odd//ding.wav"},
      {"/opt/mivex", "C:\\Sounds\\ding.wav", "C:\\Sounds\\ding.wav"},
      {"/opt/mivex", "d:ding.wav", "d:ding.wav"},
      // A colon that is not after a drive letter is part of a relative name.
      {"/opt/mivex", "1:ding.wav", "/opt/mivex/1:ding.wav"},
      {"/opt/mivex", "", "/opt/mivex/"},
      {"", "Zelkor.wav", "/Zelkor.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings::ResolveSoundPath(c.folder, c.file), c.expected)
        << c.folder << " + " << c.file;
  }
}
