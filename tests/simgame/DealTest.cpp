// Deal numbers: every card dealt once, in columns of seven and six. The comparison
// with the solver package's own board generator is in SolverToolsTest.cpp.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/game/Deal.h"

namespace {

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
