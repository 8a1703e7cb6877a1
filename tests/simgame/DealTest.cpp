// Deal numbers: our generator against the solver package's own board generator.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "sim/game/Deal.h"

namespace {

// The board as the solver's generator prints it with -t: one line per column.
std::string ourBoard(std::uint32_t deal) {
  const sim::Columns cols = sim::microsoftDeal(deal);
  std::string out;
  for (const auto& col : cols) {
    for (std::size_t i = 0; i < col.size(); ++i) out += (i ? " " : "") + sim::cardText(col[i]);
    out += "\n";
  }
  return out;
}

bool runTool(const std::string& command, std::string& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return false;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe.get())) out += buf;
  return true;
}

TEST(MicrosoftDeal, MatchesTheSolversBoardGenerator) {
  std::string probe;
  ASSERT_TRUE(runTool("command -v make-microsoft-freecell-board", probe) && !probe.empty())
      << "make-microsoft-freecell-board is not installed (scripts/install-deps)";
  for (std::uint32_t deal : {1u, 2u, 617u, 11982u, 31999u, 1000000u, 2147483647u}) {
    std::string theirs;
    ASSERT_TRUE(runTool("make-microsoft-freecell-board -t " + std::to_string(deal), theirs));
    EXPECT_EQ(ourBoard(deal), theirs) << "deal " << deal;
  }
}

TEST(MicrosoftDeal, DealsEveryCardOnceInColumnsOfSevenAndSix) {
  for (std::uint32_t deal : {1u, 5u, 123456u}) {
    const sim::Columns cols = sim::microsoftDeal(deal);
    std::set<std::string> seen;
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(cols[c].size(), c < 4 ? 7u : 6u);
      for (const auto& card : cols[c]) {
        EXPECT_TRUE(card.faceUp);
        seen.insert(sim::cardText(card));
      }
    }
    EXPECT_EQ(seen.size(), 52u);
  }
}

}  // namespace
