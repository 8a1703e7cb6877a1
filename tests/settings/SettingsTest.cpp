/*
 * Checks the step between the settings file and the record the program works with. LoadSettings
 * fills the global settingsRecord from a CConfig, with defaults and corrections applied;
 * SaveSettings writes a record passed to it and leaves the global alone. The fixture first fills
 * the global with unusual values, so a field that a load forgets to set is noticed. StartSoundPath
 * then turns a record into the path to play at the start, or into nothing.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TempDir.h"
#include "settings/Config.h"
#include "settings/Settings.h"

using settings::CConfig;
using settings::LoadSettings;
using settings::SaveSettings;
using settings::SettingsRecord;
using settings::settingsRecord;

namespace {

// Compares every field, naming the first that differs.
void expectRecord(const SettingsRecord& actual, const SettingsRecord& expected,
                  const std::string& context) {
  // EXPECT does not end the function, so each field that differs is reported with its context. A
  // new field in the record needs a line here, or no load test will notice it.
  EXPECT_EQ(actual.PlaySpeed, expected.PlaySpeed) << context;
  EXPECT_EQ(actual.AlwaysHint, expected.AlwaysHint) << context;
  EXPECT_EQ(actual.MinimizeToTray, expected.MinimizeToTray) << context;
  EXPECT_EQ(actual.AlwaysOnTop, expected.AlwaysOnTop) << context;
  EXPECT_EQ(actual.ThoroughSolving, expected.ThoroughSolving) << context;
  EXPECT_EQ(actual.AlwaysPlayAgain, expected.AlwaysPlayAgain) << context;
  EXPECT_EQ(actual.PlayTime, expected.PlayTime) << context;
  EXPECT_EQ(actual.PlaySoundOnStart, expected.PlaySoundOnStart) << context;
  EXPECT_EQ(actual.SoundFile, expected.SoundFile) << context;
}

// A record unlike the defaults in every field, to see that a load replaces all of them.
SettingsRecord unusualRecord() {
  SettingsRecord r;
  r.PlaySpeed = 9;
  r.AlwaysHint = false;
  r.MinimizeToTray = true;
  r.AlwaysOnTop = false;
  r.ThoroughSolving = true;
  r.AlwaysPlayAgain = false;
  r.PlayTime = 42;
  r.PlaySoundOnStart = true;
  r.SoundFile = "other.wav";
  return r;
}

// Each test gets its own folder and a CConfig on a file that does not exist yet. The members
// depend on each other from top to bottom: dir gives path, and path gives config.
class SettingsTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("Zelkor.ini");
  CConfig config{path};

  void SetUp() override { settingsRecord = unusualRecord(); }

  // Returns a copy of the global record, so a later load in the same test does not change the
  // result already taken.
  SettingsRecord loadText(const std::string& text) {
    writeBytes(path, text);
    LoadSettings(config);
    return settingsRecord;
  }
};

// Sections and keys in the order in which SaveSettings creates them in a new file.
const char kDefaultFile[] =
    "[SPEED]\n"
    "PlaySpeed:=2\n"
    "[GENERAL]\n"
    "AlwaysHint:=1\n"
    "MinimizeToTray:=0\n"
    "AlwaysOnTop:=1\n"
    "ThoroughSolving:=0\n"
    "[AUTO-PLAY]\n"
    "AlwaysPlayAgain:=1\n"
    "PlayTime:=6\n"
    "[SOUND]\n"
    "PlaySoundOnStart2:=0\n"
    "SoundFile:=Zelkor.wav\n";

}  // namespace

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  LoadSettings(config);
  expectRecord(settingsRecord, SettingsRecord{}, "no file");
}

TEST_F(SettingsTest, UnusableFilesGiveTheDefaults) {
  // A fixed seed keeps the binary case the same on every run.
  std::mt19937 random(1234);
  std::string binary(100000, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"garbage", "lorem ipsum\n===\n]]][[[\n=\n[=]\n;\n[SPEED\nPlaySpeed:=5\n"},
      {"binary", binary},
      {"NUL bytes only", std::string(5000, '\0')},
      {"one huge line", std::string(3 << 20, 'q')},
      {"keys without colons",
       "[SPEED]\nPlaySpeed=5\n[GENERAL]\nAlwaysHint=0\nAlwaysOnTop=0\nThoroughSolving=1\n"
       "[AUTO-PLAY]\nAlwaysPlayAgain=0\nPlayTime=1\n[SOUND]\nPlaySoundOnStart2=1\nSoundFile=x.wav\n"},
      {"values outside any section", "PlaySpeed:=5\nAlwaysHint:=0\nSoundFile:=x.wav\n"},
  };
  for (const auto& c : cases) {
    // The load before has just put the defaults into the record. Without this reset, a load that
    // changed nothing at all would pass.
    settingsRecord = unusualRecord();
    expectRecord(loadText(c.text), SettingsRecord{}, c.name);
  }
}

TEST_F(SettingsTest, FolderInPlaceOfTheFileGivesTheDefaults) {
  std::filesystem::create_directory(path);
  LoadSettings(config);
  expectRecord(settingsRecord, SettingsRecord{}, "folder");
}

// A speed outside 1 to 10 becomes 2, not the nearest limit: 11 gives 2. "fast" reads as 0 and so
// ends at 2 as well, while "7 slow" gives 7. A play time below 6, even -1, turns AlwaysPlayAgain
// on against the file; from 6 upwards the file's 0 stands. The play time itself is kept as read.
TEST_F(SettingsTest, LoadCorrections) {
  const struct {
    const char* text;
    int speed;
    int playTime;
    bool playAgain;
  } cases[] = {
      {"[SPEED]\nPlaySpeed:=0\n", 2, 6, true},
      {"[SPEED]\nPlaySpeed:=11\n", 2, 6, true},
      {"[SPEED]\nPlaySpeed:=10\n", 10, 6, true},
      {"[SPEED]\nPlaySpeed:=1\n", 1, 6, true},
      {"[SPEED]\nPlaySpeed:=-4\n", 2, 6, true},
      {"[SPEED]\nPlaySpeed:=fast\n", 2, 6, true},
      {"[SPEED]\nPlaySpeed:=7 slow\n", 7, 6, true},
      {"[AUTO-PLAY]\nPlayTime:=3\nAlwaysPlayAgain:=0\n", 2, 3, true},
      {"[AUTO-PLAY]\nPlayTime:=0\nAlwaysPlayAgain:=0\n", 2, 0, true},
      {"[AUTO-PLAY]\nPlayTime:=-1\nAlwaysPlayAgain:=0\n", 2, -1, true},
      {"[AUTO-PLAY]\nPlayTime:=6\nAlwaysPlayAgain:=0\n", 2, 6, false},
      {"[AUTO-PLAY]\nPlayTime:=9\nAlwaysPlayAgain:=0\n", 2, 9, false},
      {"[AUTO-PLAY]\nAlwaysPlayAgain:=0\n", 2, 6, false},
  };
  for (const auto& c : cases) {
    const SettingsRecord r = loadText(c.text);
    EXPECT_EQ(r.PlaySpeed, c.speed) << c.text;
    EXPECT_EQ(r.PlayTime, c.playTime) << c.text;
    EXPECT_EQ(r.AlwaysPlayAgain, c.playAgain) << c.text;
  }
}

TEST_F(SettingsTest, ReadsAFileWrittenByHandInAnyLetterCase) {
  // The text starts with a UTF-8 byte order mark, as some editors write it, in front of a comment
  // line. Sections stand in another order than a save would give them, and the last line has no
  // line end.
  const SettingsRecord r = loadText(
      "\xef\xbb\xbf; my settings\r\n[sound]\r\nsoundfile: = /home/me/ding.wav \r\n"
      "PLAYSOUNDONSTART2:=1\r\n[General]\r\nalwayshint:=0\r\nMinimizeToTray:=1\r\n"
      "AlwaysOnTop:=0\r\nthoroughsolving:=1\r\n[Auto-Play]\r\nalwaysplayagain:=0\r\nplaytime:=6\r\n"
      "[speed]\r\nplayspeed:=5");
  SettingsRecord expected;
  expected.PlaySpeed = 5;
  expected.AlwaysHint = false;
  expected.MinimizeToTray = true;
  expected.AlwaysOnTop = false;
  expected.ThoroughSolving = true;
  expected.AlwaysPlayAgain = false;
  expected.PlayTime = 6;
  expected.PlaySoundOnStart = true;
  expected.SoundFile = "/home/me/ding.wav";
  expectRecord(r, expected, "hand-written file");
}

// Flags are read as numbers, so -1 and 7 count as true, and the word "no" is false only because it
// has no leading number and reads as 0.
TEST_F(SettingsTest, BooleansAreTrueWhenNonZero) {
  const SettingsRecord r = loadText(
      "[GENERAL]\nAlwaysHint:=-1\nMinimizeToTray:=7\nAlwaysOnTop:=no\nThoroughSolving:=3\n"
      "[SOUND]\nPlaySoundOnStart2:=2\n");
  EXPECT_TRUE(r.AlwaysHint);
  EXPECT_TRUE(r.MinimizeToTray);
  EXPECT_FALSE(r.AlwaysOnTop);
  EXPECT_TRUE(r.ThoroughSolving);
  EXPECT_TRUE(r.PlaySoundOnStart);
}

TEST_F(SettingsTest, SavingTheDefaultsWritesTheFileInOrder) {
  ASSERT_TRUE(SaveSettings(config, SettingsRecord{}));
  EXPECT_EQ(readBytes(path), kDefaultFile);
}

TEST_F(SettingsTest, SaveWritesTheDialogValuesAndLeavesTheRecordAlone) {
  SettingsRecord dialog;
  dialog.PlaySpeed = 10;
  dialog.AlwaysHint = false;
  dialog.MinimizeToTray = true;
  dialog.AlwaysOnTop = false;
  dialog.ThoroughSolving = true;
  dialog.AlwaysPlayAgain = false;
  dialog.PlayTime = -1;  // nothing selected in the list
  dialog.PlaySoundOnStart = true;
  dialog.SoundFile = "";
  ASSERT_TRUE(SaveSettings(config, dialog));
  EXPECT_EQ(readBytes(path),
            "[SPEED]\nPlaySpeed:=10\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\n"
            "AlwaysOnTop:=0\nThoroughSolving:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=-1\n"
            "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n");
  // Saving works from the record it is given. The global one changes only with the load below,
  // which is why a caller has to reload after a save.
  expectRecord(settingsRecord, unusualRecord(), "record after save");

  LoadSettings(config);
  SettingsRecord loaded = dialog;
  loaded.AlwaysPlayAgain = true;  // a play time below 6 forces it
  expectRecord(settingsRecord, loaded, "reloaded");
}

// Keys that exist are changed where they stand, and missing ones go to the end of their section,
// before the blank line. Sections the file lacks follow at the end, after [Extra]. WindowX and foo
// are not part of the record and must come through unchanged.
TEST_F(SettingsTest, SaveKeepsForeignContentAndUpdatesInPlace) {
  const std::string before =
      "; kept\n[GENERAL]\nAlwaysOnTop:=0\nWindowX:=40\n\n[SPEED]\nPlaySpeed:=4\n"
      "[Extra]\nfoo=bar\n";
  writeBytes(path, before);
  ASSERT_TRUE(SaveSettings(config, SettingsRecord{}));
  EXPECT_EQ(readBytes(path),
            "; kept\n[GENERAL]\nAlwaysOnTop:=1\nWindowX:=40\nAlwaysHint:=1\nMinimizeToTray:=0\n"
            "ThoroughSolving:=0\n"
            "\n[SPEED]\nPlaySpeed:=2\n[Extra]\nfoo=bar\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\n"
            "PlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n");
}

TEST_F(SettingsTest, SoundFileWithALineBreakIsNotWritten) {
  SettingsRecord dialog;
  dialog.SoundFile = "a.wav\n[SPEED]\nPlaySpeed:=9";
  EXPECT_FALSE(SaveSettings(config, dialog));
  // Had the value been written line by line, the load would find PlaySpeed 9. The defaults show
  // that neither that line nor the first part of the name, a.wav, got into the settings.
  LoadSettings(config);
  expectRecord(settingsRecord, SettingsRecord{}, "after refused sound file");
}

// An empty result means that no sound is to be played. The name check matters because joining an
// empty name to the folder would otherwise give the folder itself as the sound.
TEST_F(SettingsTest, StartSoundNeedsTheFlagAndANonEmptyName) {
  const struct {
    bool flag;
    const char* file;
    const char* expected;
  } cases[] = {
      {true, "Zelkor.wav", "/opt/mivex/Zelkor.wav"},
      {true, "", ""},
      {false, "Zelkor.wav", ""},
      {false, "", ""},
  };
  for (const auto& c : cases) {
    SettingsRecord r;
    r.PlaySoundOnStart = c.flag;
    r.SoundFile = c.file;
    EXPECT_EQ(settings::StartSoundPath(r, "/opt/mivex"), c.expected) << c.flag << c.file;
  }
}

// A key with an empty value is not the same as a missing key: the missing one would give
// Zelkor.wav. This is how a user can leave the flag on and still have no start sound.
TEST_F(SettingsTest, EmptyStoredSoundFileDisablesTheStartSound) {
  const SettingsRecord r = loadText("[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n");
  EXPECT_TRUE(r.PlaySoundOnStart);
  EXPECT_EQ(r.SoundFile, "");
  EXPECT_EQ(settings::StartSoundPath(r, "/opt/mivex"), "");
}
