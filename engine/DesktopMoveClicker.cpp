#include "engine/DesktopMoveClicker.h"

#include "input/Mouse.h"
#include "screen/Geometry.h"

namespace engine {

bool DesktopMoveClicker::pointInWindow(int x, int y) { return screen::pointInWindow(desktop_, window_, x, y); }

bool DesktopMoveClicker::clickInRect(int left, int top, int right, int bottom, bool doubleClick,
                                     const ClickTiming& timing) {
  const auto click = doubleClick ? input::doubleClickInRect : input::clickInRect;
  return click(desktop_, window_, left, top, right, bottom, input::kLeftButton, true, timing.delayBeforeRestore,
               timing.delayAfterMove, timing.holdBase);
}

void DesktopMoveClicker::waitPumping(int milliseconds) {
  input::waitPumping(desktop_, static_cast<std::uint32_t>(milliseconds));
}

}  // namespace engine
