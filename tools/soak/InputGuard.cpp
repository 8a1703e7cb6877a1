/*
 * Compares one tick's input events with the desktop as it was when the tick began, and adds to
 * totals that run on from tick to tick. One event can raise several counters.
 */
#include "tools/soak/InputGuard.h"

namespace soak {

namespace {

bool inside(const platform::WindowRect& r, platform::ScreenPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void InputGuard::CheckTick(const TickStart& start,
                           std::span<const platform::VirtualDesktop::InputEvent> events,
                           platform::ScreenPoint cursorAfter) {
  using Kind = platform::VirtualDesktop::InputEvent::Kind;
  // The cursor is judged once per tick, so a press and a release that leave it moved add one, not
  // two.
  bool clicked = false;
  for (const auto& e : events) {
    ++counts_.events;
    if (start.buttonHeld) ++counts_.whileHeld;
    if (e.kind != Kind::Button) continue;
    clicked = true;
    ++counts_.clicks;
    if (!inside(start.gameRect, e.at)) ++counts_.outside;
    if (!start.gameInFront) ++counts_.whileAway;
  }
  if (clicked && (cursorAfter.x != start.cursor.x || cursorAfter.y != start.cursor.y))
    ++counts_.cursorNotBack;
}

}  // namespace soak
