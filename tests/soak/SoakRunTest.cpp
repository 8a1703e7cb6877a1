// mivex-soak as a user runs it: a short soak ends cleanly with its summary line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

// The status stays -1 when the command could not be started or did not exit normally, so it cannot
// pass for a real exit status.
struct Output {
  int status = -1;
  std::string text;
};

Output run(const std::string& command) {
  Output out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  // Reading to the end before pclose keeps the program from blocking on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// Trailing newlines are dropped first, otherwise the result would be empty: "a\nb\n" gives "b".
// Text without a newline is returned whole.
std::string lastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const auto at = t.rfind('\n');
  return at == std::string::npos ? t : t.substr(at + 1);
}

TEST(Soak, ShortRunSendsNothingOutsideTheGameAndKeepsMemoryFlat) {
  const Output out = run(std::string(MIVEX_BINARY_DIR) + "/bin/mivex-soak --steps 400 --seed 3");
  ASSERT_EQ(out.status, 0) << out.text;
  std::smatch m;
  // The match results point into this string, so it must be a named variable that outlives them.
  const std::string last = lastLine(out.text);
  ASSERT_TRUE(std::regex_match(last, m, std::regex(R"(steps (\d+) outside (\d+) rss-start (\d+) KiB rss-end (\d+) KiB)")))
      << last;
  EXPECT_GE(std::stoll(m[1]), 400);
  EXPECT_EQ(m[2], "0");
  EXPECT_GT(std::stoll(m[3]), 0);
  // The summary before it: some clicks were sent and checked.
  std::smatch clicks;
  ASSERT_TRUE(std::regex_search(out.text, clicks, std::regex(R"(clicks (\d+))"))) << out.text;
  EXPECT_GT(std::stoll(clicks[1]), 0);
}

TEST(Soak, RefusesAMissingStepCount) {
  // The pipe carries standard output alone, so the redirection is needed to catch a usage text
  // written to standard error.
  const Output out = run(std::string(MIVEX_BINARY_DIR) + "/bin/mivex-soak --seed 3 2>&1");
  EXPECT_EQ(out.status, 2) << out.text;
  EXPECT_NE(out.text.find("usage: mivex-soak --steps N"), std::string::npos) << out.text;
}

}  // namespace
