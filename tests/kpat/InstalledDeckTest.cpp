// The drawing of KPatience's default deck as the game installs it on Linux.

#include <gtest/gtest.h>

#include <string>

#include "tables/decks/DeckFiles.h"

namespace {

TEST(DeckSvgPath, FindsTheInstalledDefaultDeck) {
  std::string why;
  const std::string path = decks::deckSvgPath("/usr/share/carddecks", decks::kDefaultDeck, &why);
  EXPECT_EQ(path, "/usr/share/carddecks/svg-oxygen-air/oxygen-air.svgz") << why;
}

}  // namespace
