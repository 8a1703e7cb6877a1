/*
 * Checks that a dialog position survives a save and a load through the settings file, and that a
 * stored position which cannot be parsed gives none. Both tests work on a real file in a temporary
 * folder: the first saves through CConfig and compares the whole file byte for byte, the second
 * writes the Position line by hand and only loads. The position shares the file with the options,
 * so the first test also covers that neither write disturbs the other's lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "settings/Config.h"
#include "settings/DialogPlace.h"

using settings::CConfig;
using settings::DialogPlace;

namespace {

// The options as the options dialog writes them, in their order and form.
const std::string kOptions =
    "[SPEED]\nPlaySpeed:=2\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
    "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n";

TEST(DialogPlaceTest, SavedPlaceReadsBackAndLeavesTheOptionsAsTheyWere) {
  TempDir dir;
  const std::string path = dir.file("Zelkor.ini");
  writeBytes(path, kOptions);
  CConfig config(path);
  ASSERT_TRUE(settings::SaveDialogPlace(config, {-12, 340}));
  EXPECT_EQ(readBytes(path), kOptions + "[WINDOW]\nPosition:=-12,340\n");
  EXPECT_EQ(settings::LoadDialogPlace(config), (DialogPlace{-12, 340}));

  // A later place replaces the line; the options dialog's writes keep it.
  ASSERT_TRUE(settings::SaveDialogPlace(config, {1000, 20}));
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(settings::LoadDialogPlace(config), (DialogPlace{1000, 20}));
  std::string expected = kOptions + "[WINDOW]\nPosition:=1000,20\n";
  expected.replace(expected.find("PlaySpeed:=2"), 12, "PlaySpeed:=7");
  EXPECT_EQ(readBytes(path), expected);
}

TEST(DialogPlaceTest, MissingOrBadValuesGiveNoPlace) {
  // Two whole numbers with one comma between them are required, and blanks around each are
  // allowed. 1000000 and -1000000 are still accepted, while 1000001 is refused rather than
  // clamped.
  struct Case {
    const char* value;
    bool valid;
    DialogPlace place;
  } cases[] = {
      {" 15 , -30 ", true, {15, -30}},
      {"0,0", true, {0, 0}},
      {"1000000,-1000000", true, {1000000, -1000000}},
      {"", false, {}},
      {"15", false, {}},
      {"15,", false, {}},
      {",15", false, {}},
      {"a,b", false, {}},
      {"15,30,45", false, {}},
      {"1.5,30", false, {}},
      {"15;30", false, {}},
      {"15 30", false, {}},
      {"1000001,0", false, {}},
      {"99999999999999999999,0", false, {}},
  };
  TempDir dir;
  const std::string path = dir.file("Zelkor.ini");
  for (const Case& c : cases) {
    writeBytes(path, kOptions + "[WINDOW]\nPosition:=" + c.value + "\n");
    const auto place = settings::LoadDialogPlace(CConfig(path));
    EXPECT_EQ(place.has_value(), c.valid) << "\"" << c.value << "\"";
    // The check below dereferences the optional, so it runs only when a place is there; a wrong
    // has_value() is already reported above.
    if (place && c.valid) {
      EXPECT_EQ(*place, c.place) << "\"" << c.value << "\"";
    }
  }
  writeBytes(path, kOptions);
  EXPECT_FALSE(settings::LoadDialogPlace(CConfig(path)).has_value()) << "no key";
  EXPECT_FALSE(settings::LoadDialogPlace(CConfig(dir.file("absent.ini"))).has_value()) << "no file";
}

}  // namespace
