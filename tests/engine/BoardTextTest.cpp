// The solver input text, the position text parser and the library's text forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableBoards.h"
#include "engine/Engine.h"
#include "engine/FreecellSolverLibrary.h"
#include "engine/PositionText.h"

using namespace enginetest;
using engine::Engine;

namespace {

// Gives rank, suit and a trailing space for a card, so a pile holding the two of clubs reads "2C "
// and an empty pile reads "". The expected strings below depend on that trailing space.
std::string cardsOf(const gamescreen::Pile& pile) {
  std::string s;
  for (const auto& c : pile) s += {c.rank, c.suit, ' '};
  return s;
}

// A foundation holds just its top card here, so its rank value stands for the whole suit run
// beneath it: a five counts 5 and four kings alone make 52. Free cells and columns hold their
// cards singly and are counted by size.
int cardsOnBoard(const gamescreen::mainType& position) {
  int n = 0;
  for (const auto& pile : position.foundations)
    for (const auto& c : pile) n += c.rankValue();
  for (const auto& pile : position.freeCells) n += static_cast<int>(pile.size());
  for (const auto& pile : position.columns) n += static_cast<int>(pile.size());
  return n;
}

}  // namespace

// Pins how empty places are written: a foundation without a card leaves no text, an empty free
// cell is NO, and an empty column still takes its own line. Three columns are given here, so five
// bare newlines follow "AH " and its line end to make eight column lines.
TEST(BoardText, WritesFoundationsFreeCellsAndColumnsOfKnownCards) {
  auto board = tableWith({{"KS", "2D", "TS"}, {}, {"AH"}});
  put(board.foundations[0][0], "2S");
  put(board.freeCells[1][0], "8H");
  EXPECT_EQ(Engine::BuildBoardText(board),
            "Foundations:S-2 \n"
            "Freecells:NO 8H NO NO \n"
            "KS 2D TS \n\nAH \n\n\n\n\n\n");
}

// A card missing its rank (".D"), its suit ("Q.") or both ("..") is dropped and the column closes
// up, so six cards come out as "KS JD TS" with no mark where the others lay. The solver therefore
// sees a deal that is short of cards.
TEST(BoardText, LeavesOutCardsNotFullyRead) {
  auto board = tableWith({{"KS", ".D", "Q.", "JD", "..", "TS"}});
  put(board.foundations[1][0], "3.");  // suit not read: the pile writes nothing
  put(board.foundations[2][0], "5C");
  put(board.freeCells[0][0], "8.");    // a half-read free cell is written as empty
  put(board.freeCells[3][0], "9C");
  EXPECT_EQ(Engine::BuildBoardText(board),
            "Foundations:C-5 \n"
            "Freecells:NO NO NO 9C \n"
            "KS JD TS \n\n\n\n\n\n\n\n");
}

TEST(BoardText, FullDealHasTenLinesAndFiftyTwoCards) {
  const std::string text = Engine::BuildBoardText(tableWith(microsoftDeal(1)));
  // One line for the foundations, one for the free cells and eight for the columns.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  EXPECT_LT(text.size(), 220u);
  // The inner find stops at the first newline and the outer one at the second, so the substring
  // starts at the first column's line. Its 22 characters are seven cards of three characters and
  // the newline.
  EXPECT_EQ(text.substr(text.find('\n', text.find('\n') + 1) + 1, 22), "JD KD 2S 4C 3S 6D 6S \n");
  // Four columns of seven cards and four of six give 28 + 24 = 52.
  int tokens = 0;
  for (const auto& column : microsoftDeal(1)) tokens += static_cast<int>(column.size());
  EXPECT_EQ(tokens, 52);
}

// Other tests name cards and moves of deal 1 outright, such as the six of clubs played by 5a, so
// they hold only while the dealing helper follows this numbering.
TEST(MicrosoftDeal, MatchesTheClassicNumbering) {
  const auto deal = microsoftDeal(1);
  EXPECT_EQ(deal[0], (std::vector<std::string>{"JD", "KD", "2S", "4C", "3S", "6D", "6S"}));
  EXPECT_EQ(deal[7], (std::vector<std::string>{"5H", "3H", "3C", "7S", "7D", "TC"}));
}

// The order is changed in place by swapping the first pair of piles with the second: indexes 0, 1,
// 2, 3 become 2, 3, 0, 1. The order inside a pair stays as it was.
TEST(SolverOrder, ExchangesFoundationPairs) {
  auto board = emptyTable();
  const char* cards[4] = {"2S", "3H", "4C", "5D"};
  for (int k = 0; k < 4; ++k) put(board.foundations[k][0], cards[k]);
  engine::toSolverOrder(board);
  std::string order;
  for (const auto& pile : board.foundations) order += cardsOf(pile);
  EXPECT_EQ(order, "4C 5D 2S 3H ");
}

// Foundations are read by place, and N in the rank position marks an empty one, so "ND" leaves the
// second pile without cards. NO does the same for a free cell. The index and count before a
// column's colon are not cards and must not end up in the pile.
TEST(PositionText, ParsesFoundationsFreeCellsAndColumns) {
  const auto board = engine::parsePositionText(
      "Foundations: 2C ND KS NH\r\n"
      "Freecells: 6C NO TH NO\r\n"
      "0( 3): JD KD 2S\r\n1( 0): \r\n2( 1): 9H\r\n3( 0): \r\n4( 0): \r\n5( 0): \r\n6( 0): \r\n7( 2): 5H 3H\r\n");
  EXPECT_EQ(cardsOf(board.foundations[0]), "2C ");
  EXPECT_EQ(cardsOf(board.foundations[1]), "");
  EXPECT_EQ(cardsOf(board.foundations[2]), "KS ");
  EXPECT_EQ(cardsOf(board.foundations[3]), "");
  EXPECT_EQ(cardsOf(board.freeCells[0]) + "|" + cardsOf(board.freeCells[1]) + "|" + cardsOf(board.freeCells[2]) +
                "|" + cardsOf(board.freeCells[3]),
            "6C ||TH |");
  EXPECT_EQ(cardsOf(board.columns[0]), "JD KD 2S ");
  EXPECT_EQ(cardsOf(board.columns[1]), "");
  EXPECT_EQ(cardsOf(board.columns[2]), "9H ");
  EXPECT_EQ(cardsOf(board.columns[7]), "5H 3H ");
}

TEST(PositionText, MalformedTextGivesPartialBoardsWithoutFailing) {
  const char* texts[] = {
      "",
      "no colon anywhere",
      "Foundations:",
      "Foundations: AC",
      "Foundations: AC 2D 3S 4H 5C 6D\r\n",  // more pairs than piles
      "Foundations: NC ND NS NH\r\nFreecells: 6C",
      "Foundations: NC ND NS NH\r\nFreecells:NONONONO\r\n0(1): KS\r\n1(1): K",
  };
  // Reaching the checks at all shows that the parser got through the text. Foundations and free
  // cells must hold at most one card even when the text offers too much or breaks off.
  for (const char* text : texts) {
    const auto board = engine::parsePositionText(text);
    for (const auto& pile : board.foundations) EXPECT_LE(pile.size(), 1u) << text;
    for (const auto& pile : board.freeCells) EXPECT_LE(pile.size(), 1u) << text;
  }
  // Six pairs are offered to four piles: AC, 2D, 3S and 4H fill them, and the remaining two must
  // not overwrite the last.
  EXPECT_EQ(cardsOf(engine::parsePositionText(texts[4]).foundations[3]), "4H ");
  // Missing spaces between the NO marks and inside "0(1)" do not upset the columns, while the lone
  // "K" that ends the text is half a card and is dropped.
  EXPECT_EQ(cardsOf(engine::parsePositionText(texts[6]).columns[0]), "KS ");
  EXPECT_EQ(cardsOf(engine::parsePositionText(texts[6]).columns[1]), "");
}

TEST(LibraryText, EmptyFreeCellsBecomeDashes) {
  EXPECT_EQ(engine::toLibraryBoardText("Foundations:S-2 \nFreecells:NO 8H NO NO \nKS \n"),
            "Foundations:S-2 \nFreecells:- 8H - - \nKS \n");
}

TEST(LibraryText, PositionIsRewrittenInTheEngineLayout) {
  // As the library writes a position: foundations hearts, clubs, diamonds, spades with
  // 0 for empty, free cells in four-character fields, columns without index or count.
  const std::string library =
      "Foundations: H-0 C-2 D-0 S-K \n"
      "Freecells:  6C      TH    \n"
      ": JD KD 2S\n: \n: 9H\n: \n: \n: \n: \n: 5H 3H\n";
  // Suits move from hearts, clubs, diamonds, spades to clubs, diamonds, spades, hearts, so C-2
  // comes first as 2C and H-0 last as NH. The column counts are worked out from the cards present.
  // The result is the same text that the parsing test above reads.
  EXPECT_EQ(engine::toPositionText(library),
            "Foundations: 2C ND KS NH\r\n"
            "Freecells: 6C NO TH NO\r\n"
            "0( 3): JD KD 2S\r\n1( 0): \r\n2( 1): 9H\r\n3( 0): \r\n4( 0): \r\n5( 0): \r\n6( 0): \r\n7( 2): 5H 3H\r\n");
}

TEST(Library, SolvesDealOneWithItsFirstMovesAndConsistentPositions) {
  engine::FreecellSolverLibrary library;
  engine::Solution solution;
  ASSERT_EQ(library.Solve(Engine::BuildBoardText(tableWith(microsoftDeal(1))), solution), engine::kSolveSolved);
  // The checks below index into the solution, so a short one has to end the test here.
  ASSERT_GE(solution.moves.size(), 3u);
  EXPECT_EQ(solution.moves[0], "5a");
  EXPECT_EQ(solution.moves[1], "5b");
  // The move code counts columns from one and letters the free cells, while the library's sentence
  // counts both from zero: "5a" is stack 4 to freecell 0.
  EXPECT_EQ(solution.texts[0], "Move a card from stack 4 to freecell 0");
  // The three lists run in step: entry i holds a move, its sentence and the board after it.
  ASSERT_EQ(solution.texts.size(), solution.moves.size());
  ASSERT_EQ(solution.positions.size(), solution.moves.size());

  // After 5a the six of clubs sits in free cell a and column 5 is one card shorter.
  const auto& first = solution.positions[0];
  EXPECT_EQ(cardsOf(first.freeCells[0]), "6C ");
  EXPECT_EQ(cardsOf(first.columns[4]), "5D AD JS 4H 8H ");
  // A card lost or doubled while the library's text is turned into a board would change this sum.
  for (const auto& position : solution.positions) EXPECT_EQ(cardsOnBoard(position), 52);
  const auto& last = solution.positions.back();
  EXPECT_EQ(cardsOf(last.foundations[0]) + cardsOf(last.foundations[1]) + cardsOf(last.foundations[2]) +
                cardsOf(last.foundations[3]),
            "KC KD KS KH ");
}

TEST(Library, MissingCardIsAnInvalidDealAndGarbageIsNotSolved) {
  engine::FreecellSolverLibrary library;
  engine::Solution solution;
  auto board = tableWith(microsoftDeal(1));
  // Without its rank the card is left out of the board text, so the solver gets 51 cards.
  put(board.columns[3][2], ".D");
  EXPECT_EQ(library.Solve(Engine::BuildBoardText(board), solution), engine::kSolveInvalidDeal);
  EXPECT_TRUE(solution.moves.empty());
  // These texts need only fail; which failure code comes back is left open.
  for (const char* text : {"", "Foundations:\n", "garbage\n\n\n\n\n\n\n\n\n\n", "Freecells:NO NO NO NO NO NO NO\n"})
    EXPECT_NE(library.Solve(text, solution), engine::kSolveSolved) << text;
}
