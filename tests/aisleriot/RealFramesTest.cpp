// Frames of the real AisleRiot FreeCell. The game deals no chosen game, so a read is
// checked by what must hold for any deal: the same deal reads identically at two
// window sizes, every read holds the 52 cards once each, and a move made in the game
// shows as exactly that move.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Png.h"
#include "tables/aisleriot/TableReader.h"
#include "tables/aisleriot/Theme.h"
#include "tables/decks/SvgDeck.h"
#include "tables/kpat/FullDeckCheck.h"
#include "tests/support/BoardText.h"

namespace {

// Runs scripts/aisleriot-frame with `steps`, in which each "@N" stands for the Nth
// picture's file, and loads the pictures it saved.
std::vector<platform::PixelView> captureFrames(const std::string& name, std::string steps, int pictures) {
  std::vector<std::string> files;
  for (int i = 0; i < pictures; ++i) {
    files.push_back(testing::TempDir() + "aisleriot-" + name + "-" + std::to_string(i) + ".png");
    const std::string mark = "@" + std::to_string(i);
    steps.replace(steps.find(mark), mark.size(), "--save " + files.back());
  }
  const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/aisleriot-frame " + steps;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<platform::PixelView> out(pictures);
  for (int i = 0; i < pictures; ++i) {
    std::string why;
    EXPECT_TRUE(platform::readPngFile(files[i], out[i], &why)) << why;
    std::remove(files[i].c_str());
  }
  return out;
}

// The game's own card theme, loaded once.
const decks::SvgDeck& theme() {
  static const decks::SvgDeck& deck = *[] {
    auto* d = new decks::SvgDeck;
    std::string why;
    const std::string file = aisleriot::findThemeFile(nullptr, aisleriot::kDefaultTheme, &why);
    EXPECT_FALSE(file.empty()) << why;
    EXPECT_TRUE(d->load(file, &why, decks::SvgDeck::Names::SuitFirst)) << why;
    return d;
  }();
  return deck;
}

// Reads a picture as the program does: the faces are drawn at the card size the
// table shows, then the table is read against them.
aisleriot::TableRead read(const platform::PixelView& picture, const gamescreen::mainType* lastRead = nullptr) {
  kpat::CardTemplates faces;
  aisleriot::TableRead first = aisleriot::readTable(picture, faces);
  if (!first.layout) return first;
  EXPECT_TRUE(faces.set(theme().renderFaces(first.layout->cardWidth, first.cardHeight)));
  return aisleriot::readTable(picture, faces, lastRead);
}

using testsupport::boardText;
using testsupport::pileText;

// Every card's aiming point lies on the pile it was read from.
void expectAimsOnPiles(const aisleriot::TableRead& r) {
  const int w = r.layout->cardWidth;
  for (int c = 0; c < 8; ++c)
    for (const auto& card : r.board.columns[c]) {
      EXPECT_GE(card.x, r.layout->columns[c].left);
      EXPECT_LT(card.x, r.layout->columns[c].left + w);
      EXPECT_GT(card.y, r.layout->columns[c].top);
      EXPECT_LT(card.y, r.layout->columns[c].bottom);
    }
}

struct SizePair {
  const char* name;
  const char* first;
  const char* second;
};

class AisleriotSizes : public testing::TestWithParam<SizePair> {};

TEST_P(AisleriotSizes, OneDealReadsTheSameAtTwoWindowSizes) {
  const SizePair& p = GetParam();
  const auto frames = captureFrames(p.name, std::string("--size ") + p.first + " @0 --size " + p.second + " @1", 2);
  const aisleriot::TableRead a = read(frames[0]), b = read(frames[1]);
  ASSERT_TRUE(a.ok) << p.first << ": " << a.failure;
  ASSERT_TRUE(b.ok) << p.second << ": " << b.failure;
  EXPECT_NE(a.layout->cardWidth, b.layout->cardWidth);
  EXPECT_EQ(boardText(a.board), boardText(b.board));
  // As dealt: the first four columns hold seven cards, the others six.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(a.board.columns[c].size(), c < 4 ? 7u : 6u) << "column " << c;
  expectAimsOnPiles(a);
  expectAimsOnPiles(b);
}

INSTANTIATE_TEST_SUITE_P(Real, AisleriotSizes,
                         testing::Values(SizePair{"SmallAndLarge", "640x480", "1280x1000"},
                                         SizePair{"DefaultAndMid", "800x600", "1000x720"},
                                         SizePair{"WideAndTall", "1200x640", "720x900"}),
                         [](const testing::TestParamInfo<SizePair>& info) { return std::string(info.param.name); });

// The board before a move with `moved` taken off the end of column 0, with what the
// game then sent home by itself: every other difference must be a card that went
// from the end of a column or a free cell to its foundation.
std::string checkMove(const gamescreen::mainType& before, const gamescreen::mainType& after) {
  const gamescreen::card moved = before.columns[0].back();
  bool landed = false;
  for (const auto& p : after.freeCells) landed = landed || (!p.empty() && p.back().rank == moved.rank && p.back().suit == moved.suit);
  // The cards home: what the foundations show, free cells and columns left out.
  const auto home = [](gamescreen::mainType b) {
    for (auto& p : b.columns) p.clear();
    for (auto& p : b.freeCells) p.clear();
    return kpat::cardsShown(b);
  };
  const std::array<int, kpat::kCards> homeBefore = home(before), homeAfter = home(after);
  std::array<bool, kpat::kCards> wentHome{};
  for (int i = 0; i < kpat::kCards; ++i) wentHome[i] = homeAfter[i] > homeBefore[i];
  auto index = [](const gamescreen::card& c) {
    for (int i = 0; i < kpat::kCards; ++i)
      if (kpat::rankOf(i) == c.rank && kpat::suitOf(i) == c.suit) return i;
    return -1;
  };
  landed = landed || wentHome[index(moved)];
  if (!landed) return "the moved card is neither in a free cell nor home";
  // Each pile after the move: the pile before, less cards that went home from its end.
  for (int c = 0; c < 8; ++c) {
    gamescreen::Pile expected = before.columns[c];
    if (c == 0) expected.pop_back();
    while (!expected.empty() && wentHome[index(expected.back())] && expected.size() > after.columns[c].size())
      expected.pop_back();
    if (pileText(expected) != pileText(after.columns[c])) return "column " + std::to_string(c) + " changed otherwise";
  }
  for (int k = 0; k < 4; ++k) {
    const gamescreen::Pile& a = after.freeCells[k];
    const gamescreen::Pile& b = before.freeCells[k];
    if (pileText(a) == pileText(b)) continue;
    const bool moveLanded = b.empty() && !a.empty() && index(a.back()) == index(moved);
    const bool leftHome = a.empty() && !b.empty() && wentHome[index(b.back())];
    if (!moveLanded && !leftHome) return "free cell " + std::to_string(k) + " changed otherwise";
  }
  return "";
}

TEST(AisleriotMoves, ADoubleClickedLastCardReadsAsMoved) {
  // Column 0 holds seven cards at every deal: where its last card lies at a window
  // size is the same for every deal, so it is learnt from a deal of its own.
  const aisleriot::TableRead geometry = read(captureFrames("geometry", "--size 900x700 @0", 1)[0]);
  ASSERT_TRUE(geometry.ok) << geometry.failure;
  const gamescreen::card& last = geometry.board.columns[0].back();
  const std::string point = std::to_string(last.x) + "," + std::to_string(last.y);
  const auto frames = captureFrames("move", "--size 900x700 @0 --double-click " + point + " @1", 2);
  const aisleriot::TableRead before = read(frames[0]), after = read(frames[1]);
  ASSERT_TRUE(before.ok) << before.failure;
  ASSERT_TRUE(after.ok) << after.failure;
  EXPECT_EQ(checkMove(before.board, after.board), "") << boardText(before.board) << "\n" << boardText(after.board);
  EXPECT_NE(boardText(before.board), boardText(after.board));
}

TEST(AisleriotLayout, AColumnReachingTheStatusBarIsReadWhileItsTopQuarterShows) {
  // A long column may end where the felt does, the window's status bar right below
  // its last card, or run on under the status bar when the game cannot squeeze it
  // enough: here the longest columns' last cards made to end so, or to lose rows.
  const platform::PixelView whole = captureFrames("status-bar", "--size 800x600 @0", 1)[0];
  const aisleriot::TableRead r = read(whole);
  ASSERT_TRUE(r.ok) << r.failure;
  int bottom = 0;
  for (const auto& column : r.layout->columns) bottom = std::max(bottom, column.bottom);
  const struct {
    int hiddenRows;
    bool reads;
  } cases[] = {{0, true}, {2, true}, {r.cardHeight / 5, true}, {r.cardHeight * 2 / 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("rows hidden under the status bar: " + std::to_string(c.hiddenRows));
    platform::PixelView cut = whole;
    cut.fillRect(0, bottom + 1 - c.hiddenRows, cut.width(), cut.height(), platform::makeColour(246, 245, 244));
    const aisleriot::TableRead again = read(cut);
    ASSERT_EQ(again.ok, c.reads) << again.failure;
    if (c.reads) {
      EXPECT_EQ(boardText(again.board), boardText(r.board));
    }
  }
}

// Draws column `c` of the picture `from` (read as `r`) into `to` as the game draws a
// long column it squeezes: each covered card shows only its top `rows` rows, the last
// card whole right below them, felt under it.
void squeezeColumn(const platform::PixelView& from, const aisleriot::TableRead& r, int c, int rows,
                   platform::PixelView& to) {
  const kpat::PileSpan& pile = r.layout->columns[c];
  const int n = static_cast<int>(r.board.columns[c].size());
  const int height = r.cardHeight, lastTop = pile.bottom + 1 - height;
  if (n < 2 || rows >= (lastTop - pile.top) / (n - 1)) return;
  const int left = pile.left - 2, right = pile.left + r.layout->cardWidth + 2;
  const platform::Colour felt = from.pixel(pile.left + r.layout->cardWidth / 2, pile.bottom + 4);
  to.fillRect(left, pile.top, right, pile.bottom + 1, felt);
  const auto copyRows = [&](int fromTop, int toTop, int count) {
    to.blit(from.crop(left, fromTop, right - 1, fromTop + count - 1), left, toTop);
  };
  for (int i = 0; i + 1 < n; ++i) copyRows(pile.top + (lastTop - pile.top) * i / (n - 1), pile.top + i * rows, rows);
  copyRows(lastTop, pile.top + (n - 1) * rows, height);
}

TEST(AisleriotLayout, SqueezedColumnsReadAsDealtOrNotAtAll) {
  // The game squeezes a long column so that a covered card shows only a few rows of
  // its top (23 rows of a 155-row card seen in play), too few to tell some cards from
  // the card of their rank and colour. Each column of a live deal squeezed so, one at
  // a time, must read as dealt (the alike ones settled by the cards shown elsewhere);
  // it may be refused only where the alike card lies in the same column, and is never
  // read as another board.
  const platform::PixelView whole = captureFrames("squeeze", "--size 1280x1000 @0", 1)[0];
  const aisleriot::TableRead dealt = read(whole);
  ASSERT_TRUE(dealt.ok) << dealt.failure;
  // A card whose alike card lies squeezed in the same column cannot be settled.
  const auto holdsAlikePair = [](const gamescreen::Pile& column) {
    for (std::size_t i = 0; i < column.size(); ++i)
      for (std::size_t j = i + 1; j < column.size(); ++j)
        if (column[i].rank == column[j].rank && column[i].colour == column[j].colour) return true;
    return false;
  };
  for (int percent : {15, 17, 19, 22})
    for (int c = 0; c < 8; ++c) {
      platform::PixelView squeezed = whole;
      squeezeColumn(whole, dealt, c, dealt.cardHeight * percent / 100, squeezed);
      const aisleriot::TableRead r = read(squeezed);
      const std::string what = "column " + std::to_string(c) + " squeezed to " + std::to_string(percent) + " %";
      if (r.ok)
        EXPECT_EQ(boardText(r.board), boardText(dealt.board)) << what;
      else
        EXPECT_TRUE(holdsAlikePair(dealt.board.columns[c])) << what << ": " << r.failure;
    }
}

TEST(AisleriotLayout, ColumnsSqueezedFurtherReadAsTheCardsLastReadThereAndNeverAsOthers) {
  // A long column in a small window shows a dozen rows of each covered card or
  // fewer (here 4 to 12 % of a card), part of its rank or none: many faces look
  // alike there. The cards were read at their places before, when the column was
  // shorter; the last read settles them, but a column remembered wrongly (the
  // whole face of its last card tells) must not be taken.
  const platform::PixelView whole = captureFrames("squeeze-more", "--size 800x600 @0", 1)[0];
  const aisleriot::TableRead dealt = read(whole);
  ASSERT_TRUE(dealt.ok) << dealt.failure;
  // The remembered board with each column's cards in reverse order: all wrong.
  gamescreen::mainType wrong = dealt.board;
  for (auto& column : wrong.columns) std::reverse(column.begin(), column.end());
  int readOnlyByMemory = 0;
  for (int percent : {4, 8, 12})
    for (int c = 0; c < 8; ++c) {
      platform::PixelView squeezed = whole;
      squeezeColumn(whole, dealt, c, dealt.cardHeight * percent / 100, squeezed);
      const std::string what = "column " + std::to_string(c) + " squeezed to " + std::to_string(percent) + " %";
      const aisleriot::TableRead remembered = read(squeezed, &dealt.board);
      ASSERT_TRUE(remembered.ok) << what << ": " << remembered.failure;
      EXPECT_EQ(boardText(remembered.board), boardText(dealt.board)) << what;
      const aisleriot::TableRead alone = read(squeezed);
      if (!alone.ok) ++readOnlyByMemory;
      const aisleriot::TableRead misled = read(squeezed, &wrong);
      if (misled.ok) {
        EXPECT_EQ(boardText(misled.board), boardText(dealt.board)) << what << ", memory wrong";
      }
    }
  // The squeeze is one that matters: without the last read some columns do not read.
  EXPECT_GT(readOnlyByMemory, 0);
}

TEST(AisleriotRefusals, ATableCutThroughIsNotRead) {
  const platform::PixelView whole = captureFrames("cut", "--size 800x600 @0", 1)[0];
  ASSERT_TRUE(read(whole).ok);
  // The window's lower part cut off through the columns' last cards.
  const platform::PixelView cut = whole.crop(0, 0, whole.width() - 1, whole.height() * 2 / 3);
  const aisleriot::TableRead r = read(cut);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.failure.empty());
  // The right half cut off: four columns.
  const aisleriot::TableRead half = read(whole.crop(0, 0, whole.width() / 2, whole.height() - 1));
  EXPECT_FALSE(half.ok);
  EXPECT_FALSE(half.failure.empty());
}

TEST(AisleriotRefusals, ACardMarkedAsChosenIsNotRead) {
  const aisleriot::TableRead geometry = read(captureFrames("chosen-geometry", "--size 800x600 @0", 1)[0]);
  ASSERT_TRUE(geometry.ok) << geometry.failure;
  const gamescreen::card& last = geometry.board.columns[2].back();
  const std::string point = std::to_string(last.x) + "," + std::to_string(last.y);
  const auto frames = captureFrames("chosen", "--click-to-move --size 800x600 --click " + point + " @0", 1);
  const aisleriot::TableRead r = read(frames[0]);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure, "a card in a column could not be read");
}

TEST(AisleriotRefusals, APictureWithoutTheTableHasNoLayout) {
  platform::PixelView grey(800, 600);
  grey.fill(platform::makeColour(190, 190, 190));
  std::string why;
  EXPECT_FALSE(aisleriot::findTableLayout(grey, &why).has_value());
  EXPECT_FALSE(why.empty());
}

}  // namespace
