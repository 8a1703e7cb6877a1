/*
 * Compares the resources built into the program with the files they come from, looking each one up
 * by the number in its file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "res/Resources.h"

namespace fs = std::filesystem;

TEST(ResourcesTest, UnknownNumberIsNoSuchResource) {
  EXPECT_EQ(resources::findResource(-1), nullptr);
  EXPECT_EQ(resources::findResource(123456789), nullptr);
}

// Every numbered file of res/ is embedded byte for byte under its number.
TEST(ResourcesTest, EveryNumberedFileIsEmbeddedUnchanged) {
  const std::regex numbered("([0-9]+)\\.[A-Za-z0-9]+");
  for (const auto& entry : fs::directory_iterator(fs::path(MIVEX_SOURCE_DIR) / "res")) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    // Files without a purely numeric name are passed over, and so are empty ones.
    if (!std::regex_match(name, m, numbered) || fs::file_size(entry.path()) == 0) continue;
    const auto* r = resources::findResource(std::stoi(m[1]));
    ASSERT_NE(r, nullptr) << name;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sizes must agree first, since the comparison below reads that many bytes from both
    // sides.
    ASSERT_EQ(r->size, bytes.size()) << name;
    EXPECT_EQ(0, std::memcmp(r->data, bytes.data(), bytes.size())) << name;
  }
}
