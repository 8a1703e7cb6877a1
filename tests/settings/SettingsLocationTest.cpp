/*
 * Checks where the settings file goes: into the program's folder when that can be written, and
 * into the config folder when the program's folder is empty, missing or not a folder. A trailing
 * slash on either folder must not be doubled in the result.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "settings/SettingsLocation.h"

using settings::chooseSettingsFile;

TEST(SettingsLocationTest, WritableProgramFolderHoldsTheFile) {
  TempDir program;
  EXPECT_EQ(chooseSettingsFile(program.path(), "/config/mivex"), program.path() + "/Zelkor.ini");
  EXPECT_EQ(chooseSettingsFile(program.path() + "/", "/config/mivex"),
            program.path() + "/Zelkor.ini");
}

TEST(SettingsLocationTest, UnusableProgramFolderFallsBackToTheConfigFolder) {
  TempDir program;
  writeBytes(program.file("plain-file"), "x");
  EXPECT_EQ(chooseSettingsFile("", "/config/mivex"), "/config/mivex/Zelkor.ini");
  EXPECT_EQ(chooseSettingsFile(program.file("missing"), "/config/mivex"),
            "/config/mivex/Zelkor.ini");
  EXPECT_EQ(chooseSettingsFile(program.file("plain-file"), "/config/mivex/"),
            "/config/mivex/Zelkor.ini");
}
