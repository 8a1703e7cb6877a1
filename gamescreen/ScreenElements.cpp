// Reading which of the game's buttons show on the located screen, reporting them,
// keeping their pictures, and pressing the ones the solver bridge chooses.

#include <algorithm>
#include <array>
#include <initializer_list>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "input/Mouse.h"
#include "screen/Capture.h"
#include "screen/Geometry.h"
#include "screen/ImageSearch.h"

namespace gamescreen {

namespace {

constexpr int kPlayMoveCode = 17;
constexpr int kEndScreenElement = 12;  // the button that ends the current screen

// The template looks of one element searched in its rectangle, first match wins.
struct ElementLooks {
  // Their order matters: findLook stops at the first hit and returns its index.
  std::initializer_list<int> templates;
  int tolerance;
  int percentage;  // 0: exact match
};

// Searches the looks in order; answers the index of the look found, or -1.
int findLook(platform::Desktop& desktop, platform::WindowId w, const Rect& r,
             std::initializer_list<int> templates, int tolerance, int percentage, Point& at) {
  // The tolerance is a shared setting of the image search, so it is set before the loop and put
  // back to 0 afterwards, lest later searches inherit it.
  screen::colourTolerance = tolerance;
  int found = -1;
  int index = 0;
  for (int id : templates) {
    const bool hit = percentage == 0
                         ? screen::findTemplate(desktop, w, id, at, r.left, r.top, r.right, r.bottom)
                         : screen::findTemplateTolerant(desktop, w, id, at, r.left, r.top, r.right,
                                                        r.bottom, percentage);
    if (hit) {
      found = index;
      break;
    }
    ++index;
  }
  screen::colourTolerance = 0;
  return found;
}

// Reaches differ left and right because the found point need not be the button's middle: (200,
// 100) with 90 and 50 gives (110, 85, 250, 115).
Rect around(Point p, int leftReach, int rightReach) {
  return {p.x - leftReach, p.y - 15, p.x + rightReach, p.y + 15};
}

}  // namespace

// Searches within elementRects_[index], so the caller must have set that rectangle first. An
// element is looked for only in the screen states that can show it; the state test comes first and
// spares the image search. A hit can also change state: 1 and 5 move their rectangles, and 12 on
// the won screen records the win.
char GameScreen::CheckElement(int index) {
  const platform::WindowId w = win_.gameWindow;
  Point at;
  auto look = [&](std::initializer_list<int> templates, int tolerance, int percentage) {
    return findLook(desktop_, w, elementRects_[index], templates, tolerance, percentage, at);
  };
  switch (index) {
    case 1:
      if (screenState_ != kStatePage || look({987, 986}, 55, 20) < 0) return '.';
      elementPictures_[1].reset(0, 0);  // the button may have moved: take a new picture
      elementRects_[1] = around(at, 70, 70);
      return 'X';
    case 5: {
      if (screenState_ != kStatePage) return '.';
      if (look({991, 992}, 55, 20) >= 0) {  // CONTINUE GAME
        elementRects_[5] = around(at, 90, 50);
      } else if (look({989, 990}, 55, 20) >= 0) {  // BACK TO GAME
        elementRects_[5] = around(at, 70, 70);
      } else {
        return '.';
      }
      // ReadScreen captures only pictures that are empty, so this makes it take one from the new
      // rectangle.
      elementPictures_[5].reset(0, 0);
      return 'X';
    }
    case 2:
      return screenState_ == kStateScore && look({212, 213}, 55, 10) >= 0 ? 'X' : '.';
    case 6:
      return screenState_ == kStateWelcome && look({205}, 35, 10) >= 0 ? 'X' : '.';
    case 8:
      return screenState_ == kStateTable && look({195, 196}, 25, 0) >= 0 ? 'X' : '.';
    case 13:
      return screenState_ == kStateTable && look({197, 198}, 55, 10) >= 0 ? 'X' : '.';
    case kEndScreenElement:
      if (screenState_ == kStateReady || screenState_ == kStateScore)
        return look({210, 211}, 55, 10) >= 0 ? 'X' : '.';
      if (screenState_ == kStateWon && look({207, 208}, 55, 10) >= 0) {
        gameWon = true;
        linkCall(links.resetRepeatClicks);
        // The remembered cards belong to the finished game and must not restore suits in the next
        // one.
        cardMemoryRecords.clear();
        return 'X';
      }
      return '.';
    default:
      return '.';
  }
}

// Locates the game first, since the state and rectangles used below depend on it, then reads the
// table or checks the buttons of the screen shown. An unlocated game gives an empty report.
screenReport GameScreen::ReadScreen() {
  if (!LocateGame()) return emptyScreenReport();
  // While a button is held nothing is read and the previous report is repeated; such calls do not
  // count in readsDone_.
  if (input::isMouseButtonDown(desktop_)) return lastReport_;
  ++readsDone_;

  screenReport report = emptyScreenReport();
  const int x0 = win_.originX;
  const int y0 = win_.originY;
  if (active_ != nullptr) {
    report = ReadProfiledTable();
  } else if (screenState_ != kStateTable) {
    cardMemoryRecords.clear();
    linkCall(links.resetRepeatClicks);
  } else {
    gameWon = false;
    report[13] = CheckElement(13);
    report[8] = CheckElement(8);
    ReadBoard();
    RepairColumns();
    CaptureBoardPicture();
  }
  // A profiled table has already filled its report, so kStateNone sends it past the button checks.
  switch (active_ != nullptr ? kStateNone : screenState_) {
    case kStatePage:
      report[1] = CheckElement(1);
      report[5] = CheckElement(5);
      break;
    case kStateReady:
      // With the origin at (100, 200) this is (122, 128, 264, 178).
      elementRects_[3] = {x0 + 22, y0 - 72, x0 + 164, y0 - 22};
      elementRects_[12] = elementRects_[3];
      report[12] = CheckElement(12);
      break;
    case kStateScore:
      // Element 12 has no place of its own: it borrows rectangle 3 here and rectangle 4 on the won
      // screen, and must do so before CheckElement searches it.
      elementRects_[12] = elementRects_[3];
      report[12] = CheckElement(12);
      report[2] = CheckElement(2);
      break;
    case kStateWon:
      elementRects_[12] = elementRects_[4];
      report[12] = CheckElement(12);
      break;
    case kStateWelcome:
      linkCall(links.clearMovePoints);
      report[6] = CheckElement(6);
      break;
    default:
      break;
  }
  for (int i = 0; i < kElementCount; ++i) {
    // A picture is taken once and kept until something empties it, not renewed at each read.
    if (report[i] != 'X' || !elementPictures_[i].empty()) continue;
    const Rect& r = elementRects_[i];
    screen::captureRegion(desktop_, win_.gameWindow, r.left, r.top, r.right, r.bottom,
                          elementPictures_[i]);
  }
  // Kept for the next call that finds a mouse button held.
  lastReport_ = report;
  return report;
}

// Runs the action codes in order and drops the rest at the first one not allowed. The result is
// true on every path, so it does not tell whether anything was pressed.
bool GameScreen::PerformActions(const std::vector<int>& actions) {
  if (!IsGameAreaKnown() || input::isMouseButtonDown(desktop_)) return true;
  for (std::size_t n = 0; n < actions.size(); ++n) {
    const int code = actions[n];
    // Ending the screen needs consent beyond auto-play: either the play-again setting or a pending
    // hint step.
    const bool endScreenAllowed = code != kEndScreenElement || linkFlag(links.alwaysPlayAgain) ||
                                  linkFlag(links.playHintPending);
    // A real game's end-of-game message may hold the foreground over its table; the
    // profile closes it when it starts the next game.
    const bool gameInFront = IsGameInForeground() || (code == kEndScreenElement && GameDialogInForeground());
    // Asked anew before each action, because the pumping waits let the user stop auto-play or
    // switch windows in between.
    if (!linkFlag(links.autoPlayOn) || !endScreenAllowed || !gameInFront) break;
    if (active_ != nullptr) {
      PerformOnProfiledTable(code);
    } else if (code == kPlayMoveCode) {
      linkCall(links.playMove);
    } else if (code >= 0 && code < kElementCount) {
      const Rect& r = elementRects_[code];
      const platform::WindowId w = win_.gameWindow;
      // Both corners must pass, or the click is skipped; the loop still goes on to the next
      // action.
      if (screen::pointInWindow(desktop_, w, r.left, r.top) &&
          screen::pointInWindow(desktop_, w, r.right, r.bottom)) {
        input::clickInRect(desktop_, w, r.left, r.top, r.right, r.bottom, input::kLeftButton, true,
                           20, 0, 8);
        input::waitPumping(desktop_, 20);
      }
    }
    // No wait follows the last action. An unset link counts as speed 2, or 602 ms, and the clamp
    // keeps the wait between 301 and 3010 ms.
    if (n + 1 < actions.size()) {
      const int speed = links.playSpeed ? links.playSpeed() : 2;
      input::waitPumping(desktop_, static_cast<std::uint32_t>(std::clamp(speed, 1, 10)) * 301u);
    }
  }
  return true;
}

}  // namespace gamescreen
