/*
 * Presses a chord's keys in list order and lets them go in reverse, with one count linking the two
 * loops.
 */
#include "input/Keys.h"

#include <algorithm>

namespace input {

bool sendKeyChordToWindow(platform::Desktop& desktop, platform::WindowId window,
                          const std::vector<platform::Key>& keys, int pauseMs) {
  if (window == platform::kNoWindow || keys.empty()) return false;
  const auto pause = [&] { desktop.sleepMs(static_cast<std::uint32_t>(std::max(0, pauseMs))); };
  std::size_t pressed = 0;
  for (platform::Key key : keys) {
    if (desktop.foregroundWindow() != window) break;
    desktop.sendKey(key, true);
    ++pressed;
    pause();
  }
  // If focus is lost after one of two keys, pressed is 1 and just keys[0] is released.
  for (std::size_t i = pressed; i-- > 0;) {
    desktop.sendKey(keys[i], false);
    if (i > 0) pause();
  }
  return pressed == keys.size();
}

}  // namespace input
