#pragma once
// A real card game's FreeCell table as the program reads and plays it: what is
// particular to one game (which windows show it, where its table lies, how its cards
// are read, how a move is made and the next game started) behind one interface. The
// screen model (GameScreen) keeps the web table's own reading and hands a game
// window to a profile when the profile takes the window's class; the loop around it
// (timers, solver bridge, counts, display, hold-to-stop) is the same for every table.

#include <optional>
#include <string>

#include "gamescreen/Geometry.h"
#include "gamescreen/MainType.h"
#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace gamescreen {

// What one read of a real table found.
struct TableReading {
  // The table read with confidence: `board` holds the position in the solver
  // bridge's conventions (see GameScreen::ReadBoard: one slot in each free cell and
  // foundation, foundations in the order spades, hearts, clubs, diamonds, an empty
  // column as one empty slot), each card's x, y its aiming point in window pixels.
  bool ok = false;
  mainType board;
  // Every card is home: the game is won.
  bool won = false;
  // Why the read failed, for the status line ("" when ok).
  std::string failure;
  // When the table runs on below the window's bottom (a game that does not squeeze
  // its columns): the window's outer height at which the table would show whole;
  // 0 otherwise. The window is then made taller, as far as the screen allows.
  int windowHeightWanted = 0;
};

class TableProfile {
 public:
  virtual ~TableProfile() = default;

  // The game's name as the user knows it.
  virtual std::string gameName() const = 0;
  // True when a top-level window of this class shows the game.
  virtual bool takesWindowClass(const std::string& windowClass) const = 0;
  // The name of another game than FreeCell that a window of the game shows, as its
  // title tells, or "" when it shows FreeCell or the title does not tell. Asked only
  // when no table was found, to tell the user why.
  virtual std::string otherGameShown(const std::string& windowTitle) const {
    (void)windowTitle;
    return {};
  }

  // The game window's title, given before each read of its table: a game whose title
  // names the deal on the table may use it in the read.
  virtual void noteWindowTitle(const std::string& windowTitle) { (void)windowTitle; }

  // Finds the table in a picture of the whole game window (window pixels, from the
  // outer top-left corner): the rectangle of the table, or nothing with why.
  virtual std::optional<Rect> locateTable(const platform::PixelView& window, std::string& why) = 0;
  // Reads the cards of the table last located in the same kind of picture.
  virtual TableReading readTable(const platform::PixelView& window) = 0;

  // Plays one move of the move record on the game window: the card at `from` to the
  // place at `to` (window pixels of the last read). False when nothing could be sent
  // (the window is gone, a point lies outside it, the user holds a button).
  virtual bool playMove(platform::Desktop& desktop, platform::WindowId window, Point from, Point to) = 0;
  // Starts the next game. `abandon`: the current deal is given up unfinished, and the
  // game's question whether to abandon it is answered. False when nothing was sent.
  virtual bool startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) = 0;
};

}  // namespace gamescreen
