// Reading the card table: every column slot, free cell and foundation at its
// fixed offset from the game-area origin, completed from the card memory and by
// suit deduction.

#include <algorithm>
#include <string>

#include "gamescreen/BoardAmend.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/GlyphTable.h"
#include "gamescreen/ReaderState.h"
#include "gamescreen/TextRecog.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"
#include "screen/PixelOps.h"

namespace gamescreen {

namespace {

constexpr platform::Colour kDarkGlyph = platform::makeColour(46, 46, 51);
constexpr platform::Colour kRedGlyph = platform::makeColour(162, 0, 5);
constexpr platform::Colour kCardBack = platform::makeColour(59, 206, 192);
constexpr platform::Colour kCardFace = platform::makeColour(255, 255, 255);
constexpr int kGlyphTolerance = 45;
constexpr int kCardBackTemplate = 200;
constexpr int kCardBackTolerance = 75;
constexpr int kCardBackPercentage = 15;
constexpr int kColumnPitch = 76;
constexpr int kSlotsPerColumn = 18;

struct SlotBoxes {
  Rect rank;
  Rect suit;
};

SlotBoxes columnSlotBoxes(int x0, int y0, int c, int i) {
  // The integer half of i makes the pitch 20.5 pixels on average: slot 1 starts at y0 + 27, slot 2
  // at y0 + 48 and slot 17 at y0 + 355.
  const int top = y0 + 7 + 20 * i + i / 2;
  const int bottom = y0 + 23 + 20 * i + i / 2;
  return {{x0 + 32 + kColumnPitch * c, top, x0 + 54 + kColumnPitch * c, bottom},
          {x0 + 73 + kColumnPitch * c, top, x0 + 95 + kColumnPitch * c, bottom}};
}

// Free cells start at x offset 31, foundations at 338; both in the row at y0 - 99.
SlotBoxes topRowBoxes(int x0, int y0, int firstLeft, int k) {
  const int left = x0 + firstLeft + kColumnPitch * k;
  return {{left, y0 - 99, left + 22, y0 - 82}, {left + 41, y0 - 99, left + 63, y0 - 82}};
}

}  // namespace

// ReadRank uses the same recogniser with another glyph set, so each of the two selects its own set
// before reading.
char GameScreen::ReadSuit(const Rect& box, platform::Colour colour) {
  textRecog_->SetGlyphSet(&screen::gameWindowSnapshot, win_.originX, win_.originY, kSuitGlyphSet);
  std::string text = textRecog_->ReadText(box, colour, kCardFace, false, kGlyphTolerance, 1, true, false);
  // Dots stand for nothing recognised, so ".H." gives 'H' and a text of dots alone gives '.'.
  std::erase(text, '.');
  return text.empty() ? '.' : text.front();
}

char GameScreen::ReadRank(const Rect& box, platform::Colour colour) {
  // Without a single pixel near the glyph colour there is no letter to match. This matters for
  // blank slots, where ReadBoard asks up to four times: two colours, each in two box heights.
  if (screen::countColourInRegion(desktop_, win_.gameWindow, colour, box.left, box.top, box.right,
                                  box.bottom, kGlyphTolerance) == 0)
    return '.';
  textRecog_->SetGlyphSet(&screen::gameWindowSnapshot, win_.originX, win_.originY, kRankGlyphSet);
  std::string text = textRecog_->ReadText(box, colour, kCardFace, false, kGlyphTolerance, 1, true, false);
  std::erase(text, '.');
  return text.empty() ? '.' : text.front();
}

namespace {

// Rank in dark, else in red; the card's colour follows the one that read.
bool readRankBothColours(GameScreen& gs, const Rect& box, card& out) {
  char rank = gs.ReadRank(box, kDarkGlyph);
  int colour = 1;
  if (rank == '.') {
    rank = gs.ReadRank(box, kRedGlyph);
    colour = 2;
  }
  if (rank == '.') return false;
  out.rank = rank;
  out.colour = colour;
  return true;
}

// A card's suit is read only in its own colour.
void readSuitInColour(GameScreen& gs, const Rect& box, card& out) {
  out.suit = gs.ReadSuit(box, out.colour == 2 ? kRedGlyph : kDarkGlyph);
}

// The aiming point is set even when nothing was read, so an empty cell still has a place to point
// at.
card readTopRowCard(GameScreen& gs, const SlotBoxes& boxes) {
  card c;
  if (readRankBothColours(gs, boxes.rank, c)) readSuitInColour(gs, boxes.suit, c);
  const Point aim = boxes.rank.centre();
  c.x = aim.x;
  c.y = aim.y;
  return c;
}

}  // namespace

void GameScreen::ReadBoard() {
  mainType& board = screenBoard;
  // Slots are appended below, so the piles must start empty for slot i to land at index i.
  board.clear();
  const int x0 = win_.originX;
  const int y0 = win_.originY;

  for (int c = 0; c < static_cast<int>(board.columns.size()); ++c) {
    for (int i = 0; i < kSlotsPerColumn; ++i) {
      const SlotBoxes boxes = columnSlotBoxes(x0, y0, c, i);
      Rect rankBox = boxes.rank;
      card cd;
      bool read = readRankBothColours(*this, rankBox, cd);
      if (!read) {
        // A glyph whose lowest row spills over the box edge reads in one row less.
        rankBox.bottom -= 1;
        // The shortened box stays in use from here on, for the card-back check and the aiming
        // point as well.
        read = readRankBothColours(*this, rankBox, cd);
      }
      if (read) {
        readSuitInColour(*this, boxes.suit, cd);
      } else if (screen::countColourInRegion(desktop_, win_.gameWindow, kCardBack, rankBox.left,
                                             rankBox.top, rankBox.right, rankBox.bottom,
                                             kGlyphTolerance) > 0) {
        // The tolerance is shared by the image searches, so it is put back to 0 afterwards;
        // otherwise it would carry over into a later search.
        screen::colourTolerance = kCardBackTolerance;
        Point at;
        cd.backShown = screen::findTemplateTolerant(desktop_, win_.gameWindow, kCardBackTemplate, at,
                                                    rankBox.left, rankBox.top, rankBox.right,
                                                    rankBox.bottom, kCardBackPercentage)
                           ? 1
                           : 0;
        screen::colourTolerance = 0;
      }
      const Point aim = rankBox.centre();
      cd.x = aim.x;
      cd.y = aim.y;
      // Unreadable slots are stored too. Each column therefore holds 18 entries, the index matches
      // the slot number in the card memory, and RepairColumns can see the gaps.
      board.columns[c].push_back(cd);
    }
  }
  for (int k = 0; k < 4; ++k) board.freeCells[k].push_back(readTopRowCard(*this, topRowBoxes(x0, y0, 31, k)));
  for (int k = 0; k < 4; ++k) board.foundations[k].push_back(readTopRowCard(*this, topRowBoxes(x0, y0, 338, k)));

  // Both steps ask whether a card is on the board or already played, so the top row has to be read
  // before them. Memory comes before deduction: in the other order, a guessed suit would make its
  // card complete and be stored in the slot's record as if it had been seen.
  fillInFromMemory(board, cardMemoryRecords);
  deduceSuits(board, deductionMode);
}

// Not part of ReadBoard, so the caller decides when to run it. Swapped cards no longer sit at the
// slot where they were read, but the memory was updated before that and keeps the positions as
// read.
void GameScreen::RepairColumns() { repairColumns(screenBoard); }

}  // namespace gamescreen
