// Locating, reading and playing a real card game's table through its profile. The
// screen report speaks the web table's language, so that the loop and the solver
// bridge work the same for every table: position 13 is the table in play, position
// 12 the end of a game (its button starts the next one), action 13 gives up the deal.

#include <algorithm>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "input/Mouse.h"
#include "screen/Capture.h"

namespace gamescreen {

namespace {

constexpr int kTableInPlay = 13;
constexpr int kGameEnded = 12;
constexpr int kGiveUp = 13;
constexpr std::uint32_t kSettleLookMs = 150;

}  // namespace

void GameScreen::AddTableProfile(std::unique_ptr<TableProfile> profile) {
  if (profile) profiles_.push_back(std::move(profile));
}

TableProfile* GameScreen::ProfileFor(const std::string& windowClass) const {
  for (const auto& p : profiles_)
    if (p->takesWindowClass(windowClass)) return p.get();
  return nullptr;
}

bool GameScreen::LocateProfiledTable() {
  const platform::WindowId w = win_.gameWindow;
  currentWindowRect_ = {};
  const bool windowThere = desktop_.windowRect(w, currentWindowRect_);
  if (w != lastGameWindow_ || currentWindowRect_.width() != lastWindowRect_.width() ||
      currentWindowRect_.height() != lastWindowRect_.height()) {
    areaLocated_ = false;
    tableSettled_ = false;
    lastTableRead_.clear();
    settledPicture_.reset(0, 0);
  }
  lastWindowRect_ = currentWindowRect_;
  lastGameWindow_ = w;
  resizedBrowser_ = platform::kNoWindow;
  zoomResetPending_ = false;

  screen::snapshotWindowRect(desktop_, windowThere ? &currentWindowRect_ : nullptr, screen::gameWindowSnapshot);
  pictureUnchanged_ = areaLocated_ && tableSettled_ && !settledPicture_.empty() &&
                      screen::gameWindowSnapshot == settledPicture_;
  if (pictureUnchanged_) return true;
  settledPicture_.reset(0, 0);
  std::string why;
  const auto table = active_->locateTable(screen::gameWindowSnapshot, why);
  if (!table) {
    readProblem_ = why;
    otherGame_ = active_->otherGameShown(desktop_.windowTitle(w));
    SetOrigin(0, 0);
    areaLocated_ = false;
    linkCall(links.resetFailedSolves);
    return false;
  }
  tableRect_ = *table;
  // The table's centre lies in the game window, as the finder's check of a
  // remembered window wants of the game-area point.
  SetOrigin(std::max(1, (table->left + table->right) / 2), std::max(1, (table->top + table->bottom) / 2));
  elementRects_.fill(Rect{0, 10, 0, 10});
  elementRects_[kGameEnded] = tableRect_;
  elementRects_[kTableInPlay] = tableRect_;
  anchorPoint_ = GetOrigin();
  screenState_ = kStateTable;
  areaLocated_ = true;
  return true;
}

screenReport GameScreen::ReadProfiledTable() {
  if (pictureUnchanged_) return SettledTableReport();
  screenReport report = emptyScreenReport();
  active_->noteWindowTitle(desktop_.windowTitle(win_.gameWindow));
  TableReading reading = active_->readTable(screen::gameWindowSnapshot);
  if (reading.ok && !reading.board.equals(lastTableRead_)) {
    // A table that has just changed is looked at again a moment later, rather than
    // a whole step later: a move takes one step, not two.
    lastTableRead_ = reading.board;
    desktop_.sleepMs(kSettleLookMs);
    screen::snapshotGameWindow(desktop_, win_.gameWindow, screen::gameWindowSnapshot);
    reading = active_->readTable(screen::gameWindowSnapshot);
  }
  readProblem_ = reading.failure;
  if (!reading.ok) {
    tableSettled_ = false;
    lastTableRead_.clear();
    if (reading.windowHeightWanted > 0) MakeGameWindowTaller(reading.windowHeightWanted);
    return report;
  }
  tableSettled_ = reading.board.equals(lastTableRead_);
  lastTableRead_ = reading.board;
  if (!tableSettled_) return report;

  if (resigned_ && reading.board.differs(resignedBoard_)) resigned_ = false;
  screenBoard = reading.board;
  CaptureBoardPicture();
  settledPicture_ = screen::gameWindowSnapshot;
  tableWon_ = reading.won;
  return SettledTableReport();
}

void GameScreen::MakeGameWindowTaller(int outerHeight) {
  // Not while a button is held: the user may be moving or sizing the window.
  if (input::isMouseButtonDown(desktop_)) return;
  // The window as it is now, not as it was when the picture was taken: the user may
  // have sized it since, and its width stays what they made it.
  platform::WindowRect now;
  if (!desktop_.windowRect(win_.gameWindow, now)) return;
  const platform::ScreenSize screen = desktop_.screenSize();
  const int height = std::min(outerHeight, screen.height - std::max(0, now.top));
  if (height > now.height()) desktop_.resizeWindow(win_.gameWindow, now.width(), height);
}

screenReport GameScreen::SettledTableReport() {
  screenReport report = emptyScreenReport();
  gameWon = false;
  if (tableWon_ || resigned_) {
    gameWon = tableWon_;
    report[kGameEnded] = 'X';
    linkCall(links.resetRepeatClicks);
  } else {
    report[kTableInPlay] = 'X';
  }
  return report;
}

void GameScreen::PerformOnProfiledTable(int code) {
  if (code == 17) {
    if (tableSettled_) linkCall(links.playMove);
    return;
  }
  if (code == kGiveUp) {
    // Shown as a lost game by the next reads; the end's button then deals anew.
    resigned_ = true;
    resignedBoard_ = screenBoard;
    return;
  }
  if (code == kGameEnded && active_->startNextGame(desktop_, win_.gameWindow, resigned_)) {
    resigned_ = false;
    tableSettled_ = false;
    lastTableRead_.clear();
  }
}

bool GameScreen::PlayMoveOnTable(Point from, Point to) {
  if (active_ == nullptr || !tableSettled_ || input::isMouseButtonDown(desktop_)) return false;
  const bool sent = active_->playMove(desktop_, win_.gameWindow, from, to);
  // The cards move now: nothing is played again before two new reads agree.
  if (sent) {
    tableSettled_ = false;
    lastTableRead_.clear();
  }
  return sent;
}

}  // namespace gamescreen
