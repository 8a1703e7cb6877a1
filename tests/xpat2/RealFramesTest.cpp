// Frames of the real xpat2: the faces learnt from the deal of the known seed, then
// tables read exactly at other window sizes and after moves made in the game.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Png.h"
#include "tables/xpat2/Geometry.h"
#include "tables/xpat2/KnownDeal.h"
#include "tables/xpat2/TableLayout.h"
#include "tables/xpat2/TableReader.h"
#include "tests/support/BoardText.h"
#include "tests/support/GameFrame.h"

namespace {

// Saves a frame of the real game (scripts/xpat2-frame with these arguments) and loads it.
platform::PixelView capture(const std::string& name, const std::string& arguments) {
  return testsupport::captureGameFrame("xpat2-frame", name, arguments);
}

using testsupport::boardText;
using testsupport::pileText;

gamescreen::card takeLast(gamescreen::Pile& pile) {
  gamescreen::card c = pile.back();
  pile.pop_back();
  return c;
}

// Seed 1 after five moves: the last cards of columns 7, 6 and 4 to the free cells,
// the ace of hearts then left in column 4 to its foundation, and the jack of clubs
// from column 7 to the last free cell.
gamescreen::mainType playedPosition() {
  gamescreen::mainType b = xpat2::knownDeal();
  b.freeCells[0].push_back(takeLast(b.columns[6]));
  b.freeCells[1].push_back(takeLast(b.columns[5]));
  b.freeCells[2].push_back(takeLast(b.columns[3]));
  b.foundations[2].push_back(takeLast(b.columns[3]));
  b.freeCells[3].push_back(takeLast(b.columns[6]));
  return b;
}
const char* const kPlayedMoves =
    "--move 540,380:43,110 --move 458,360:126,110 --move 292,360:209,110 --move 292,320:540,110 --move 540,340:292,110";

// The faces learnt once from the real game's deal of the known seed.
const xpat2::FaceStrips& learntFaces() {
  static const xpat2::FaceStrips faces = [] {
    xpat2::FaceStrips learnt;
    const platform::PixelView deal = capture("known", "--seed " + std::to_string(xpat2::kKnownSeed));
    std::string why;
    const auto layout = xpat2::findTableLayout(deal, &why);
    EXPECT_TRUE(layout.has_value()) << why;
    if (layout) {
      EXPECT_TRUE(learnt.learn(deal, *layout, xpat2::knownDeal(), why)) << why;
    }
    return learnt;
  }();
  return faces;
}

class Xpat2Frames : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(learntFaces().empty()) << "the faces could not be learnt"; }
  const xpat2::FaceStrips& faces_ = learntFaces();
};

struct Frame {
  const char* name;
  const char* size;  // empty: the game's default
  bool played;       // after the moves of playedPosition, else as dealt
};

class Xpat2FrameCases : public Xpat2Frames, public testing::WithParamInterface<Frame> {};

TEST_P(Xpat2FrameCases, ReadsThePositionExactly) {
  const Frame& f = GetParam();
  std::string arguments = "--seed 1";
  if (*f.size) arguments += std::string(" --size ") + f.size;
  if (f.played) arguments += std::string(" ") + kPlayedMoves;
  const platform::PixelView picture = capture(f.name, arguments);
  const kpat::TableRead read = xpat2::readTable(picture, faces_);
  ASSERT_TRUE(read.ok) << read.failure;
  EXPECT_EQ(boardText(read.board), boardText(f.played ? playedPosition() : xpat2::knownDeal()));
  // Every card's aiming point lies on its pile.
  for (int c = 0; c < 8; ++c)
    for (const auto& card : read.board.columns[c]) {
      EXPECT_GE(card.x, read.layout->columns[c].left);
      EXPECT_LT(card.x, read.layout->columns[c].left + read.layout->cardWidth);
      EXPECT_GT(card.y, read.layout->columns[c].top);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Real, Xpat2FrameCases,
    testing::Values(Frame{"Seed1DefaultSize", "", false}, Frame{"Seed1Large", "1100x900", false},
                    Frame{"Seed1PlayedSmall", "700x560", true}, Frame{"Seed1PlayedLarge", "1200x1000", true}),
    [](const testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

TEST_F(Xpat2Frames, AnotherDealReadsAsFiftyTwoDistinctCards) {
  // No expected position for seed 2: the read must still pass the full-deck check
  // and differ from the known deal.
  const kpat::TableRead read = xpat2::readTable(capture("seed2", "--seed 2 --size 900x700"), faces_);
  ASSERT_TRUE(read.ok) << read.failure;
  EXPECT_NE(boardText(read.board), boardText(xpat2::knownDeal()));
}

TEST(Xpat2Reader, FacesAreNotLearntFromAnotherDeal) {
  const platform::PixelView picture = capture("other-deal", "--seed 2");
  std::string why;
  const auto layout = xpat2::findTableLayout(picture, &why);
  ASSERT_TRUE(layout.has_value()) << why;
  xpat2::FaceStrips faces;
  EXPECT_FALSE(faces.learn(picture, *layout, xpat2::knownDeal(), why));
  EXPECT_TRUE(faces.empty());
  EXPECT_NE(why.find("another deal"), std::string::npos) << why;
}

TEST_F(Xpat2Frames, AColumnCutByTheWindowsBottomIsRefusedWithWhatToDo) {
  // The dealt columns end with whole cards; a window cut through their last cards
  // shows only the strips of those cards, which could pass for whole columns.
  const platform::PixelView whole = capture("cut", "--seed 1");
  const kpat::TableRead dealt = xpat2::readTable(whole, faces_);
  ASSERT_TRUE(dealt.ok) << dealt.failure;
  int lowest = 0;
  for (const auto& column : dealt.board.columns) lowest = std::max(lowest, column.back().y);
  const platform::PixelView cut = whole.crop(0, 0, whole.width(), lowest + 10);
  const kpat::TableRead read = xpat2::readTable(cut, faces_);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.failure.find("make the window taller"), std::string::npos) << read.failure;
  // The window wanted shows a column of 19 cards (seven dealt, a king last, and the
  // queen down to the ace on it) whole.
  const int longestColumnBottom = dealt.layout->columns[0].top + 18 * xpat2::kColumnStep + xpat2::kCardHeight;
  EXPECT_GE(read.windowHeightWanted, longestColumnBottom);
  EXPECT_LE(read.windowHeightWanted, longestColumnBottom + xpat2::kCardHeight);
  EXPECT_EQ(dealt.windowHeightWanted, 0);
}

TEST(Xpat2Reader, WithoutLearntFacesTheTableIsFoundButNotRead) {
  const platform::PixelView picture = capture("unlearnt", "--seed 1");
  const kpat::TableRead read = xpat2::readTable(picture, xpat2::FaceStrips{});
  EXPECT_TRUE(read.layout.has_value());
  EXPECT_FALSE(read.ok);
  EXPECT_FALSE(read.failure.empty());
}

TEST(Xpat2Reader, APictureWithoutTheTableHasNoLayout) {
  platform::PixelView grey(800, 600);
  grey.fill(platform::makeColour(190, 190, 190));
  std::string why;
  EXPECT_FALSE(xpat2::findTableLayout(grey, &why).has_value());
  EXPECT_FALSE(why.empty());
}

}  // namespace
