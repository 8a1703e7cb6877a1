// The settings file's reads and writes on any system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ConfigFixture.h"

using settings::CConfig;

// Reading must not create the file: the last check fails if a getter ever leaves one behind at the
// path.
TEST_F(ConfigTest, AbsentFileGivesDefaults) {
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Zelkor.wav"), "Zelkor.wav");
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The default 99 stands in for a missing key and for a value that is empty or all blanks, while
// text without a leading number counts as 0. So text=abc gives 0, mixed=12ab gives 12 and "blank=
// 5 " gives 5.
TEST_F(ConfigTest, GetIntRules) {
  writeBytes(path, "[N]\nplain=7\nsigned=-3\nplus=+4\ntext=abc\nmixed=12ab\nempty=\n"
                   "spaces=   \nblank= 5 \n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"plain", 7},  {"signed", -3}, {"plus", 4},   {"text", 0},   {"mixed", 12},
               {"empty", 99}, {"spaces", 99}, {"blank", 5},  {"absent", 99}};
  for (const auto& c : cases) EXPECT_EQ(config.GetInt("N", c.key, 99), c.expected) << c.key;
}

// The limit of 32766 characters holds for the caller's default as well as for a stored value.
TEST_F(ConfigTest, GetStringIsCutAtNulAndAtTheBufferLimit) {
  const char tail[] = "\nnul=ab\0cd\nempty=\n";
  // Passing sizeof tail - 1 as the length keeps the NUL inside the literal and drops only the
  // terminating one.
  writeBytes(path, "[S]\nlong=" + std::string(40000, 'a') + std::string(tail, sizeof tail - 1));
  EXPECT_EQ(config.GetString("S", "long", "d"), std::string(32766, 'a'));
  EXPECT_EQ(config.GetString("S", "nul", "d"), "ab");
  EXPECT_EQ(config.GetString("S", "empty", "d"), "");
  EXPECT_EQ(config.GetString("S", "absent", std::string(40000, 'd')), std::string(32766, 'd'));
}

TEST_F(ConfigTest, WriteCreatesTheFile) {
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", -12));
  ASSERT_TRUE(config.WriteString("SOUND", "SoundFile:", "a b.wav"));
  EXPECT_EQ(readBytes(path), "[SPEED]\nPlaySpeed:=-12\n[SOUND]\nSoundFile:=a b.wav\n");
  EXPECT_EQ(config.GetInt("speed", "playspeed:", 0), -12);
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ConfigTest, WriteKeepsEveryOtherLineOfAnOddFile) {
  std::string odd = "; comment\r\n[SPEED]\r\nPlaySpeed:=4\r\nPlaySpeed=9\r\n\r\n[Other]\r\n"
                    "unknown=1\r\nno equals here\r\n[SPEED]\r\nPlaySpeed:=8\r\n";
  odd += std::string(1 << 20, 'z') + "\r\n" + std::string("\0\x01\xfe", 3) + "\r\n[tail";
  writeBytes(path, odd);
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 6));
  std::string expected = odd;
  // Only the first match may change: PlaySpeed=9 lacks the colon and so is another key, and the
  // second [SPEED] section is shadowed by the first. The 12 is the length of "PlaySpeed:=4".
  expected.replace(expected.find("PlaySpeed:=4"), 12, "PlaySpeed:=6");
  EXPECT_EQ(readBytes(path), expected);

  ASSERT_TRUE(config.WriteString("SOUND", "SoundFile:", "x.wav"));
  // The odd text stops at "[tail" without a line end, so the write must close that line first,
  // with the file's CRLF, or the new header would run into it.
  EXPECT_EQ(readBytes(path), expected + "\r\n[SOUND]\r\nSoundFile:=x.wav\r\n");
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ConfigTest, RefusedValueLeavesTheFileAlone) {
  writeBytes(path, "[SOUND]\nSoundFile:=a.wav\n");
  // Written as it is, this value would start a [SPEED] section of its own and change another
  // setting.
  EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "b.wav\n[SPEED]\nPlaySpeed:=9"));
  EXPECT_EQ(readBytes(path), "[SOUND]\nSoundFile:=a.wav\n");
}

TEST_F(ConfigTest, FolderInPlaceOfTheFileReadsDefaultsAndIsNotReplaced) {
  std::filesystem::create_directory(path);
  writeBytes(path + "/inside", "keep");
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Zelkor.wav"), "Zelkor.wav");
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 5));
  EXPECT_EQ(readBytes(path + "/inside"), "keep");
}

TEST_F(ConfigTest, MissingFolderFailsTheWrite) {
  CConfig nowhere(dir.file("no/such/folder/Zelkor.ini"));
  EXPECT_FALSE(nowhere.WriteInt("SPEED", "PlaySpeed:", 5));
  EXPECT_EQ(nowhere.GetInt("SPEED", "PlaySpeed:", 2), 2);
}
