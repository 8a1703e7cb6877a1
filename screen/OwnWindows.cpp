/*
 * Walks the desktop's window list for a program window above the game that overlaps the area, then
 * checks the known windows which that list did not contain.
 */
#include "screen/OwnWindows.h"

#include <algorithm>

namespace screen {

namespace {

bool overlaps(const platform::WindowRect& a, const platform::WindowRect& b) {
  // The strict comparisons fit exclusive right and bottom edges: a window ending at 100 does not
  // overlap one starting at 100.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool isKnown(const std::vector<KnownOwnWindow>& known, platform::WindowId id) {
  return std::any_of(known.begin(), known.end(), [id](const KnownOwnWindow& k) { return k.id == id; });
}

}  // namespace

bool ownWindowCovers(platform::Desktop& desktop, const GameWindowState& state, const platform::WindowRect& area,
                     const std::vector<KnownOwnWindow>& known) {
  std::vector<platform::WindowId> listed;
  bool aboveGame = true;
  for (const platform::ListedWindow& window : desktop.topLevelWindowFacts()) {
    listed.push_back(window.id);
    // The list is read from front to back, so nothing from the game window onwards counts. The
    // loop still continues, because `listed` needs the later ids too: a known window below the
    // game would otherwise be taken for an unlisted one and counted.
    if (window.id == state.gameWindow) aboveGame = false;
    if (!aboveGame || !window.facts.visible || window.facts.minimized) continue;
    if (!isOwnWindow(state, window) && !isKnown(known, window.id)) continue;
    platform::WindowRect rect;
    if (desktop.windowRect(window.id, rect) && overlaps(rect, area)) return true;
  }
  return std::any_of(known.begin(), known.end(), [&](const KnownOwnWindow& k) {
    return std::find(listed.begin(), listed.end(), k.id) == listed.end() && overlaps(k.rect, area);
  });
}

}  // namespace screen
