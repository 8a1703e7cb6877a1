/*
 * Exercises three in-place amendments of a board that was read with gaps or unknown suits. Each
 * test builds a board from card tokens, runs one amendment and compares the resulting card texts,
 * which show rank and suit but not colour or the guessed flag. fillInFromMemory also carries
 * records from one call to the next, so the order of reads matters there. deduceSuits takes a mode
 * that decides between two possible suits, and repairColumns moves cards that sit above a gap.
 */
#include <gtest/gtest.h>

#include "BoardBuilder.h"
#include "gamescreen/BoardAmend.h"

namespace gamescreen {
namespace {

using testing::boardOf;
using testing::columnText;
using testing::textOf;
using Tokens = std::vector<std::string>;

// ---- card memory -----------------------------------------------------------

TEST(CardMemory, BringsBackAHiddenSuitAtTheSameSlot) {
  cardMemory memory;
  // First read: the suit at column 2, slot 6 is hidden; a record is opened.
  mainType first = boardOf({{}, {}, {"KS", "QH", "JC", "TD", "9S", "8H", "7.b"}});
  fillInFromMemory(first, memory);
  // Stops the test when no record was opened, because the lines below index memory[0]. Slots count
  // from 0, so the seventh card is slot 6.
  ASSERT_EQ(memory.size(), 1u);
  EXPECT_EQ(memory[0].column, 2);
  EXPECT_EQ(memory[0].slot, 6);
  EXPECT_TRUE(memory[0].seen.isEmpty());
  // Second read shows it complete: the record remembers it.
  mainType second = boardOf({{}, {}, {"KS", "QH", "JC", "TD", "9S", "8H", "7C"}});
  fillInFromMemory(second, memory);
  EXPECT_EQ(textOf(memory[0].seen), "7C");
  // Third read hides it again: the suit comes back, not marked as guessed.
  mainType third = boardOf({{}, {}, {"KS", "QH", "JC", "TD", "9S", "8H", "7.b"}});
  fillInFromMemory(third, memory);
  EXPECT_EQ(textOf(third.columns[2][6]), "7C");
  EXPECT_EQ(third.columns[2][6].suitGuessed, 0);
  // The later reads reuse the record already open for this slot instead of adding a second one.
  EXPECT_EQ(memory.size(), 1u);
}

// A missing suit opens a record, not the mere sight of a card, so a board read whole leaves the
// memory empty.
TEST(CardMemory, RemembersOnlyWhereASuitWasOnceMissing) {
  cardMemory memory;
  mainType b = boardOf({{"KS", "QH"}});
  fillInFromMemory(b, memory);
  EXPECT_TRUE(memory.empty());
}

TEST(CardMemory, DoesNotRestoreWhenTheCardWouldBeDoubledOrDiffers) {
  struct Case {
    const char* name;
    mainType board;
    // Text of column 0, slot 1 after the call; "7." means the suit stayed unknown.
    std::string expected;
  };
  // Memory: 7C was seen at column 0, slot 1.
  const cardMemory remembered = {{0, 1, testing::cardOf("7C")}};
  // Each refusal differs from "all clear" in one respect. A foundation showing 9C counts 7C as
  // already played, since the clubs below the nine lie under it.
  Case cases[] = {
      {"already in another column", boardOf({{"KD", "7.b"}, {"7C"}}), "7."},
      {"already in a free cell", boardOf({{"KD", "7.b"}}, {"7C"}), "7."},
      {"covered by the clubs foundation", boardOf({{"KD", "7.b"}}, {}, {"..", "..", "9C"}), "7."},
      {"different rank", boardOf({{"KD", "8.b"}}), "8."},
      {"different colour", boardOf({{"KD", "7.r"}}), "7."},
      {"all clear", boardOf({{"KD", "7.b"}}), "7C"},
  };
  for (Case& c : cases) {
    // A fresh copy per case, because the call can write to the memory and would carry changes into
    // the next case.
    cardMemory memory = remembered;
    fillInFromMemory(c.board, memory);
    EXPECT_EQ(textOf(c.board.columns[0][1]), c.expected) << c.name;
  }
}

// ---- suit deduction ----------------------------------------------------------

TEST(SuitDeduction, CandidateOrderPerMode) {
  // Expected suit when both candidates are absent, per mode 0..4.
  struct Case {
    const char* token;
    std::string bySuit[5];
  };
  // The mode sets which suit is tried first: a dark 4 becomes 4C in modes 0, 3 and 4, and 4S in
  // modes 1 and 2.
  const Case cases[] = {
      {"4.b", {"4C", "4S", "4S", "4C", "4C"}}, {"4.r", {"4D", "4H", "4D", "4H", "4H"}},
      {"A.b", {"AC", "AS", "AS", "AC", "AC"}}, {"A.r", {"AD", "AH", "AD", "AH", "AH"}},
      {"2.b", {"2C", "2S", "2S", "2C", "2C"}}, {"2.r", {"2D", "2H", "2D", "2H", "2H"}},
      {"5.r", {"5H", "5H", "5H", "5H", "5H"}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 5; ++mode) {
      mainType b = boardOf({{"KS", c.token}});
      deduceSuits(b, mode);
      EXPECT_EQ(textOf(b.columns[0][1]), c.bySuit[mode]) << c.token << " mode " << mode;
      // A red five has a single candidate, so 5H is not flagged as guessed; the other ranks were a
      // choice between two suits.
      EXPECT_EQ(b.columns[0][1].suitGuessed, c.bySuit[mode] == "5H" ? 0 : 1);
    }
  }
}

TEST(SuitDeduction, TakesTheCandidateMissingFromTheBoard) {
  for (int mode = 0; mode < 5; ++mode) {
    mainType b = boardOf({{"KD", "4.b"}, {"4C"}});
    deduceSuits(b, mode);
    // Modes 0, 3 and 4 would take 4C first, but it lies in column 1, so they must move on to 4S.
    EXPECT_EQ(textOf(b.columns[0][1]), "4S") << "mode " << mode;
  }
  // Both on the board or played: the suit stays unknown.
  mainType full = boardOf({{"KD", "2.b"}, {"2C"}}, {}, {"3S"});
  // 2C lies in column 1 and the 3S on the foundation covers 2S, so no candidate is left.
  deduceSuits(full, 0);
  EXPECT_EQ(textOf(full.columns[0][1]), "2.");
  EXPECT_EQ(full.columns[0][1].suitGuessed, 0);
}

// With 5H played under the 6H, or lying in another column, the suit stays unknown; 5D is not used
// as a fallback.
TEST(SuitDeduction, RedFiveOnlyEverBecomesFiveOfHearts) {
  mainType played = boardOf({{"KS", "5.r"}}, {}, {"..", "6H"});
  deduceSuits(played, 0);
  EXPECT_EQ(textOf(played.columns[0][1]), "5.");
  mainType onBoard = boardOf({{"KS", "5.r"}, {"5H"}});
  deduceSuits(onBoard, 1);
  EXPECT_EQ(textOf(onBoard.columns[0][1]), "5.");
}

TEST(SuitDeduction, OtherRanksAreNotDeduced) {
  mainType b = boardOf({{"KD", "9.b", "3.r", "5.b"}});
  deduceSuits(b, 0);
  EXPECT_EQ(columnText(b, 0), (Tokens{"KD", "9.", "3.", "5."}));
}

TEST(SuitDeduction, LaterCardsSeeSuitsSetEarlierInThePass) {
  // Two dark aces with unread suits: the first takes AC (mode 0), the second AS.
  mainType b = boardOf({{"KD", "A.b"}, {"KH", "A.b"}});
  // Were the cards present collected once before the pass, both aces would become AC.
  deduceSuits(b, 0);
  EXPECT_EQ(textOf(b.columns[0][1]), "AC");
  EXPECT_EQ(textOf(b.columns[1][1]), "AS");
}

// ---- column repair -------------------------------------------------------------

TEST(ColumnRepair, Cases) {
  struct Case {
    const char* name;
    std::vector<Tokens> columns;
    std::vector<Tokens> expected;  // the first columns after the repair
  };
  // In the case names K is the card just above a gap and J the one just below, not king and jack.
  // They fit when K is one higher and of the other colour, as 9D over 8S.
  const Case cases[] = {
      {"K above a gap fits J: K is swapped with the nearest different card above it",
       {{"3C", "9D", "..", "8S"}},
       {{"9D", "3C", "..", "8S"}}},
      {"cards equal to K are passed over on the way up",
       {{"4H", "9D", "9D", "..", "8S"}},
       {{"9D", "9D", "4H", "..", "8S"}}},
      {"no gap above J: nothing changes",
       {{"3C", "9D", "8S"}},
       {{"3C", "9D", "8S"}}},
      {"K one higher but the same colour: nothing changes",
       {{"3C", "9S", "..", "8C"}},
       {{"3C", "9S", "..", "8C"}}},
      {"K two higher: nothing changes",
       {{"3C", "TD", "..", "8S"}},
       {{"3C", "TD", "..", "8S"}}},
      {"K with unknown suit fails the colour test",
       {{"3C", "9.r", "..", "8S"}},
       {{"3C", "9.", "..", "8S"}}},
      {"nothing above K: swap with the top card of the first other column that qualifies",
       {{"9D", "..", "8S"}, {"5C", "QH"}, {"KS", "2D"}},
       {{"5C", "..", "8S"}, {"9D", "QH"}, {"KS", "2D"}}},
      {"other columns in sequence, or whose second card K would take, are passed over",
       {{"9D", "..", "8S"}, {"KS", "QH"}, {"4C", "8C"}, {"3H", "6C"}},
       {{"3H", "..", "8S"}, {"KS", "QH"}, {"4C", "8C"}, {"9D", "6C"}}},
      {"columns with fewer than two read cards are passed over",
       {{"9D", "..", "8S"}, {"3C"}, {"..", "4C"}, {"3H", "6C"}},
       {{"3H", "..", "8S"}, {"3C"}, {"..", "4C"}, {"9D", "6C"}}},
      {"no other column qualifies: nothing changes",
       {{"9D", "..", "8S"}, {"KS", "QH"}, {"7H"}},
       {{"9D", "..", "8S"}, {"KS", "QH"}, {"7H"}}},
  };
  for (const Case& c : cases) {
    mainType b = boardOf(c.columns);
    repairColumns(b);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(columnText(b, static_cast<int>(i)), c.expected[i]) << c.name << ", column " << i;
  }
}

TEST(ColumnRepair, SwapsWholeRecordsWithTheirAimingPoints) {
  mainType b = boardOf({{"3C", "9D", "..", "8S"}});
  // Distinct x values show whether the whole card moved: swapping just rank and suit would leave
  // 10 in slot 0.
  b.columns[0][0].x = 10;
  b.columns[0][1].x = 20;
  repairColumns(b);
  EXPECT_EQ(textOf(b.columns[0][0]), "9D");
  EXPECT_EQ(b.columns[0][0].x, 20);
  EXPECT_EQ(b.columns[0][1].x, 10);
}

}  // namespace
}  // namespace gamescreen
