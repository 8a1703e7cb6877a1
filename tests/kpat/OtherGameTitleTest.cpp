// KPatience's title names the game it shows and its deal; a window showing another
// game than FreeCell is named on the status line, and a title that tells nothing
// names none. The deal is read only where the title gives a whole number in range.

#include <gtest/gtest.h>

#include "tables/kpat/KPatProfile.h"
#include "tables/kpat/KPatTitle.h"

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

TEST(KPatienceTitle, NamesTheDealOnlyWhenItIsAWholeNumberInRange) {
  const struct {
    const char* title;
    const char* game;
    std::optional<std::uint32_t> deal;
  } cases[] = {
      {"Freecell - 5 \u2014 KPatience", "Freecell", 5u},
      {"Freecell - 617", "Freecell", 617u},
      {"Freecell - 2147483647", "Freecell", 2147483647u},
      {"Freecell - 2147483648", "Freecell", std::nullopt},
      {"Freecell - 99999999999999999999", "Freecell", std::nullopt},
      {"Freecell - 0", "Freecell", std::nullopt},
      {"Freecell - 12a", "Freecell", std::nullopt},
      {"Freecell - ", "Freecell", std::nullopt},
      {"Freecell - -5", "Freecell", std::nullopt},
      {"KPatience", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const KPatTitle title = readKPatTitle(c.title);
    EXPECT_EQ(title.game, c.game) << c.title;
    EXPECT_EQ(title.deal, c.deal) << c.title;
  }
}

}  // namespace
}  // namespace kpat
