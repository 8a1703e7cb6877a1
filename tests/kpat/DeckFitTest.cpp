// Learning a deck at the card size a table shows: the height is taken from the whole
// faces at the foot of the columns, which the game may draw a row or two off the
// deck's own proportions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/FaceDistance.h"

namespace {

constexpr int kWidth = 89;
constexpr int kFelt[3] = {40, 110, 50};  // blue, green, red

const decks::SvgDeck& deck(const std::string& name) {
  static decks::SvgDeck loaded;
  static std::string loadedName;
  if (loadedName != name) {
    std::string why;
    const std::string path = decks::deckSvgPath("/usr/share/carddecks", name, &why);
    EXPECT_FALSE(path.empty()) << why;
    EXPECT_TRUE(loaded.load(path, &why)) << why;
    loadedName = name;
  }
  return loaded;
}

// A table of felt with one card drawn whole in each column at width x height, the
// columns' spans as the layout finder gives them for cards the felt shows kWidth wide.
struct Table {
  platform::PixelView picture;
  kpat::TableLayout layout;
};

using Framing = decks::SvgDeck::Framing;

Table tableOf(const decks::SvgDeck& d, int width, int height, int columnHeight,
              Framing framing = Framing::VisiblePart) {
  Table t;
  t.picture.reset(8 * (kWidth + 12) + 12, 40 + height + 40);
  for (int y = 0; y < t.picture.height(); ++y)
    for (int x = 0; x < t.picture.width(); ++x) std::copy_n(kFelt, 3, t.picture.row(y) + 3 * x);
  t.layout.cardWidth = kWidth;
  const int cards[8] = {0, 14, 27, 40, 51, 12, 25, 38};
  for (int i = 0; i < 8; ++i) {
    const int left = 12 + i * (kWidth + 12);
    t.layout.columns[i] = {left, 40, 40 + columnHeight - 1};
    const platform::PixelView face = d.renderFace(cards[i], width, height, framing);
    for (int y = 0; y < height && y < columnHeight; ++y)
      std::copy_n(face.row(y), 3 * width, t.picture.row(40 + y) + 3 * left);
  }
  return t;
}

// The height the deck's proportions give at a width.
int deckHeight(const decks::SvgDeck& d, int width = kWidth, Framing framing = Framing::VisiblePart) {
  if (framing == Framing::WholeElement) return static_cast<int>(std::lround(width * d.aspect(framing)));
  kpat::CardTemplates t;
  EXPECT_TRUE(decks::learnDeck(d, width, t));
  return t.height();
}

struct Fit {
  const char* deck;
  int offset;    // rows the table's cards are drawn off the deck's proportions
  int narrower;  // pixels the cards are narrower than the felt shows
  Framing framing = Framing::VisiblePart;  // how the table's cards fill their faces
};

class DeckFit : public testing::TestWithParam<Fit> {};

TEST_P(DeckFit, TakesTheSizeTheWholeFacesShow) {
  const Fit& f = GetParam();
  const decks::SvgDeck& d = deck(f.deck);
  ASSERT_TRUE(d.loaded());
  const int width = kWidth - f.narrower;
  const int height = deckHeight(d, width, f.framing) + f.offset;
  const Table table = tableOf(d, width, height, height, f.framing);
  kpat::CardTemplates templates;
  ASSERT_TRUE(decks::learnDeck(d, table.picture, table.layout, templates));
  EXPECT_EQ(templates.width(), width);
  EXPECT_EQ(templates.height(), height);
  // Framed as the table's: the faces are the same pixels.
  const int card = 14;
  EXPECT_EQ(kpat::faceDistance(d.renderFace(card, width, height, f.framing), 0, 0, height, templates.face(card), 0), 0);
  // Learnt for the table as its felt shows it.
  EXPECT_EQ(templates.tableWidth(), kWidth);
}

INSTANTIATE_TEST_SUITE_P(Offsets, DeckFit,
                         testing::Values(Fit{"svg-oxygen-air", 0, 0}, Fit{"svg-oxygen-air", 1, 0},
                                         Fit{"svg-oxygen-air", -1, 0}, Fit{"svg-standard", 2, 0},
                                         Fit{"svg-standard", -2, 0}, Fit{"svg-ancient-egyptians", 1, 0},
                                         // Its cards' elements reach beyond what they draw.
                                         Fit{"svg-jolly-royal", 0, 1}, Fit{"svg-jolly-royal", -1, 1},
                                         // A soft shadow the game draws as part of the card.
                                         Fit{"svg-nicu-ornamental", -2, 0, Framing::WholeElement},
                                         Fit{"svg-nicu-ornamental", 0, 1, Framing::WholeElement}));

TEST(DeckFit, KeepsTheDecksProportionsWhereNoWholeFaceShows) {
  const decks::SvgDeck& d = deck("svg-oxygen-air");
  ASSERT_TRUE(d.loaded());
  const int height = deckHeight(d);
  // Empty columns: outlines much smaller than a card.
  const Table table = tableOf(d, kWidth, height + 2, height / 2);
  kpat::CardTemplates templates;
  ASSERT_TRUE(decks::learnDeck(d, table.picture, table.layout, templates));
  EXPECT_EQ(templates.height(), height);
}

TEST(DeckFit, FailsWithoutALoadedDeck) {
  const Table table = tableOf(deck("svg-oxygen-air"), kWidth, 126, 126);
  decks::SvgDeck none;
  kpat::CardTemplates templates;
  EXPECT_FALSE(decks::learnDeck(none, table.picture, table.layout, templates));
  EXPECT_TRUE(templates.empty());
}

}  // namespace
