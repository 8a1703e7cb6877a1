// KPatience's title names the game it shows; a window showing another game than
// FreeCell is named on the status line, and a title that tells nothing names none.

#include <gtest/gtest.h>

#include "tables/kpat/KPatProfile.h"

namespace kpat {
namespace {

TEST(KPatienceTitle, NamesTheOtherGameShownAndNothingElse) {
  const KPatProfile profile{DeckLearner{}};
  const struct {
    const char* title;
    const char* other;
  } cases[] = {
      {"Klondike - 1910230783 \u2014 KPatience", "Klondike"},
      {"Spider - 12", "Spider"},
      {"Freecell - 5 \u2014 KPatience", ""},
      {"FreeCell - 617", ""},
      {"KPatience", ""},  // no game chosen yet
      {" - 5", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(profile.otherGameShown(c.title), c.other) << c.title;
}

}  // namespace
}  // namespace kpat
