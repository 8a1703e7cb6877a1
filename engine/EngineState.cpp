/*
 * Defines the state that the engine's two threads share, and its reset. The boards, strings and
 * vectors have no lock of their own; solverBusy decides who may write them.
 */
#include "engine/Engine.h"

namespace engine {

std::atomic<bool> solverBusy{false};
std::atomic<bool> forceSolve{false};
std::atomic<Point> fromPoint{kNoPoint};
std::atomic<Point> toPoint{kNoPoint};
std::atomic<int> solvesWithoutProgress{0};
std::atomic<int> failedSolves{0};
std::atomic<int> clicksThisGame{0};
std::atomic<int> repeatClicks{0};

gamescreen::mainType workingBoard;
gamescreen::mainType solvedBoard;
std::string lastReport;
std::string solvedReport;

std::vector<std::string> solutionMoves;
std::vector<std::string> solutionTexts;
std::vector<gamescreen::mainType> solutionPositions;

// Unlike kNoPoint, (0, 0) passes Point::valid().
std::array<Point, 2> lastClickedPoints{Point{0, 0}, Point{0, 0}};

void resetEngineState() {
  // Clears the flag only; a solving thread is neither stopped nor joined here.
  solverBusy = false;
  forceSolve = false;
  fromPoint = kNoPoint;
  toPoint = kNoPoint;
  solvesWithoutProgress = 0;
  failedSolves = 0;
  clicksThisGame = 0;
  repeatClicks = 0;
  workingBoard.clear();
  solvedBoard.clear();
  lastReport.clear();
  solvedReport.clear();
  solutionMoves.clear();
  solutionTexts.clear();
  solutionPositions.clear();
  lastClickedPoints = {Point{0, 0}, Point{0, 0}};
}

}  // namespace engine
