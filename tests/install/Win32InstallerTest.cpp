// mivex-setup.exe under wine, as a user meets it: a silent install into a folder of
// the test's own puts the build's files there, the Start-menu entries and the
// uninstall entry in place (and the installed assistant runs, once the build has
// it); the uninstaller takes all of it away again and keeps what the user put into
// the folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/win32/Win32ChildProcess.h"
#include "platform/win32/Win32Desktop.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Freecell Mivex";

std::string contentOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The names in a folder.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// `text` as UTF-16LE bytes, as a shortcut may hold its target.
std::string utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += {c, '\0'};
  return out;
}

// Runs `program` and returns its exit code; -1 when it did not start or end in time.
int run(const std::string& program, const std::vector<std::string>& arguments) {
  platform::Win32ChildProcess child(program, arguments);
  int code = -1;
  if (!child.started() || !child.waitForExit(120000, code)) return -1;
  return code;
}

class Win32InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_regular_file(installer)) << installer << " is missing (scripts/build-windows makes it)";
    const char* programData = std::getenv("ProgramData");
    const char* systemRoot = std::getenv("SystemRoot");
    ASSERT_NE(programData, nullptr);
    ASSERT_NE(systemRoot, nullptr);
    menu = fs::path(programData) / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Freecell Mivex";
    reg = (fs::path(systemRoot) / "system32" / "reg.exe").string();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / (std::string("mivex_setup_") + info->name());
    fs::remove_all(dir);
    // The installer takes everything after /D= as the folder, unquoted.
    ASSERT_EQ(dir.string().find(' '), std::string::npos) << dir;
    ASSERT_FALSE(registered()) << "an earlier install is still registered";
  }

  void TearDown() override { fs::remove_all(dir); }

  bool registered() { return run(reg, {"query", kUninstallKey}) == 0; }

  void install() { ASSERT_EQ(run(installer.string(), {"/S", "/D=" + dir.string()}), 0) << "the silent install failed"; }

  // The uninstaller run in place (_?=) so that it can be waited for; it cannot remove
  // itself then, which is what it leaves.
  void uninstall() {
    ASSERT_EQ(run((dir / "uninstall.exe").string(), {"/S", "_?=" + dir.string()}), 0) << "the uninstaller failed";
  }

  const fs::path installer = fs::path(MIVEX_BINARY_DIR) / "mivex-setup.exe";
  const fs::path bin = fs::path(platform::files::executableFolder());
  fs::path menu;
  std::string reg;
  fs::path dir;
};

TEST_F(Win32InstallerTest, InstallsTheBuildsFilesTheMenuAndTheUninstallerAndRemovesThemAgain) {
  install();
  struct Installed {
    const char* name;
    fs::path built;
  };
  // The programs as the build stripped them for the installer.
  const fs::path staged = fs::path(MIVEX_BINARY_DIR) / "packaging" / "windows" / "files";
  std::vector<Installed> files = {{"libBRDlg.dll", staged / "libBRDlg.dll"},
                                  {"mivex-instructions.html", bin / "mivex-instructions.html"},
                                  {"Zelkor.wav", fs::path(MIVEX_SOURCE_DIR) / "res" / "Zelkor.wav"}};
#ifdef MIVEX_INSTALLER_HAS_PROGRAM
  files.push_back({"mivex.exe", staged / "mivex.exe"});
#endif
  std::set<std::string> expected = {"uninstall.exe"};
  for (const Installed& f : files) {
    SCOPED_TRACE(f.name);
    expected.insert(f.name);
    ASSERT_TRUE(fs::is_regular_file(dir / f.name));
    EXPECT_EQ(contentOf(dir / f.name), contentOf(f.built)) << "differs from the build's file";
  }
  EXPECT_EQ(namesIn(dir), expected);

  // Each Start-menu entry names its target in the install folder.
  struct Entry {
    const char* shortcut;
    const char* target;
  };
  std::vector<Entry> entries = {{"Freecell Mivex instructions.lnk", "mivex-instructions.html"},
                                {"Uninstall Freecell Mivex.lnk", "uninstall.exe"}};
#ifdef MIVEX_INSTALLER_HAS_PROGRAM
  entries.push_back({"Freecell Mivex.lnk", "mivex.exe"});
#endif
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.shortcut);
    ASSERT_TRUE(fs::is_regular_file(menu / e.shortcut));
    const std::string link = contentOf(menu / e.shortcut);
    const std::string target = (dir / e.target).string();
    EXPECT_TRUE(link.find(target) != std::string::npos || link.find(utf16(target)) != std::string::npos)
        << "the shortcut does not point at " << target;
  }
  EXPECT_TRUE(registered()) << "no uninstall entry";

#ifdef MIVEX_INSTALLER_HAS_PROGRAM
  {
    // The installed assistant starts and shows its window.
    platform::Win32ChildProcess program((dir / "mivex.exe").string(), {});
    ASSERT_TRUE(program.started());
    platform::Win32Desktop desktop;
    bool shown = false;
    for (int i = 0; i < 300 && !shown; ++i) {
      for (platform::WindowId w : desktop.topLevelWindows())
        shown = shown || (desktop.windowProcessId(w) == program.processId() && desktop.isVisible(w));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(shown) << "the installed mivex.exe showed no window";
    int code = 0;
    EXPECT_FALSE(program.waitForExit(0, code)) << "the installed mivex.exe ended with " << code;
  }  // ended here, before its files go
#endif

  uninstall();
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"uninstall.exe"});
  EXPECT_FALSE(fs::exists(menu)) << "the Start-menu folder is left";
  EXPECT_FALSE(registered()) << "the uninstall entry is left";
}

TEST_F(Win32InstallerTest, UninstallKeepsTheUsersOwnFilesInTheFolder) {
  install();
  std::ofstream(dir / "my notes.txt") << "mine";
  uninstall();
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"my notes.txt", "uninstall.exe"}));
  EXPECT_EQ(contentOf(dir / "my notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(menu));
  EXPECT_FALSE(registered());
}

}  // namespace
