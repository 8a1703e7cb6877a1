#pragma once
// A frame of a real card game, made at test time by one of the project's frame
// scripts (scripts/kpat-frame, scripts/xpat2-frame) and loaded as a picture.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Png.h"

namespace testsupport {

// Runs scripts/`script` with `arguments` and a scratch file named after `name`, and
// loads the picture it saved; a failed run or an unreadable picture fails the test.
inline platform::PixelView captureGameFrame(const std::string& script, const std::string& name,
                                            const std::string& arguments) {
  const std::string png = testing::TempDir() + script + "-" + name + ".png";
  const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/" + script + " " + arguments + " " + png;
  platform::PixelView picture;
  std::string why;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(platform::readPngFile(png, picture, &why)) << why;
  std::remove(png.c_str());
  return picture;
}

}  // namespace testsupport
