#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "settings/ProgramFolder.h"

namespace {

// Test programs are built into the build tree's bin folder.
std::string expectedFolder() {
  return std::filesystem::canonical(std::string(MIVEX_BINARY_DIR) + "/bin").string();
}

}  // namespace

TEST(ProgramFolderTest, FoundWithoutAnApplicationObject) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(settings::programFolder(), expectedFolder());
  // The build tree is writable, so the settings file sits beside the program.
  EXPECT_EQ(settings::settingsFilePath(), expectedFolder() + "/Zelkor.ini");
}

TEST(ProgramFolderTest, FoundThroughTheApplicationObject) {
  int argc = 1;
  char name[] = "settings_paths_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  EXPECT_EQ(settings::programFolder(), expectedFolder());
  EXPECT_EQ(settings::settingsFilePath(), expectedFolder() + "/Zelkor.ini");
}
