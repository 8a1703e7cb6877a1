#pragma once
// Key chords for a game window: Ctrl+N, F2, Return and the like.

#include <cstdint>
#include <vector>

#include "platform/Desktop.h"

namespace input {

// Presses `keys` in order (modifiers first, e.g. {Control, N}) and releases them in
// the reverse order, `pauseMs` between events, but only while `window` is the
// desktop's foreground window: it is asked before every press. False, with nothing
// sent, when the window is not in the foreground (or is no window, or the chord is
// empty); false too when it lost the foreground partway, after releasing the keys
// pressed so far. Every key pressed is released.
bool sendKeyChordToWindow(platform::Desktop& desktop, platform::WindowId window,
                          const std::vector<platform::Key>& keys, int pauseMs = 10);

}  // namespace input
