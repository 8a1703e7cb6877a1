// The programs' --help and --version, run as a user runs them and without any
// display: they print their text and end with status 0.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"

namespace {

struct ProgramRun {
  std::string out;
  int status = -1;
};

// `command` with no display, its standard output and exit status.
ProgramRun RunWithoutDisplay(const std::string& command) {
  const std::string marker = "exit status ";
  std::string out = testsupport::commandOutput("env -u DISPLAY -u WAYLAND_DISPLAY " + command +
                                                " 2>&1; echo \"" + marker + "$?\"");
  const std::size_t at = out.rfind(marker);
  if (at == std::string::npos) return {};
  ProgramRun r{out.substr(0, at), std::stoi(out.substr(at + marker.size()))};
  return r;
}

const std::string kBin = std::string(MIVEX_BINARY_DIR) + "/bin/";

}  // namespace

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithoutADisplay) {
  struct Case {
    std::string command;
    std::string out;  // the whole output, or its start for --help
    bool whole;
  };
  const Case cases[] = {
      {kBin + "mivex --version", "mivex 3.7.0\n", true},
      {kBin + "mivex --help", "Usage: mivex [--help | --version]\n", false},
      {kBin + "mivex -h", "Usage: mivex [--help | --version]\n", false},
      {kBin + "fcsim --version", "fcsim 3.7.0\n", true},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunWithoutDisplay(c.command);
    EXPECT_EQ(r.status, 0) << c.command << ": " << r.out;
    if (c.whole)
      EXPECT_EQ(r.out, c.out) << c.command;
    else
      EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.command;
  }
  const ProgramRun help = RunWithoutDisplay(kBin + "mivex --help");
  for (const char* key : {"--version", "Show Hint, key S", "Play Hint, P", "AutoPlay, A", "C collapses"})
    EXPECT_NE(help.out.find(key), std::string::npos) << key;
}

TEST(CommandLineTest, WithoutThoseOptionsTheAssistantStillNeedsADisplay) {
  const ProgramRun r = RunWithoutDisplay(kBin + "mivex");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("mivex: needs an X11 display", 0), 0u) << r.out;
}
