#include "gamescreen/GameScreen.h"

#include "gamescreen/TextRecog.h"

namespace gamescreen {

GameScreen::GameScreen(platform::Desktop& desktop)
    : desktop_(desktop), textRecog_(std::make_unique<TextRecog>()) {}

GameScreen::~GameScreen() = default;

bool GameScreen::FindGameWindow() { return false; }
bool GameScreen::LocateGame() { return false; }
bool GameScreen::IsGameWindowFound() const { return gameWindow_ != platform::kNoWindow; }
bool GameScreen::IsGameAreaKnown() const {
  return IsGameWindowFound() && originX_ != 0 && originY_ != 0;
}
bool GameScreen::IsGameInForeground() {
  return IsGameAreaKnown() && desktop_.foregroundWindow() == gameWindow_;
}
void GameScreen::BringGameToFront() { desktop_.setForegroundWindow(gameWindow_); }
Point GameScreen::GetOrigin() const { return {originX_, originY_}; }
void GameScreen::SetElementRects() {}
void GameScreen::CaptureBoardPicture() {}
screenReport GameScreen::ReadScreen() { return emptyScreenReport(); }
char GameScreen::CheckElement(int) { return '.'; }
void GameScreen::ReadBoard() {}
char GameScreen::ReadRank(const Rect&, platform::Colour) { return '.'; }
char GameScreen::ReadSuit(const Rect&, platform::Colour) { return '.'; }
void GameScreen::RepairColumns() {}
bool GameScreen::PerformActions(const std::vector<int>&) { return true; }

}  // namespace gamescreen
