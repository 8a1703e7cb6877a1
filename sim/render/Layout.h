#pragma once
// Pixel geometry of the stand-in FreeCell page (848 x 600). Every position is in
// page pixels, x to the right and y downwards from the page's top-left corner.
// Rectangles are inclusive on all four edges, as the screen reader uses them.
// The card table is laid out around its anchor centre (kOriginX, kOriginY); the
// other screens around their own anchors.

#include <array>

namespace sim {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Inclusive rectangle (left, top, right, bottom).
struct Rect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  Point centre() const { return {left + width() / 2, top + height() / 2}; }
  bool operator==(const Rect&) const = default;
};

constexpr Rect makeRect(int left, int top, int right, int bottom) { return Rect{left, top, right, bottom}; }

// The page.
constexpr int kPageWidth = 848;
constexpr int kPageHeight = 600;

// The screens of the game; the values are the reader's screen-state numbers.
enum class Screen {
  Welcome = 5,
  Ready = 2,
  Table = 8,
  Won = 4,
  Score = 3,
  Interstitial = 13,
  Lobby = 12,
};

// ---- Card table -------------------------------------------------------------

// Centre of the table anchor: the origin (x0, y0) of every table position.
constexpr int kOriginX = 180;
constexpr int kOriginY = 120;

constexpr int kColumns = 8;
constexpr int kSlots = 18;        // column slots the table lays out
constexpr int kCells = 4;         // free cells, and foundations
constexpr int kColumnPitch = 76;  // also the pitch of free cells and foundations
constexpr int kCardWidth = 72;
constexpr int kCardHeight = 96;

// Vertical offset of slot i from slot 0: 20 pixels a slot plus one extra pixel every
// second slot, i.e. 20.5 on average. Odd slots sit half a pixel lower than this
// integer offset; the glyphs of odd slots are drawn with that half-pixel phase.
constexpr int slotOffset(int slot) { return 20 * slot + slot / 2; }

// Card rectangles (whole card, as drawn; a later card in a column covers the lower
// part of the earlier ones).
constexpr Rect columnCardRect(int column, int slot) {
  return makeRect(kOriginX + 26 + kColumnPitch * column, kOriginY + 2 + slotOffset(slot),
                  kOriginX + 26 + kColumnPitch * column + kCardWidth - 1,
                  kOriginY + 2 + slotOffset(slot) + kCardHeight - 1);
}
constexpr Rect freeCellRect(int k) {
  return makeRect(kOriginX + 25 + kColumnPitch * k, kOriginY - 104,
                  kOriginX + 25 + kColumnPitch * k + kCardWidth - 1, kOriginY - 104 + kCardHeight - 1);
}
// Foundations left to right hold spades, hearts, clubs, diamonds.
constexpr Rect foundationRect(int k) {
  return makeRect(kOriginX + 332 + kColumnPitch * k, kOriginY - 104,
                  kOriginX + 332 + kColumnPitch * k + kCardWidth - 1, kOriginY - 104 + kCardHeight - 1);
}
constexpr char kFoundationSuits[kCells] = {'S', 'H', 'C', 'D'};

// The reading boxes: the rank letter lies inside the rank box and the suit symbol
// inside the suit box of every card, with at least one background column on each side.
constexpr Rect columnRankBox(int column, int slot) {
  return makeRect(kOriginX + 32 + kColumnPitch * column, kOriginY + 7 + slotOffset(slot),
                  kOriginX + 54 + kColumnPitch * column, kOriginY + 23 + slotOffset(slot));
}
constexpr Rect columnSuitBox(int column, int slot) {
  return makeRect(kOriginX + 73 + kColumnPitch * column, kOriginY + 7 + slotOffset(slot),
                  kOriginX + 95 + kColumnPitch * column, kOriginY + 23 + slotOffset(slot));
}
constexpr Rect freeCellRankBox(int k) {
  return makeRect(kOriginX + 31 + kColumnPitch * k, kOriginY - 99, kOriginX + 53 + kColumnPitch * k, kOriginY - 82);
}
constexpr Rect freeCellSuitBox(int k) {
  return makeRect(kOriginX + 72 + kColumnPitch * k, kOriginY - 99, kOriginX + 94 + kColumnPitch * k, kOriginY - 82);
}
constexpr Rect foundationRankBox(int k) {
  return makeRect(kOriginX + 338 + kColumnPitch * k, kOriginY - 99, kOriginX + 360 + kColumnPitch * k,
                  kOriginY - 82);
}
constexpr Rect foundationSuitBox(int k) {
  return makeRect(kOriginX + 379 + kColumnPitch * k, kOriginY - 99, kOriginX + 401 + kColumnPitch * k,
                  kOriginY - 82);
}

// The rectangle the assistant pictures the table with.
constexpr Rect boardPictureRect() { return makeRect(kOriginX + 24, kOriginY - 106, kOriginX + 637, kOriginY + 383); }

// What a point of the table is over. For a column, `slot` is the card under the
// point (the last card whose visible part holds it), or -1 when the point is on the
// column's empty area (an empty column, or the felt below its last card).
struct TableHit {
  enum class Kind { None, Column, FreeCell, Foundation };
  Kind kind = Kind::None;
  int index = -1;  // column 0-7, free cell 0-3 or foundation 0-3
  int slot = -1;
  bool operator==(const TableHit&) const = default;
};

// Hit test of a page point on the table, given how many cards each column holds.
TableHit hitTable(Point p, const std::array<int, kColumns>& columnLengths);

// ---- Buttons and anchors ----------------------------------------------------

// Every clickable element of every screen.
enum class Button {
  None,
  WelcomeIcon,        // welcome: the icon button that opens the room
  ReadyDeal,          // ready: pink bar button that deals
  TableNewGame,       // table: New Game (the table marker), ends the deal as lost
  TablePopupOk,       // table: OK of the pop-up
  WonContinue,        // won: blue button to the score screen
  ScorePlayAgain,     // score: pink bar button, next deal
  ScoreBonus,         // score: blue bonus button
  InterContinue,      // interstitial: CONTINUE
  InterContinueGame,  // interstitial: CONTINUE GAME
  InterBackToGame,    // interstitial: BACK TO GAME
  LobbyPlay,          // lobby: the tile that opens the game again
};

// Centre of the anchor template of a screen (none on the interstitial and the lobby:
// answers {-1, -1}).
Point anchorCentre(Screen screen);

// Centre of the home icon (drawn on every screen but the interstitial).
constexpr Point kHomeIconCentre{831, 110};

// The area that reacts to a click on the button; it covers the rectangle in which
// the assistant clicks that element.
Rect buttonRect(Button button);

// The button a click at p presses on a screen. `bonusShown` gives the bonus button
// priority where it meets the play-again button; `popupShown` makes OK the only
// button of the table; `backToGame` picks BACK TO GAME instead of CONTINUE GAME.
Button hitButton(Screen screen, Point p, bool bonusShown, bool popupShown, bool backToGame);

}  // namespace sim
