#pragma once
// What the screen reader needs from the rest of the program without depending on
// it: the auto-play flags and settings it obeys, and the solver bridge's counters
// and move player it drives. The main dialog fills these in; an empty function
// reads as false (flags), 2 (play speed) or does nothing (actions).

#include <functional>

namespace gamescreen {

struct GameScreenLinks {
  std::function<bool()> autoPlayOn;       // auto-play is running
  std::function<bool()> playHintPending;  // a single Play Hint step is running
  std::function<bool()> alwaysPlayAgain;  // setting: start the next game by itself
  std::function<int()> playSpeed;         // setting: 1..10, wait between actions x 301 ms

  std::function<void()> resetFailedSolves;  // solver bridge: failedSolves = 0
  std::function<void()> resetRepeatClicks;  // solver bridge: repeatClicks = 0
  std::function<void()> clearMovePoints;    // move record: both points to (-1, -1)
  std::function<void()> playMove;           // action code 17: play the move record
};

}  // namespace gamescreen
