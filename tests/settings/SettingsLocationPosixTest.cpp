// Where the settings file goes when the program's folder is read-only (permission bits).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "settings/SettingsLocation.h"

using settings::chooseSettingsFile;

TEST(SettingsLocationTest, ReadOnlyProgramFolderFallsBackToTheConfigFolder) {
  TempDir program;
  UnprivilegedUser user(program.path());
  ASSERT_TRUE(user.unprivileged());
  ::chmod(program.path().c_str(), 0555);
  EXPECT_EQ(chooseSettingsFile(program.path(), "/config/mivex"), "/config/mivex/Zelkor.ini");
}
