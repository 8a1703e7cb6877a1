// Decks whose aces show only their rank at the top (Oxygen's dark faces) leave two
// covered aces of one colour looking alike. An ace with a card on it has lain where
// it was dealt, so the deal the game's title names tells them apart, provided the
// column's cards read for certain are those dealt there; any other deal number, or
// none, leaves the table unread rather than guessed.
//
// The fixture is classic deal 1 in made-up faces (MadeUpFaces.h) in which the two
// black aces share one face and the two red aces another. All four aces are covered
// in that deal.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "gamescreen/MicrosoftDeal.h"
#include "tables/kpat/CardIndex.h"
#include "tables/kpat/TableReader.h"
#include "tests/kpat/MadeUpFaces.h"

namespace {

constexpr int kStep = 36;
constexpr int kTopRow = 70;
constexpr int kColumnsRow = 226;
constexpr int kDeal = 1;

int pileLeft(int i) { return 52 + 100 * i; }

// The face of `card`: spades' ace looks like clubs', hearts' like diamonds'.
platform::PixelView lookAlikeAceFace(int card) {
  if (card == kpat::cardIndex(3, 1)) card = kpat::cardIndex(0, 1);
  if (card == kpat::cardIndex(2, 1)) card = kpat::cardIndex(1, 1);
  return kpattest::madeUpFace(card);
}

struct DealtTable {
  platform::PixelView picture{896, 717};
  kpat::CardTemplates templates;
  std::array<std::vector<int>, 8> columns;  // card indices, deepest first
};

void drawColumn(DealtTable& t, int i) {
  for (std::size_t k = 0; k < t.columns[i].size(); ++k)
    t.picture.blit(lookAlikeAceFace(t.columns[i][k]), pileLeft(i), kColumnsRow + static_cast<int>(k) * kStep);
}

DealtTable dealtTable() {
  DealtTable t;
  std::array<platform::PixelView, kpat::kCards> faces;
  for (int c = 0; c < kpat::kCards; ++c) faces[c] = lookAlikeAceFace(c);
  EXPECT_TRUE(t.templates.set(faces));
  t.picture.fill(platform::makeColour(40, 82, 25));
  for (int i = 0; i < 8; ++i)
    t.picture.fillRect(pileLeft(i) + 2, kTopRow + 2, pileLeft(i) + kpattest::kMadeUpWidth - 2,
                       kTopRow + kpattest::kMadeUpHeight - 2, platform::makeColour(120, 150, 110));
  const auto dealt = gamescreen::microsoftDealCards(kDeal);
  for (int i = 0; i < 8; ++i) {
    for (int k : dealt[i]) t.columns[i].push_back(kpat::cardIndex(k % 4, k / 4 + 1));
    drawColumn(t, i);
  }
  return t;
}

std::vector<int> cardsOf(const gamescreen::Pile& pile) {
  std::vector<int> out;
  for (const auto& c : pile) out.push_back(kpat::cardNumber(c));
  return out;
}

TEST(DealtAces, TheDealNamedByTheTitleTellsLookAlikeCoveredAcesApart) {
  const DealtTable t = dealtTable();
  const kpat::TableRead read = kpat::readTable(t.picture, t.templates, kDeal);
  ASSERT_TRUE(read.ok) << read.failure;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cardsOf(read.board.columns[i]), t.columns[i]) << "column " << i;
}

TEST(DealtAces, WithoutTheRightDealTheTableIsNotGuessed) {
  const DealtTable t = dealtTable();
  const struct {
    const char* name;
    std::optional<std::uint32_t> deal;
  } cases[] = {{"no deal named", std::nullopt}, {"another deal", 2u}, {"deal 0", 0u}, {"beyond the last", 0x80000000u}};
  for (const auto& c : cases) {
    const kpat::TableRead read = kpat::readTable(t.picture, t.templates, c.deal);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(read.failure, "a card on the table could not be read") << c.name;
  }
}

// Columns whose cards above a covered ace are not those dealt there show that the
// title's deal is not the table's: the aces are not named by it. Here the red aces
// have changed places, as have the deepest cards of their columns; named by the deal
// alone, both aces would be read wrong.
TEST(DealtAces, ColumnsThatDifferFromTheDealAboveTheirAcesKeepThemUnnamed) {
  DealtTable t = dealtTable();
  // Deal 1: column 5 is 5D AD JS 4H 8H 6C, column 7 is 7C KH AH 4D JH 8C.
  ASSERT_EQ(t.columns[4][1], kpat::cardIndex(1, 1));
  ASSERT_EQ(t.columns[6][2], kpat::cardIndex(2, 1));
  std::swap(t.columns[4][0], t.columns[6][0]);
  std::swap(t.columns[4][1], t.columns[6][2]);
  drawColumn(t, 4);
  drawColumn(t, 6);
  const kpat::TableRead read = kpat::readTable(t.picture, t.templates, kDeal);
  EXPECT_FALSE(read.ok);
}

}  // namespace
