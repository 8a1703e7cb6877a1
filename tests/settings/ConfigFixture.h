#pragma once
// A settings file in a fresh folder of its own, and the files a write leaves beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "settings/Config.h"

class ConfigTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("Zelkor.ini");
  settings::CConfig config{path};

  // Files left in the folder besides the settings file (temporary files of a write).
  int strayFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename() != "Zelkor.ini") ++n;
    }
    return n;
  }
};
