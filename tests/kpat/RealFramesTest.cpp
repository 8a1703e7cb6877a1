// Frames of the real KPatience, dealt by number at three window sizes and with three
// decks, read exactly against the deal after the game's autodrop.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Png.h"
#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/TableReader.h"
#include "tests/kpat/MicrosoftDeal.h"

namespace {

constexpr const char* kDecks = "/usr/share/carddecks";

struct Frame {
  const char* name;
  int deal;
  const char* deck;
  const char* otherDeck;  // a deck the table is not shown in
  const char* size;       // empty: the game's default
  int width, height;      // of the captured window
};

decks::SvgDeck& loadedDeck(const std::string& name, decks::SvgDeck& deck) {
  std::string why;
  const std::string path = decks::deckSvgPath(kDecks, name, &why);
  EXPECT_FALSE(path.empty()) << why;
  EXPECT_TRUE(deck.load(path, &why)) << why;
  return deck;
}

class RealFrames : public testing::TestWithParam<Frame> {};

TEST_P(RealFrames, ReadsTheDealExactly) {
  const Frame& f = GetParam();
  gamescreen::mainType expected = kpattest::microsoftDeal(f.deal);
  ASSERT_EQ(expected.countKnownCards(), 52) << "make-microsoft-freecell-board failed";
  kpattest::autodrop(expected);

  const std::string png = testing::TempDir() + "kpat-" + f.name + ".png";
  std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/kpat-frame --deal " + std::to_string(f.deal) +
                        " --deck " + f.deck + (*f.size ? std::string(" --size ") + f.size : "") + " " + png;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  platform::PixelView picture;
  std::string why;
  ASSERT_TRUE(platform::readPngFile(png, picture, &why)) << why;
  // A window manager may take a pixel off a window as wide as the screen.
  EXPECT_NEAR(picture.width(), f.width, 1);
  EXPECT_EQ(picture.height(), f.height);

  decks::SvgDeck deck;
  kpat::CardTemplates templates;
  kpat::TableRead read = kpat::readTable(picture, templates);
  ASSERT_FALSE(read.ok) << "read without a deck";
  ASSERT_TRUE(read.layout.has_value()) << read.failure;
  ASSERT_TRUE(decks::learnDeck(loadedDeck(f.deck, deck), read.layout->cardWidth, templates));
  read = kpat::readTable(picture, templates);
  ASSERT_TRUE(read.ok) << read.failure;
  EXPECT_EQ(kpattest::canonical(read.board), kpattest::canonical(expected));
  for (const auto& column : read.board.columns)
    for (const auto& c : column) EXPECT_TRUE(picture.contains(c.x, c.y)) << c.rank << c.suit;

  // A picture cut through the table is refused.
  const kpat::TableRead cut = kpat::readTable(picture.crop(0, 0, picture.width() * 3 / 5, picture.height() - 1), templates);
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.failure.empty());

  // The same table with another deck's faces is refused, never guessed.
  decks::SvgDeck other;
  kpat::CardTemplates wrong;
  ASSERT_TRUE(decks::learnDeck(loadedDeck(f.otherDeck, other), read.layout->cardWidth, wrong));
  const kpat::TableRead refused = kpat::readTable(picture, wrong);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.failure.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RealFrames,
    testing::Values(Frame{"Deal1OxygenAirDefaultSize", 1, "svg-oxygen-air", "svg-standard", "", 896, 717},
                    Frame{"Deal3StandardDefaultSize", 3, "svg-standard", "svg-oxygen-air", "", 896, 717},
                    Frame{"Deal3OxygenAirLarge", 3, "svg-oxygen-air", "svg-standard", "1280x1000", 1280, 1000},
                    Frame{"Deal2StandardLarge", 2, "svg-standard", "svg-oxygen-air", "1280x1000", 1280, 1000},
                    Frame{"Deal5TigullioMidSize", 5, "svg-tigullio-international", "svg-oxygen-air", "1100x850",
                          1100, 850}),
    [](const testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

}  // namespace
