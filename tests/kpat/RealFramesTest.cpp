// Frames of the real KPatience, dealt by number at several window sizes and with
// several decks, read exactly against the deal after the game's autodrop, and tables
// in play with cards moved by the game itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Png.h"
#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/TableReader.h"
#include "tests/kpat/MicrosoftDeal.h"
#include "tests/support/GameFrame.h"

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

// Saves a frame of the real game (scripts/kpat-frame with these arguments) and loads it.
platform::PixelView capture(const std::string& name, const std::string& arguments) {
  return testsupport::captureGameFrame("kpat-frame", name, arguments);
}

// Reads the picture of deal `deal` with the deck learnt at the size the picture
// shows, the deal named as the game's title names it.
kpat::TableRead readWithDeck(const platform::PixelView& picture, const std::string& deckName, int deal) {
  decks::SvgDeck deck;
  kpat::CardTemplates templates;
  kpat::TableRead read = kpat::readTable(picture, templates, deal);
  EXPECT_FALSE(read.ok) << "read without a deck";
  if (!read.layout) return read;
  EXPECT_TRUE(decks::learnDeck(loadedDeck(deckName, deck), picture, *read.layout, templates));
  return kpat::readTable(picture, templates, deal);
}

class RealFrames : public testing::TestWithParam<Frame> {};

TEST_P(RealFrames, ReadsTheDealExactly) {
  const Frame& f = GetParam();
  gamescreen::mainType expected = kpattest::microsoftDeal(f.deal);
  ASSERT_EQ(expected.countKnownCards(), 52) << "make-microsoft-freecell-board failed";
  kpattest::autodrop(expected);

  const platform::PixelView picture = capture(
      f.name, "--deal " + std::to_string(f.deal) + " --deck " + f.deck + (*f.size ? std::string(" --size ") + f.size : ""));
  // A window manager may take a pixel off a window as wide as the screen.
  EXPECT_NEAR(picture.width(), f.width, 1);
  EXPECT_EQ(picture.height(), f.height);

  const kpat::TableRead read = readWithDeck(picture, f.deck, f.deal);
  ASSERT_TRUE(read.ok) << read.failure;
  ASSERT_TRUE(read.layout.has_value());
  EXPECT_EQ(kpattest::canonical(read.board), kpattest::canonical(expected));
  for (const auto& column : read.board.columns)
    for (const auto& c : column) EXPECT_TRUE(picture.contains(c.x, c.y)) << c.rank << c.suit;

  // A picture cut through the table is refused.
  const kpat::TableRead cut = readWithDeck(picture.crop(0, 0, picture.width() * 3 / 5, picture.height() - 1), f.deck, f.deal);
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.failure.empty());

  // The same table with another deck's faces is refused, never guessed.
  decks::SvgDeck other;
  kpat::CardTemplates wrong;
  ASSERT_TRUE(decks::learnDeck(loadedDeck(f.otherDeck, other), picture, *read.layout, wrong));
  const kpat::TableRead refused = kpat::readTable(picture, wrong, f.deal);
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
                          1100, 850},
                    // Small cards: covered black twos show the same corner and pip tips.
                    Frame{"Deal4OxygenAirSmall", 4, "svg-oxygen-air", "svg-standard", "720x576", 720, 576},
                    // The queen of hearts' art has a line across it two rows above the
                    // top of the five of hearts that covers it.
                    Frame{"Deal4Standard800x640", 4, "svg-standard", "svg-oxygen-air", "800x640", 800, 640},
                    // Decks whose cards' drawings reach beyond the cards they show.
                    Frame{"Deal5JollyRoyalDefaultSize", 5, "svg-jolly-royal", "svg-oxygen-air", "", 896, 717},
                    Frame{"Deal6AncientEgyptiansSmall", 6, "svg-ancient-egyptians", "svg-standard", "720x576", 720,
                          576},
                    // Sizes where the game draws these decks' cards a row or two off
                    // their proportions, or a pixel narrower than the felt shows.
                    Frame{"Deal5JollyRoyalSmall", 5, "svg-jolly-royal", "svg-oxygen-air", "720x576", 720, 576},
                    Frame{"Deal5JollyRoyalLarge", 5, "svg-jolly-royal", "svg-standard", "1280x1000", 1280, 1000},
                    Frame{"Deal5AncientEgyptiansDefaultSize", 5, "svg-ancient-egyptians", "svg-standard", "", 896,
                          717},
                    Frame{"Deal5AncientEgyptiansLarge", 5, "svg-ancient-egyptians", "svg-oxygen-air", "1280x1000",
                          1280, 1000},
                    // White faces with no border: a covered card's top is a faint grey line.
                    Frame{"Deal5NicuWhiteDefaultSize", 5, "svg-nicu-white", "svg-oxygen-white", "", 896, 717},
                    Frame{"Deal7NicuWhiteSmall", 7, "svg-nicu-white", "svg-standard", "720x576", 720, 576},
                    // Cards with a soft shadow that the game draws as part of the card (their
                    // pips and ranks are Nicu White's, whose faces read them as well).
                    Frame{"Deal5NicuOrnamentalDefaultSize", 5, "svg-nicu-ornamental", "svg-standard", "", 896, 717},
                    // Oxygen's dark aces show only their rank at the top: covered
                    // ones of a colour are told apart by the deal.
                    Frame{"Deal1OxygenDarkDefaultSize", 1, "svg-oxygen", "svg-oxygen-air", "", 896, 717},
                    Frame{"Deal3OxygenDarkSmall", 3, "svg-oxygen", "svg-standard", "720x576", 720, 576},
                    Frame{"Deal8NicuOrnamentalLarge", 8, "svg-nicu-ornamental", "svg-oxygen-air", "1280x1000", 1280,
                          1000},
                    // Cards wider than tall, each with a tab standing above it that shows
                    // its rank and suit over the card below; beside the tab the card is
                    // clear, and the rows of piles lie close together.
                    Frame{"Deal5FutureDefaultSize", 5, "svg-future", "svg-standard", "", 896, 717},
                    Frame{"Deal6FutureSmall", 6, "svg-future", "svg-oxygen-air", "720x576", 720, 576},
                    Frame{"Deal2Future800x640", 2, "svg-future", "svg-standard", "800x640", 800, 640},
                    Frame{"Deal3Future1100x850", 3, "svg-future", "svg-oxygen-air", "1100x850", 1100, 850},
                    // At these sizes the game draws the card's whole element a pixel
                    // larger than the card all round, at whole pixels: its art then lies
                    // a fraction of a pixel from where either plain framing puts it, and
                    // two tabs of one suit (an ace and a seven) read alike.
                    Frame{"Deal4Future1280x1000", 4, "svg-future", "svg-standard", "1280x1000", 1280, 1000},
                    Frame{"Deal7Future1240x1000", 7, "svg-future", "svg-oxygen-air", "1240x1000", 1240, 1000}),
    [](const testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

// Future's cards are wider than tall and show a tab above them. The ace that the game
// sends home at deal 4 lies on its foundation's outline, drawn a few pixels wider than
// it, and the rows of that pile start on four neighbouring pixels (the outline beside
// the tab, the card's rounded corners), none of them as often as a pile's rows do
// elsewhere. The pile is found all the same, where its neighbours' spacing puts it.
TEST(RealFrameLayout, FindsAFoundationHoldingACardOfAShortWideDeck) {
  gamescreen::mainType expected = kpattest::microsoftDeal(4);
  ASSERT_EQ(expected.countKnownCards(), 52) << "make-microsoft-freecell-board failed";
  kpattest::autodrop(expected);
  ASSERT_FALSE(expected.foundations[0].empty() && expected.foundations[1].empty() &&
               expected.foundations[2].empty() && expected.foundations[3].empty())
      << "no card goes home at this deal";

  const platform::PixelView picture =
      capture("Deal4FutureLayout1280x1000", "--deal 4 --deck svg-future --size 1280x1000");
  std::string why;
  const auto layout = kpat::findTableLayout(picture, &why);
  ASSERT_TRUE(layout.has_value()) << why;
  const int step = layout->freeCells[1].left - layout->freeCells[0].left;
  EXPECT_GT(step, layout->cardWidth);
  // The ace's pile starts at the card's edge, which lies a few pixels left of the
  // empty piles' outlines.
  constexpr int kCardBeyondOutline = 4;
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(layout->freeCells[i].left - layout->freeCells[i - 1].left, step, 1) << "free cell " << i;
    EXPECT_NEAR(layout->foundations[i].left - layout->foundations[i - 1].left, step, kCardBeyondOutline)
        << "foundation " << i;
  }
  for (const kpat::PileSpan& pile : layout->foundations) EXPECT_EQ(pile.top, layout->foundations[0].top);
}

// A table in play: the last cards of some columns double-clicked into the free cells
// (none of them can go home), read against the same moves made on the deal.
struct InPlay {
  const char* name;
  int deal;
  const char* deck;
  const char* size;  // empty: the game's default
  std::vector<int> columns;  // whose last cards go to the free cells, in this order
};

class RealFramesInPlay : public testing::TestWithParam<InPlay> {};

TEST_P(RealFramesInPlay, ReadsCardsInFreeCellsAndTheColumnsTheyLeave) {
  const InPlay& f = GetParam();
  gamescreen::mainType expected = kpattest::microsoftDeal(f.deal);
  ASSERT_EQ(expected.countKnownCards(), 52) << "make-microsoft-freecell-board failed";
  kpattest::autodrop(expected);
  const std::string game = "--deal " + std::to_string(f.deal) + " --deck " + f.deck +
                           (*f.size ? std::string(" --size ") + f.size : "");
  const kpat::TableRead dealt = readWithDeck(capture(std::string(f.name) + "-dealt", game), f.deck, f.deal);
  ASSERT_TRUE(dealt.ok) << dealt.failure;
  ASSERT_EQ(kpattest::canonical(dealt.board), kpattest::canonical(expected));

  // Each click lands on the card that is then last in its column, within the part of
  // it that showed at the deal.
  gamescreen::mainType shown = dealt.board;
  std::string clicks;
  for (std::size_t k = 0; k < f.columns.size(); ++k) {
    const int column = f.columns[k];
    const gamescreen::card last = shown.columns[column].back();
    shown.columns[column].pop_back();
    clicks += " --double-click " + std::to_string(last.x) + "," + std::to_string(last.y);
    expected.freeCells[k] = {expected.columns[column].back()};
    expected.columns[column].pop_back();
  }
  kpattest::autodrop(expected);
  const kpat::TableRead read = readWithDeck(capture(f.name, game + clicks), f.deck, f.deal);
  ASSERT_TRUE(read.ok) << read.failure;
  EXPECT_EQ(kpattest::canonical(read.board), kpattest::canonical(expected));
}

// The Standard deck's court cards hold pure yellow and lines across their art; in the
// free cells they stand beside the foundations in the top row.
INSTANTIATE_TEST_SUITE_P(
    Tables, RealFramesInPlay,
    testing::Values(
        // Neither six of spades nor nine of clubs can go home at the deal.
        InPlay{"Deal1OxygenAirInPlay", 1, decks::kDefaultDeck, "", {0, 1}},
        InPlay{"Deal1OxygenDarkInPlay", 1, "svg-oxygen", "", {0, 1}},
        // A covered card of this deck shows only its tab, whose digit a row off reads
        // as another; the first cards of the columns lie over the empty columns' outlines.
        InPlay{"Deal1FutureInPlay", 1, "svg-future", "", {0, 1}},
        // The jack of diamonds leaves 10S AS 7C 9C in the sixth column, whose covered
        // tops are faint at this size while lines in the art lie a step and a half
        // apart: a split of three cards there read the ace's strip as a three.
        InPlay{"Deal11NicuOrnamentalInPlay720x576", 11, "svg-nicu-ornamental", "720x576", {5}},
        // Four cards off the seventh column leave the two of hearts with the three of
        // spades on it. Half a step down the two, a line of its art makes an edge, and
        // the lower half of its strip matched the nine of diamonds as closely as a
        // strip that short matches anything.
        InPlay{"Deal10NicuOrnamentalTwoCardColumn720x576", 10, "svg-nicu-ornamental", "720x576", {6, 6, 6, 6}},
        // Queen of diamonds, jack of hearts, jack of clubs and king of diamonds.
        InPlay{"Deal252StandardCourtsInCells800x640", 252, "svg-standard", "800x640", {0, 1, 3, 6}},
        // Nine of clubs, queen of hearts, four of diamonds and four of hearts from one
        // column leave the king of diamonds with the jack of clubs on it: at 800x640
        // the row where the king's crown and large pip start lies where a third card's
        // top would.
        InPlay{"Deal166StandardShortColumn800x640", 166, "svg-standard", "800x640", {4, 4, 4, 4}},
        InPlay{"Deal166StandardShortColumn1280x1000", 166, "svg-standard", "1280x1000", {4, 4, 4, 4}},
        // Jack of clubs, king of spades, king of diamonds and king of hearts.
        InPlay{"Deal92StandardCourtsInCells1280x1000", 92, "svg-standard", "1280x1000", {0, 1, 4, 6}}),
    [](const testing::TestParamInfo<InPlay>& info) { return std::string(info.param.name); });

}  // namespace
