// Whole-file reading and replacement, on the system's own file calls. Portable: the
// same program runs on Linux and, cross-built, on Windows (under wine).

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "platform/Files.h"

namespace fs = std::filesystem;
using platform::files::ReadStatus;

namespace {

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A fresh folder, with a name that is not plain ASCII so that the conversion of UTF-8
// paths is exercised, removed with everything in it afterwards.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    std::random_device random;
    std::u8string name = u8"mivex-files-\u00e9\u2663-";
    for (const char c : std::to_string(random())) name += static_cast<char8_t>(c);
    dir_ = fs::temp_directory_path() / fs::path(name);
    fs::create_directories(dir_);
  }
  ~FilesTest() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  fs::path at(const std::u8string& name) const { return dir_ / fs::path(name); }

  // The names in the folder: a temporary file left behind shows here.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_)) out.insert(utf8(entry.path().filename()));
    return out;
  }

  fs::path dir_;
};

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every byte value, line ends of both kinds and NULs, larger than any one write.
std::string awkwardText() {
  std::string text;
  for (int round = 0; text.size() < (3u << 20); ++round)
    for (int b = 0; b < 256; ++b) text += static_cast<char>((b + round) & 0xff);
  return text + "\r\n\n\r\0end";
}

TEST_F(FilesTest, ReplaceWritesTheWholeTextAndLeavesNoTemporaryFile) {
  const std::string text = awkwardText();
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an existing file" : "a new file");
    const fs::path file = at(u8"Zelkor \u00e9.ini");
    fs::remove(file);
    if (existed) writeBytes(file, "[old]\nkey=value\n" + std::string(10000, 'o'));
    ASSERT_TRUE(platform::files::replaceWholeFile(utf8(file), text));
    EXPECT_EQ(readBytes(file), text);
    EXPECT_EQ(names(), std::set<std::string>{utf8(u8"Zelkor \u00e9.ini")});
  }
  // An empty text empties the file.
  ASSERT_TRUE(platform::files::replaceWholeFile(utf8(at(u8"Zelkor \u00e9.ini")), ""));
  EXPECT_EQ(fs::file_size(at(u8"Zelkor \u00e9.ini")), 0u);
}

TEST_F(FilesTest, FailedReplaceLeavesEverythingAsItWas) {
  // A folder where the file should be: it and its content stay.
  fs::create_directory(at(u8"folder.ini"));
  writeBytes(at(u8"folder.ini") / "inside.txt", "inside");
  EXPECT_FALSE(platform::files::replaceWholeFile(utf8(at(u8"folder.ini")), "new"));
  EXPECT_TRUE(fs::is_directory(at(u8"folder.ini")));
  EXPECT_EQ(readBytes(at(u8"folder.ini") / "inside.txt"), "inside");

  // A folder that does not exist is not created.
  EXPECT_FALSE(platform::files::replaceWholeFile(utf8(at(u8"missing") / "Zelkor.ini"), "new"));
  EXPECT_FALSE(fs::exists(at(u8"missing")));

  EXPECT_FALSE(platform::files::replaceWholeFile("", "new"));

  EXPECT_EQ(names(), std::set<std::string>{"folder.ini"});
}

TEST_F(FilesTest, CreateNewWritesTheWholeTextAndNeverReplacesWhatIsThere) {
  const std::string made = utf8(at(u8"new \u00e9.txt"));
  ASSERT_TRUE(platform::files::createNewFile(made, awkwardText()));
  EXPECT_EQ(readBytes(at(u8"new \u00e9.txt")), awkwardText());

  writeBytes(at(u8"old.txt"), "old");
  fs::create_directories(at(u8"folder"));
  EXPECT_FALSE(platform::files::createNewFile(utf8(at(u8"old.txt")), "new"));
  EXPECT_FALSE(platform::files::createNewFile(utf8(at(u8"folder")), "new"));
  EXPECT_FALSE(platform::files::createNewFile(utf8(at(u8"missing/file.txt")), "new"));
  EXPECT_EQ(readBytes(at(u8"old.txt")), "old");
  EXPECT_TRUE(fs::is_directory(at(u8"folder")));
  EXPECT_EQ(names(), (std::set<std::string>{"new \xC3\xA9.txt", "old.txt", "folder"}));
}

TEST_F(FilesTest, ExistsAndRemove) {
  writeBytes(at(u8"file \u2663"), "x");
  fs::create_directories(at(u8"folder"));
  EXPECT_TRUE(platform::files::pathExists(utf8(at(u8"file \u2663"))));
  EXPECT_TRUE(platform::files::pathExists(utf8(at(u8"folder"))));
  EXPECT_FALSE(platform::files::pathExists(utf8(at(u8"missing"))));
  EXPECT_TRUE(platform::files::removeFile(utf8(at(u8"file \u2663"))));
  EXPECT_FALSE(platform::files::pathExists(utf8(at(u8"file \u2663"))));
  EXPECT_FALSE(platform::files::removeFile(utf8(at(u8"missing"))));
  EXPECT_EQ(names(), std::set<std::string>{"folder"});
}

#ifdef _WIN32
// A read-only file (the read-only attribute) is never replaced. On POSIX systems the
// same holds for a file without write permission; the settings tests check that as an
// unprivileged user, which the superuser's rights would otherwise bypass.
TEST_F(FilesTest, ReadOnlyFileIsNotReplaced) {
  const fs::path file = at(u8"Zelkor.ini");
  writeBytes(file, "[old]\n");
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(platform::files::replaceWholeFile(utf8(file), "[new]\n"));
  EXPECT_EQ(readBytes(file), "[old]\n");
  EXPECT_EQ(names(), std::set<std::string>{"Zelkor.ini"});
}

// A file that another program holds open without letting it be deleted cannot be
// renamed over: the replace fails after the new text is written, and the temporary
// file with it must go.
TEST_F(FilesTest, ReplaceOfAFileInUseFailsWhole) {
  const fs::path file = at(u8"Zelkor \u00e9.ini");
  writeBytes(file, "[old]\n");
  const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(platform::files::replaceWholeFile(utf8(file), awkwardText()));
  ::CloseHandle(held);
  EXPECT_EQ(readBytes(file), "[old]\n");
  EXPECT_EQ(names(), std::set<std::string>{utf8(u8"Zelkor \u00e9.ini")});
}

// Windows paths are UTF-16: a path that is not UTF-8 names no file there.
TEST_F(FilesTest, PathThatIsNotUtf8IsRefused) {
  const std::string bad = utf8(dir_) + "/bad\xff\xfe.ini";
  EXPECT_FALSE(platform::files::replaceWholeFile(bad, "new"));
  EXPECT_EQ(platform::files::readWholeFile(bad, 10).status, ReadStatus::Unreadable);
  EXPECT_TRUE(names().empty());
}
#endif

TEST_F(FilesTest, ReadTellsMissingFromUnreadable) {
  writeBytes(at(u8"ten \u00e9.ini"), "0123456789");
  fs::create_directory(at(u8"folder"));
  struct Case {
    fs::path path;
    std::size_t maxSize;
    ReadStatus status;
    std::string text;
  };
  const Case cases[] = {
      {at(u8"ten \u00e9.ini"), 10, ReadStatus::Ok, "0123456789"},
      {at(u8"ten \u00e9.ini"), 9, ReadStatus::Unreadable, ""},
      {at(u8"absent.ini"), 10, ReadStatus::Missing, ""},
      {at(u8"absent") / "x.ini", 10, ReadStatus::Missing, ""},
      {at(u8"folder"), 10, ReadStatus::Unreadable, ""},
      {fs::path(), 10, ReadStatus::Missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.path) + " at most " + std::to_string(c.maxSize));
    const platform::files::ReadResult result = platform::files::readWholeFile(utf8(c.path), c.maxSize);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.text, c.text);
  }

  const std::string text = awkwardText();
  writeBytes(at(u8"big.ini"), text);
  const platform::files::ReadResult big = platform::files::readWholeFile(utf8(at(u8"big.ini")), text.size());
  EXPECT_EQ(big.status, ReadStatus::Ok);
  EXPECT_TRUE(big.text == text);  // no 3 MiB dump on failure
}

TEST_F(FilesTest, WritableFolderIsAnExistingFolderAndTheTestLeavesNothing) {
  writeBytes(at(u8"file"), "x");
  fs::create_directory(at(u8"sub \u2663"));
  EXPECT_TRUE(platform::files::isWritableFolder(utf8(at(u8"sub \u2663"))));
  EXPECT_TRUE(fs::is_empty(at(u8"sub \u2663")));
  EXPECT_FALSE(platform::files::isWritableFolder(utf8(at(u8"file"))));
  EXPECT_FALSE(platform::files::isWritableFolder(utf8(at(u8"absent"))));
  EXPECT_FALSE(platform::files::isWritableFolder(""));
}

}  // namespace

TEST(ExecutableFolder, HoldsTheRunningTestProgram) {
  const std::string folder = platform::files::executableFolder();
  ASSERT_FALSE(folder.empty());
#ifdef _WIN32
  const char* const program = "platform_files_tests.exe";
#else
  const char* const program = "platform_files_tests";
#endif
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(folder) / program)) << folder;
}
