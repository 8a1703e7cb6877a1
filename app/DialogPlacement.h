#pragma once
// Where the main dialog opens: the place kept from the last run, brought back onto
// a screen that may have shrunk since, or on a first start the side of the screen
// away from the game window. Plain C++.

#include <optional>

#include "platform/Desktop.h"

namespace app {

// The top-left corner that puts a dialog of `size` wholly inside `area` (the
// screen's usable part) with as little movement from `place` as possible; a dialog
// larger than the area keeps the area's top-left corner in view.
platform::ScreenPoint KeptOnScreen(platform::ScreenPoint place, platform::ScreenSize size,
                                   const platform::WindowRect& area);

// The first place of a dialog of `size`: against the left or the right edge of
// `area`, on the side with more room beside `game` (the game window's outer
// rectangle), vertically centred. Nothing without a game window.
std::optional<platform::ScreenPoint> FirstPlaceAwayFrom(const std::optional<platform::WindowRect>& game,
                                                        platform::ScreenSize size, const platform::WindowRect& area);

}  // namespace app
