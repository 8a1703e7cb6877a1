#pragma once
// The program's model of the game's picture on the screen: which window shows the
// game, where in it the game area's origin is, which of the game's screens shows,
// and reading of that screen (cards and buttons) and pressing its buttons.
// User-interface thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamescreen/CardMemory.h"
#include "gamescreen/GameScreenLinks.h"
#include "gamescreen/Geometry.h"
#include "gamescreen/TableProfile.h"
#include "platform/Desktop.h"
#include "platform/PixelView.h"
#include "screen/OwnWindows.h"
#include "screen/WindowFinder.h"

namespace gamescreen {

class TextRecog;

constexpr int kElementCount = 20;

// Screen states (which anchor located the game).
constexpr int kStateNone = 0;
constexpr int kStateReady = 2;     // template 214
constexpr int kStateScore = 3;     // template 209
constexpr int kStateWon = 4;       // template 206
constexpr int kStateWelcome = 5;   // template 204
constexpr int kStateTable = 8;     // template 157
constexpr int kStateLobby = 12;    // resized browser, home icon seen, no anchor
constexpr int kStatePage = 13;     // resized browser, no home icon, no anchor

class GameScreen {
 public:
  explicit GameScreen(platform::Desktop& desktop);
  virtual ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // Hooks to the dialog's flags and settings and to the solver bridge.
  GameScreenLinks links;

  // --- location ---
  // Chooses gameWindow among the top-level windows; true when one is found.
  bool FindGameWindow();
  // Finds the game window, keeps the browser at the game's size, finds the
  // game-area origin and the screen state. True when the area is located.
  bool LocateGame();
  bool IsGameWindowFound() const;
  // Game window known and origin non-zero in both coordinates.
  bool IsGameAreaKnown() const;
  // IsGameAreaKnown and the game window is the foreground window.
  bool IsGameInForeground();
  // True when a real game's own window of its class other than its table (its
  // end-of-game message) holds the foreground.
  bool GameDialogInForeground();
  void BringGameToFront();
  Point GetOrigin() const;
  // Fills the 20 element rectangles from the origin.
  void SetElementRects();
  // Captures the card table from the snapshot into boardPicture.
  void CaptureBoardPicture();

  // --- reading ---
  // Locates the game, reads the table or the buttons of the screen showing, and
  // answers the 20-character report ('X' = element seen).
  screenReport ReadScreen();
  // Looks for screen element i as the located screen shows it: 'X' or '.'.
  char CheckElement(int index);
  // Reads the whole card table into screenBoard (with memory and deduction).
  void ReadBoard();
  // Reads a rank / suit letter in the box in the glyph colour; '.' when none.
  char ReadRank(const Rect& box, platform::Colour colour);
  char ReadSuit(const Rect& box, platform::Colour colour);
  // Moves cards of columns whose reading left gaps back into sequence.
  void RepairColumns();

  // --- acting ---
  // Carries out action codes (0..13 press element i, 17 play the move) while
  // auto-play stays on and the game stays in front. Always true.
  bool PerformActions(const std::vector<int>& actions);

  // --- queries ---
  platform::WindowId gameWindowId() const { return win_.gameWindow; }
  int screenState() const { return screenState_; }
  bool areaLocated() const { return areaLocated_; }
  // A newly found game window still waits for its zoom reset.
  bool zoomResetPending() const { return zoomResetPending_; }
  int searchCycle() const { return searchCycle_; }
  Point anchorPoint() const { return anchorPoint_; }
  bool homeIconSeen() const { return homeIconSeen_; }
  Point homeIconPoint() const { return homeIconPoint_; }
  platform::WindowId resizedBrowser() const { return resizedBrowser_; }
  const std::array<Rect, kElementCount>& elementRects() const { return elementRects_; }
  // The game-window snapshot of the last location (empty before one).
  const platform::PixelView& snapshot() const;
  // Picture of the card table from the last table read, and where it was taken.
  const platform::PixelView& boardPicture() const { return boardPicture_; }
  Rect boardPictureRect() const { return boardPictureRect_; }
  // Picture i of each screen element as first seen; empty until then.
  const std::array<platform::PixelView, kElementCount>& elementPictures() const {
    return elementPictures_;
  }
  // The report of the previous ReadScreen.
  const screenReport& lastReport() const { return lastReport_; }
  // Screens read since construction (reads that found the game area), for counts.
  long long readsDone() const { return readsDone_; }
  TextRecog& textRecog() { return *textRecog_; }

  // The program's own dialog window and process: no window of the program is ever
  // taken for the game window.
  void setOwnWindow(platform::WindowId w) { win_.ownWindow = w; }
  void setOwnProcess(std::uint32_t processId) { win_.ownProcess = processId; }

  // The game's page on the screen (screen pixels), from the located anchor; false
  // while the game area is not known.
  bool GameAreaOnScreen(platform::WindowRect& out);
  // True when one of the program's windows (see screen::ownWindowCovers) hides part
  // of the located game area, so that the screen there does not show the game.
  bool CoveredByOwnWindow(const std::vector<screen::KnownOwnWindow>& known);

  // --- real games' tables ---
  // A game window of a class the profile takes is read and played through it.
  void AddTableProfile(std::unique_ptr<TableProfile> profile);
  // The profile of the current game window; null for the web table.
  TableProfile* ActiveProfile() const { return active_; }
  // Why the last read of a real game's table failed; "" when it did not.
  const std::string& tableReadProblem() const { return readProblem_; }
  // The other game than FreeCell that the game window shows, by its title, when no
  // table was found there at the last look; "" otherwise.
  const std::string& otherGameShown() const { return otherGame_; }
  // Plays a move of the move record on a real game's table (window pixels); false
  // when nothing was sent.
  bool PlayMoveOnTable(Point from, Point to);

 private:
  // Resets a browser's zoom or fits its size to the page; true when it asked for a new size.
  bool SizeBrowser();
  bool SearchAnchors(int left, int top, int right, int bottom);
  void SetOrigin(int x, int y);
  TableProfile* ProfileFor(const std::string& windowClass) const;
  bool LocateProfiledTable();
  screenReport ReadProfiledTable();
  screenReport SettledTableReport();
  // Makes the game's window this tall (outer pixels), as far as the screen below the
  // window's top allows; never smaller.
  void MakeGameWindowTaller(int outerHeight);
  void PerformOnProfiledTable(int code);
  bool linkFlag(const std::function<bool()>& f) const { return f && f(); }
  static void linkCall(const std::function<void()>& f) {
    if (f) f();
  }

  platform::Desktop& desktop_;
  // gameWindow, the game-area origin and the remembered game window.
  screen::GameWindowState win_;
  std::unique_ptr<TextRecog> textRecog_;
  std::array<Rect, kElementCount> elementRects_{};

  int screenState_ = kStateNone;
  bool areaLocated_ = false;
  Point anchorPoint_{0, 0};
  int searchCycle_ = 0;
  platform::WindowRect lastWindowRect_{};
  platform::WindowRect currentWindowRect_{};
  platform::WindowId lastGameWindow_ = platform::kNoWindow;
  bool zoomResetPending_ = false;
  std::uint32_t zoomResetTime_ = 0;
  bool homeIconSeen_ = false;
  Point homeIconPoint_{0, 0};
  // The home icon was found at least once in the current game window: only then is
  // homeIconPoint_ a place on the page, fit to stand for a located game area.
  bool homeIconKnown_ = false;
  platform::WindowId resizedBrowser_ = platform::kNoWindow;

  platform::PixelView boardPicture_;
  Rect boardPictureRect_{};
  std::array<platform::PixelView, kElementCount> elementPictures_{};
  screenReport lastReport_ = emptyScreenReport();
  long long readsDone_ = 0;

  std::vector<std::unique_ptr<TableProfile>> profiles_;
  TableProfile* active_ = nullptr;
  // The real table's rectangle in window pixels, as last located.
  Rect tableRect_{};
  std::string readProblem_;
  std::string otherGame_;
  // The last confident read of a real table, and whether the one before it showed
  // the same cards: a table is played only once it stands still (cards the game
  // moves by itself are on their way for a moment).
  mainType lastTableRead_;
  bool tableSettled_ = false;
  // The window's picture behind the last settled read, and whether this step's
  // picture is the same: then the table lies where it lay and shows what it showed,
  // and watching a still table costs a capture and a comparison.
  platform::PixelView settledPicture_;
  bool pictureUnchanged_ = false;
  // The last settled read showed every card home.
  bool tableWon_ = false;
  // The program gave the deal up: the reads show it as a lost game until the next
  // game is started, by the program or by the user in the game (the table then
  // shows other cards than the deal given up).
  bool resigned_ = false;
  mainType resignedBoard_;
};

}  // namespace gamescreen
