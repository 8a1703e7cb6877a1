#include "app/DialogPlacement.h"

#include <algorithm>

namespace app {

platform::ScreenPoint KeptOnScreen(platform::ScreenPoint place, platform::ScreenSize size,
                                   const platform::WindowRect& area) {
  // The far edge first, then the near one: the near edge wins when the dialog is too large.
  const int x = std::max(std::min(place.x, area.right - size.width), area.left);
  const int y = std::max(std::min(place.y, area.bottom - size.height), area.top);
  return {x, y};
}

std::optional<platform::ScreenPoint> FirstPlaceAwayFrom(const std::optional<platform::WindowRect>& game,
                                                        platform::ScreenSize size, const platform::WindowRect& area) {
  if (!game) return std::nullopt;
  const int roomLeft = game->left - area.left;
  const int roomRight = area.right - game->right;
  const int x = roomRight >= roomLeft ? area.right - size.width : area.left;
  const int y = area.top + (area.height() - size.height) / 2;
  return KeptOnScreen({x, y}, size, area);
}

}  // namespace app
