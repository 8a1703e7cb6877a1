/*
 * Holds the basic state of the game reader: the window found, the origin inside it and the
 * rectangles derived from that origin. Locating the game sets the origin first and then the
 * element rectangles, since these are computed from it. An origin of zero stands for an unknown
 * area, and the foreground queries answer false while it lasts.
 */
#include "gamescreen/GameScreen.h"

#include "gamescreen/TextRecog.h"
#include "screen/Capture.h"

namespace gamescreen {

namespace {

// Rectangle of an element that no screen places: an empty strip at the left edge.
constexpr Rect kUnplacedElement{0, 10, 0, 10};

}  // namespace

// The header only declares TextRecog, so the constructor and destructor are defined here, where
// the unique_ptr can see the full type.
GameScreen::GameScreen(platform::Desktop& desktop)
    : desktop_(desktop), textRecog_(std::make_unique<TextRecog>()) {
  elementRects_.fill(kUnplacedElement);
}

// The snapshot belongs to the game being read; it goes with the reader.
GameScreen::~GameScreen() { screen::gameWindowSnapshot.reset(0, 0); }

bool GameScreen::FindGameWindow() { return screen::FindGameWindow(desktop_, win_); }

bool GameScreen::IsGameWindowFound() const { return win_.gameWindow != platform::kNoWindow; }

// Losing the game sets the origin to (0, 0), which turns this false. One zero is enough: (0, 300)
// counts as unknown too.
bool GameScreen::IsGameAreaKnown() const {
  return IsGameWindowFound() && win_.originX != 0 && win_.originY != 0;
}

bool GameScreen::IsGameInForeground() {
  return IsGameAreaKnown() && desktop_.foregroundWindow() == win_.gameWindow;
}

bool GameScreen::GameDialogInForeground() {
  if (active_ == nullptr || !IsGameAreaKnown()) return false;
  const platform::WindowId front = desktop_.foregroundWindow();
  if (front == platform::kNoWindow || front == win_.gameWindow) return false;
  const std::uint32_t gameProcess = desktop_.windowProcessId(win_.gameWindow);
  // A process id of 0 is refused, or two windows that both answer 0 would pass for the same
  // process.
  return gameProcess != 0 && desktop_.windowProcessId(front) == gameProcess &&
         active_->takesWindowClass(desktop_.windowClass(front));
}

void GameScreen::BringGameToFront() {
  if (IsGameWindowFound()) desktop_.setForegroundWindow(win_.gameWindow);
}

Point GameScreen::GetOrigin() const { return {win_.originX, win_.originY}; }

void GameScreen::SetOrigin(int x, int y) {
  win_.originX = x;
  win_.originY = y;
}

const platform::PixelView& GameScreen::snapshot() const { return screen::gameWindowSnapshot; }

void GameScreen::SetElementRects() {
  const int x0 = win_.originX;
  const int y0 = win_.originY;
  // Elements without an offset below, such as 0 and 7, fall back to the empty strip.
  elementRects_.fill(kUnplacedElement);
  // Offsets count from the anchor found, not from the page corner, so some are negative. With the
  // origin at (700, 200), element 1 spans x 147 to 465 and y 490 to 711.
  elementRects_[1] = {x0 - 553, y0 + 290, x0 - 235, y0 + 511};
  elementRects_[2] = {x0 + 187, y0 + 269, x0 + 325, y0 + 318};
  elementRects_[3] = {x0 + 114, y0 + 261, x0 + 249, y0 + 307};
  elementRects_[4] = {x0 + 131, y0 + 237, x0 + 265, y0 + 281};
  elementRects_[5] = {x0 - 609, y0 - 60, x0 - 183, y0 + 183};
  elementRects_[6] = {x0 + 66, y0 + 96, x0 + 166, y0 + 191};
  elementRects_[8] = {x0 + 212, y0 + 137, x0 + 307, y0 + 158};
  elementRects_[13] = {x0 - 135, y0 + 433, x0 - 43, y0 + 470};
}

void GameScreen::CaptureBoardPicture() {
  const int x0 = win_.originX;
  const int y0 = win_.originY;
  // The web table's area starts above the origin to take in the free cells and foundations at y0 -
  // 99, and ends below the last column slot, whose box ends at y0 + 371.
  const Rect r = active_ != nullptr ? tableRect_ : Rect{x0 + 24, y0 - 106, x0 + 637, y0 + 383};
  // Cut into the last picture's storage: the table is captured on every read.
  screen::captureRegion(desktop_, win_.gameWindow, r.left, r.top, r.right, r.bottom, boardPicture_);
  boardPictureRect_ = r;
}

}  // namespace gamescreen
