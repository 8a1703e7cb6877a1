// A column's cards are told apart by the edges of their tops at one even step. A row
// where a court card's picture starts across most of its width is an edge too:
// where it lies half a step below the card's top, a column of two cards also fits a
// step of three. The reader must then take the split whose faces read, not the one
// with the most cards.
//
// The fixture is a whole table of made-up faces (MadeUpFaces.h), read with the same
// faces as the deck.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tables/kpat/CardIndex.h"
#include "tables/kpat/TableReader.h"
#include "tests/kpat/MadeUpFaces.h"

namespace {

constexpr int kWidth = kpattest::kMadeUpWidth;
constexpr int kHeight = kpattest::kMadeUpHeight;
constexpr int kStep = 36;  // between the tops of cards in a column
constexpr int kTopRow = 70;
constexpr int kColumnsRow = 226;
// The court card whose art carries the line, deepest in the short column.
constexpr int kCourt = kpat::cardIndex(1, 13);  // king of diamonds
constexpr int kShortColumn = 4;
// With the faces banded, this card's art starts a band across most of its width a
// step less a row below its top; it lies third in the first column.
constexpr int kBanded = kpat::cardIndex(0, 7);  // seven of clubs

const platform::Colour kFelt = platform::makeColour(40, 82, 25);
const platform::Colour kOutline = platform::makeColour(120, 150, 110);
const platform::Colour kBlack = platform::makeColour(0, 0, 0);
const platform::Colour kMagenta = platform::makeColour(255, 0, 255);

platform::PixelView face(int card, bool banded, platform::Colour border) {
  platform::PixelView f = kpattest::madeUpFace(card, border);
  // Half a step below the top, across most of the card.
  if (card == kCourt) f.fillRect(10, kStep / 2, kWidth - 10, kStep / 2 + 1, kBlack);
  if (banded && card == kBanded) f.fillRect(10, kStep - 1, kWidth - 10, kHeight - 2, kMagenta);
  return f;
}

int pileLeft(int i) { return 52 + 100 * i; }

struct Fixture {
  platform::PixelView picture{896, 717};
  kpat::CardTemplates templates;
  gamescreen::mainType dealt;  // what the picture shows, as the reader gives it
  std::array<platform::PixelView, kpat::kCards> faces;
  std::array<std::vector<int>, 8> columns;  // the cards of each column, deepest first
};

// Four cards in the free cells, empty foundations, and columns of 7, 7, 7, 7, 2, 6, 6
// and 6 cards, the court card deepest in the column of two.
Fixture makeFixture(bool banded = false, platform::Colour border = kBlack) {
  Fixture fx;
  std::array<platform::PixelView, kpat::kCards>& faces = fx.faces;
  for (int c = 0; c < kpat::kCards; ++c) faces[c] = face(c, banded, border);
  EXPECT_TRUE(fx.templates.set(faces));

  std::vector<int> order;
  for (int c = 0; c < kpat::kCards; ++c)
    if (c != kCourt) order.push_back(c);
  auto next = order.begin();
  auto asCard = [](int c) {
    gamescreen::card out;
    out.rank = kpat::rankOf(c);
    out.suit = kpat::suitOf(c);
    return out;
  };

  fx.picture.fill(kFelt);
  for (int i = 0; i < 4; ++i) {
    const int c = *next++;
    fx.picture.blit(faces[c], pileLeft(i), kTopRow);
    fx.dealt.freeCells[i] = {asCard(c)};
    fx.picture.fillRect(pileLeft(4 + i) + 2, kTopRow + 2, pileLeft(4 + i) + kWidth - 2, kTopRow + kHeight - 2,
                        kOutline);
  }
  const int sizes[8] = {7, 7, 7, 7, 2, 6, 6, 6};
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < sizes[i]; ++k) {
      const int c = i == kShortColumn && k == 0 ? kCourt : *next++;
      fx.picture.blit(faces[c], pileLeft(i), kColumnsRow + k * kStep);
      fx.dealt.columns[i].push_back(asCard(c));
      fx.columns[i].push_back(c);
    }
  EXPECT_EQ(next, order.end());
  return fx;
}

std::string cards(const gamescreen::Pile& pile) {
  std::string out;
  for (const auto& c : pile) out += std::string{c.rank, c.suit, ' '};
  return out;
}

TEST(ColumnSplit, ALineAcrossTheDeepestCardsArtIsNotATop) {
  const Fixture fx = makeFixture();
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cards(read.board.columns[i]), cards(fx.dealt.columns[i])) << "column " << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cards(read.board.freeCells[i]), cards(fx.dealt.freeCells[i])) << "cell " << i;
  // The aiming point of the card on the court card lies on that card's own top.
  ASSERT_EQ(read.board.columns[kShortColumn].size(), 2u);
  EXPECT_GT(read.board.columns[kShortColumn][1].y, kColumnsRow + kStep);
}

// The game places cards at whole pixels, so a column's tops may lie a row off the even
// step. Here the fourth card lies a row below it, and the band in the art of the card
// it covers starts two rows above its top: the edge row nearer the step is the band's,
// and only the faces tell that the card's top is the other.
TEST(ColumnSplit, AnEdgeInTheArtNearerTheStepThanTheCardsTop) {
  Fixture fx = makeFixture(true);
  ASSERT_EQ(fx.columns[0][2], kBanded);
  const int left = pileLeft(0);
  fx.picture.fillRect(left, kColumnsRow, left + kWidth, kColumnsRow + 6 * kStep + kHeight, kFelt);
  for (int k = 0; k < 7; ++k)
    fx.picture.blit(fx.faces[fx.columns[0][k]], left, kColumnsRow + k * kStep + (k == 3 ? 1 : 0));
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  EXPECT_EQ(cards(read.board.columns[0]), cards(fx.dealt.columns[0]));
}

// The game may leave the top row of a column's deepest card painted over by the felt
// but for its corner: the pile then seems to start a row low, and the face is read a
// row higher.
TEST(ColumnSplit, ADeepestCardsTopRowPaintedOverByTheFelt) {
  Fixture fx = makeFixture();
  fx.picture.fillRect(pileLeft(2) + 6, kColumnsRow, pileLeft(2) + kWidth, kColumnsRow + 1, kFelt);
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  ASSERT_TRUE(read.layout.has_value());
  EXPECT_EQ(read.layout->columns[2].top, kColumnsRow + 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cards(read.board.columns[i]), cards(fx.dealt.columns[i])) << "column " << i;
}

// The game may draw a column's last card with no contrast at its top edge against the
// card it covers: the last card still lies where its whole face ends.
TEST(ColumnSplit, ALastCardsTopEdgeWithoutContrast) {
  Fixture fx = makeFixture();
  const int lastTop = kColumnsRow + 6 * kStep;
  for (int y = lastTop; y <= lastTop + 2; ++y)
    for (int x = pileLeft(0); x < pileLeft(0) + kWidth; ++x) fx.picture.setPixel(x, y, fx.picture.pixel(x, lastTop - 1));
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cards(read.board.columns[i]), cards(fx.dealt.columns[i])) << "column " << i;
}

// White faces whose border is a light grey (the Nicu decks) mark a covered card's top
// only faintly: the columns still split at those faint edges.
TEST(ColumnSplit, FaintTopEdgesOfBorderlessWhiteFaces) {
  const Fixture fx = makeFixture(false, platform::makeColour(238, 238, 238));
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cards(read.board.columns[i]), cards(fx.dealt.columns[i])) << "column " << i;
}

// Over some cards the light grey top of a Nicu face is fainter still. With one covered
// card's top too faint for the usual contrast, the column's other edges fit a split
// of every other card, whose covered faces show more than half of themselves and
// still match closely: the column is read at the faint edges, where every card is.
TEST(ColumnSplit, ACoveredTopTooFaintForTheUsualContrastAmongSharpOnes) {
  Fixture fx = makeFixture();
  const int left = pileLeft(0);
  const std::vector<int>& column = fx.columns[0];
  for (std::size_t k = 1; k < column.size(); ++k) {
    const platform::Colour border = k == 1 ? platform::makeColour(238, 238, 238) : kBlack;
    fx.picture.blit(face(column[k], false, border), left, kColumnsRow + static_cast<int>(k) * kStep);
  }
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  ASSERT_TRUE(read.ok) << read.failure;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cards(read.board.columns[i]), cards(fx.dealt.columns[i])) << "column " << i;
}

// Trying the other splits never turns a face that matches no card into a guess: with
// the marks of the card on the court card greyed out, no split reads and the read fails.
TEST(ColumnSplit, AFaceLikeNoCardFailsEverySplit) {
  Fixture fx = makeFixture();
  const int top = kColumnsRow + kStep;
  fx.picture.fillRect(pileLeft(kShortColumn) + 6, top + 3, pileLeft(kShortColumn) + 84, top + 13,
                      platform::makeColour(128, 128, 128));
  const kpat::TableRead read = kpat::readTable(fx.picture, fx.templates);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.failure, "a card on the table could not be read");
  EXPECT_EQ(read.board.countKnownCards(), 0);
}

}  // namespace
