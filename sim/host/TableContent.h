#pragma once
// The stand-in table as the content of a virtual-desktop window: draws the page
// into the window's client area and passes the desktop's mouse events (its double
// clicks included) to the game. Used for the plain "FreeCell Table" window and as
// the page of the virtual browser, which scales it by its page zoom.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Desktop.h"
#include "platform/virtual/WindowContent.h"
#include "sim/game/ResultsRecorder.h"
#include "sim/game/Session.h"

namespace sim {

class TableContent : public platform::WindowContent {
 public:
  // `clock` gives the desktop's millisecond ticks (they may wrap around).
  TableContent(const Options& options, std::function<std::uint32_t()> clock);

  Session& session() { return session_; }
  const Session& session() const { return session_; }
  // Finished deals so far, and whether --games of them are done.
  bool gamesDone() const { return recorder_.done(); }
  // Called with each finished deal after it is recorded (one listener; empty: none).
  void setFinishedListener(std::function<void(const GameRecord&)> listener) {
    finishedListener_ = std::move(listener);
  }
  // Ends the deal in play as lost, as its New Game button does, wherever the flow
  // stands (for runs that give up on a stuck deal). False when no deal is in play.
  bool abandonDeal() { return session_.abandonDeal(now()); }
  // The last error writing the results file ("" when none).
  const std::string& lastError() const { return lastError_; }

  void paint(platform::PixelView& client) override;
  void mouseMove(int x, int y) override;
  void mouseButton(platform::MouseButton button, bool down, int x, int y) override;
  void mouseDoubleClick(platform::MouseButton button, int x, int y) override;

 private:
  std::uint64_t now();
  void advanceAnimation();

  Session session_;
  ResultsRecorder recorder_;
  std::function<std::uint32_t()> clock_;
  std::uint32_t lastTick_ = 0;
  std::uint64_t elapsed_ = 0;
  std::uint64_t animatedUntil_ = 0;  // table time of the last animation step
  std::string lastError_;
  std::function<void(const GameRecord&)> finishedListener_;
  // The page as last drawn, for the session version it shows.
  platform::PixelView page_;
  std::uint64_t pageVersion_ = 0;
  bool pageDrawn_ = false;
};

}  // namespace sim
