#pragma once
// Checks the input the assistant sends while it plays unattended: every click lands
// inside the game window, nothing is sent while another window is in front or while
// the user holds a mouse button, and the cursor is back where the user left it after
// each click.

#include <span>

#include "platform/virtual/VirtualDesktop.h"

namespace soak {

// What the desktop looked like when a tick of the loop began.
struct TickStart {
  platform::WindowRect gameRect;  // outer rectangle, right and bottom exclusive
  bool gameInFront = true;
  bool buttonHeld = false;
  platform::ScreenPoint cursor;
};

struct InputCounts {
  long long events = 0;         // events sent
  long long clicks = 0;         // button presses and releases
  long long outside = 0;        // button events outside the game window
  long long whileAway = 0;      // button events while another window was in front
  long long whileHeld = 0;      // events while the user held a button
  long long cursorNotBack = 0;  // ticks with clicks after which the cursor stayed moved
  bool clean() const { return outside == 0 && whileAway == 0 && whileHeld == 0 && cursorNotBack == 0; }
};

class InputGuard {
 public:
  // Counts the events one tick sent, given the desktop when it began and the cursor
  // when it ended.
  void CheckTick(const TickStart& start, std::span<const platform::VirtualDesktop::InputEvent> events,
                 platform::ScreenPoint cursorAfter);
  const InputCounts& counts() const { return counts_; }

 private:
  InputCounts counts_;
};

}  // namespace soak
