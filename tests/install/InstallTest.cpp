// The installed program as a user meets it: `cmake --install` into a temporary
// prefix and the Debian package that cpack makes, each with its files in the
// places a desktop looks for them, libraries that resolve without the build tree,
// and the installed assistant starting on the display.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "desktop-file-validate", "dpkg-deb", "cpack"})
      ASSERT_FALSE(commandOutput(std::string("command -v ") + tool).empty())
          << tool << " is not installed (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_install_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    // The started program writes its settings into this home, not the user's.
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "home" / ".config").c_str(), 1);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Checks the files of an installation below `prefix` whose libraries live in `libdir`.
  void expectInstalledFiles(const fs::path& prefix) {
    const fs::path link = prefix / "bin" / "mivex";
    ASSERT_TRUE(fs::is_symlink(link)) << link;
    const fs::path program = fs::canonical(link);
    EXPECT_EQ(program.filename(), "mivex");
    EXPECT_EQ(::access(program.c_str(), X_OK), 0) << program;
    EXPECT_EQ(::access(fs::canonical(prefix / "bin" / "fcsim").c_str(), X_OK), 0);
    // Beside the program: its support library, instructions page and start sound.
    const fs::path folder = program.parent_path();
    EXPECT_TRUE(fs::exists(folder / "mivex-instructions.html"));
    EXPECT_TRUE(fs::exists(folder / "Zelkor.wav"));
    const std::string libraries = commandOutput("ldd " + quoted(program));
    EXPECT_EQ(libraries.find("not found"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find(MIVEX_BINARY_DIR), std::string::npos) << "uses the build tree:\n" << libraries;
    EXPECT_NE(libraries.find("libQt6Widgets"), std::string::npos) << libraries;

    const fs::path desktop = prefix / "share" / "applications" / "mivex.desktop";
    ASSERT_TRUE(fs::exists(desktop));
    EXPECT_EQ(commandOutput("desktop-file-validate " + quoted(desktop) + " 2>&1; echo $?"), "0");
    std::ifstream in(desktop);
    const std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(entry.find("\nExec=mivex\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=mivex\n"), std::string::npos) << entry;
    const fs::path icon = prefix / "share" / "icons" / "hicolor" / "64x64" / "apps" / "mivex.png";
    EXPECT_EQ(commandOutput("identify -format '%m %wx%h' " + quoted(icon) + " 2>&1"), "PNG 64x64");
  }

  // Starts the installed assistant and waits for its dialog on the display.
  void expectStarts(const fs::path& prefix) {
    ChildProcess assistant({(prefix / "bin" / "mivex").string()});
    ASSERT_TRUE(assistant.started());
    const std::string window =
        commandOutput("timeout 20 xdotool search --sync --onlyvisible --name '^Freecell Mivex' 2>/dev/null | head -n 1");
    EXPECT_FALSE(window.empty()) << "the installed assistant's dialog did not appear";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(assistant.running()) << "the installed assistant ended";
  }

  fs::path dir;
};

TEST_F(Installed, CmakeInstallIntoAPrefixStarts) {
  const fs::path prefix = dir / "prefix";
  const std::string out = commandOutput("cmake --install " + quoted(MIVEX_BINARY_DIR) + " --prefix " +
                                        quoted(prefix) + " 2>&1; echo \"exit $?\"");
  ASSERT_EQ(out.substr(out.rfind('\n') + 1), "exit 0") << out;
  expectInstalledFiles(prefix);
  expectStarts(prefix);
}

TEST_F(Installed, DebianPackageNamesItsDependenciesAndStarts) {
  const fs::path packages = dir / "packages";
  const std::string out = commandOutput("cd " + quoted(dir) + " && cpack -G DEB -B " + quoted(packages) +
                                        " --config " + quoted(fs::path(MIVEX_BINARY_DIR) / "CPackConfig.cmake") +
                                        " 2>&1; echo \"exit $?\"");
  ASSERT_EQ(out.substr(out.rfind('\n') + 1), "exit 0") << out;
  const std::string deb = commandOutput("ls " + quoted(packages) + "/mivex_*.deb | head -n 1");
  ASSERT_FALSE(deb.empty()) << out;

  // Every library the programs link comes from a Debian package that the package
  // depends on, and apt accepts those dependencies as real packages.
  const std::string depends = commandOutput("dpkg-deb -f '" + deb + "' Depends");
  for (const char* package : {"libqt6widgets6", "libqt6multimedia6", "libqt6charts6", "libfreecell-solver0",
                              "libx11-6", "libxtst6", "libpng16-16", "fonts-liberation"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing in: " << depends;
  EXPECT_EQ(commandOutput("apt-get install --simulate '" + deb + "' >/dev/null 2>&1; echo $?"), "0");

  // Unpacked as dpkg would install it below /usr.
  const fs::path root = dir / "root";
  ASSERT_EQ(commandOutput("dpkg-deb -x '" + deb + "' " + quoted(root) + "; echo $?"), "0");
  expectInstalledFiles(root / "usr");
  expectStarts(root / "usr");
}

}  // namespace
