// What a saved bug report holds and where its files go: the three files, their
// numbering beside earlier reports, and folders that cannot take a report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ReportFiles.h"

namespace {

namespace fs = std::filesystem;

// Calls support::saveReport directly, without a window, and reads back what it left in a folder
// made anew for each test. Paths go to the library and come back as UTF-8 strings, so utf8 and
// fromUtf8 convert at that border, while contentOf fetches the bytes for comparison. The last two
// tests need no folder and check the helpers that build numbered names and the game window line.
std::string utf8(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Going through u8string fixes the encoding as UTF-8; a path built from a plain std::string would
// be read in the platform's own narrow encoding.
fs::path fromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// Binary mode compares line ends as they were written. A missing file gives "" just as an empty
// one does, so tests that care about absence ask fs::exists.
std::string contentOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class ReportFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps the fixture's tests out of each other's folders, and clearing it first
    // removes what an interrupted run left behind.
    folder = fs::temp_directory_path() / (std::string("mivex_report_") + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Diagnostics whose picture writer writes `picture` (none when empty).
  static support::Diagnostics diagnostics(const std::string& text, const std::string& picture) {
    support::Diagnostics d;
    d.text = text;
    // With an empty `picture` the savePicture function itself stays empty.
    if (!picture.empty()) {
      // Captured by value, because the writer is called after this function and its reference
      // parameter are gone.
      d.savePicture = [picture](const std::string& path) {
        std::ofstream(fromUtf8(path), std::ios::binary) << picture;
        return true;
      };
    }
    return d;
  }

  fs::path folder;
};

TEST_F(ReportFilesTest, SavesTheReportTheDiagnosticsAndThePicture) {
  const support::SavedReport saved =
      support::saveReport(utf8(folder), "hlpmenu", "It stopped.\nTwice.", diagnostics("Screen: 3\n", "PNGDATA"));
  ASSERT_TRUE(saved.saved);
  EXPECT_TRUE(saved.pictured);
  // Compares the files on disk, so a different spelling of the same path passes.
  EXPECT_TRUE(fs::equivalent(fromUtf8(saved.reportPath), folder / "bug-report.txt"));
  EXPECT_EQ(contentOf(folder / "bug-report.txt"), "Topic: hlpmenu\n\nIt stopped.\nTwice.\n");
  EXPECT_EQ(contentOf(folder / "diagnostics.txt"), "Screen: 3\n");
  EXPECT_EQ(contentOf(folder / "game-window.png"), "PNGDATA");
}

TEST_F(ReportFilesTest, AReportWithoutAPictureIsStillSaved) {
  const support::SavedReport saved = support::saveReport(utf8(folder), "hlpmenu", "x", diagnostics("d", ""));
  EXPECT_TRUE(saved.saved);
  // A missing picture is reported apart from `saved`, which stays true.
  EXPECT_FALSE(saved.pictured);
  EXPECT_TRUE(fs::exists(folder / "bug-report.txt"));
  EXPECT_FALSE(fs::exists(folder / "game-window.png"));
}

TEST_F(ReportFilesTest, ALaterReportKeepsTheEarlierOneAndTakesTheNextFreeNumber) {
  ASSERT_TRUE(support::saveReport(utf8(folder), "first", "one", diagnostics("d1", "p1")).saved);
  // Only a picture is left of a report "(2)": all three names must be free.
  std::ofstream(folder / "game-window (2).png") << "someone else's";
  // Number 1 is taken by the first report and number 2 by the stray picture, so all three files
  // move on to 3 together.
  const support::SavedReport third = support::saveReport(utf8(folder), "second", "two", diagnostics("d3", "p3"));
  ASSERT_TRUE(third.saved);
  EXPECT_TRUE(fs::equivalent(fromUtf8(third.reportPath), folder / "bug-report (3).txt"));
  EXPECT_EQ(contentOf(folder / "bug-report.txt"), "Topic: first\n\none\n");
  EXPECT_EQ(contentOf(folder / "diagnostics.txt"), "d1");
  EXPECT_EQ(contentOf(folder / "game-window.png"), "p1");
  EXPECT_EQ(contentOf(folder / "game-window (2).png"), "someone else's");
  EXPECT_FALSE(fs::exists(folder / "bug-report (2).txt"));
  EXPECT_EQ(contentOf(folder / "bug-report (3).txt"), "Topic: second\n\ntwo\n");
  EXPECT_EQ(contentOf(folder / "diagnostics (3).txt"), "d3");
  EXPECT_EQ(contentOf(folder / "game-window (3).png"), "p3");
}

TEST_F(ReportFilesTest, AFolderWithANonAsciiNameTakesTheReport) {
  // The escapes are the UTF-8 bytes of "Berichte Äö €", written so that the source file's encoding
  // plays no part.
  const fs::path named = folder / fromUtf8("Berichte \xC3\x84\xC3\xB6 \xE2\x82\xAC");
  fs::create_directories(named);
  const support::SavedReport saved = support::saveReport(utf8(named), "hlpmenu", "\xC3\xA9t\xC3\xA9", diagnostics("d", ""));
  ASSERT_TRUE(saved.saved);
  EXPECT_EQ(contentOf(named / "bug-report.txt"), "Topic: hlpmenu\n\n\xC3\xA9t\xC3\xA9\n");
}

TEST_F(ReportFilesTest, AFolderThatCannotTakeTheReportSavesNothing) {
  // A missing folder, and a file where the folder should be.
  std::ofstream(folder / "plain-file") << "x";
  for (const fs::path& where : {folder / "missing", folder / "plain-file"}) {
    SCOPED_TRACE(utf8(where));
    bool pictureAsked = false;
    support::Diagnostics d = diagnostics("d", "");
    // The assignment is also the return value, so the writer would report success if called. That
    // it stays uncalled shows saveReport gives up before asking for a picture.
    d.savePicture = [&](const std::string&) { return pictureAsked = true; };
    const support::SavedReport saved = support::saveReport(utf8(where), "hlpmenu", "x", d);
    EXPECT_FALSE(saved.saved);
    EXPECT_TRUE(saved.reportPath.empty());
    EXPECT_FALSE(pictureAsked);
  }
  // The library must not create the folder it was pointed at.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(ReportNames, NumberedNames) {
  struct Case {
    const char* name;
    int n;
    const char* expected;
  };
  // Number 1 leaves the name as it is. From 2 on the number goes before the last dot, so "a.b.txt"
  // with 2 gives "a.b (2).txt", and a name without a dot gets it at the end.
  for (const Case& c : {Case{"bug-report.txt", 1, "bug-report.txt"}, Case{"bug-report.txt", 2, "bug-report (2).txt"},
                        Case{"game-window.png", 12, "game-window (12).png"}, Case{"notes", 3, "notes (3)"},
                        Case{"a.b.txt", 2, "a.b (2).txt"}})
    EXPECT_EQ(support::numberedName(c.name, c.n), c.expected) << c.name << " " << c.n;
}

TEST(ReportNames, TheGameWindowLineNamesTheHandleInHex) {
  // A zero handle yields no line at all; others print in lower-case hex without padding, up to the
  // full 64 bits.
  EXPECT_EQ(support::gameWindowLine(0), "");
  EXPECT_EQ(support::gameWindowLine(0x1a2bULL), "Game window: 0x1a2b\n");
  EXPECT_EQ(support::gameWindowLine(0xffffffffffffffffULL), "Game window: 0xffffffffffffffff\n");
}

}  // namespace
