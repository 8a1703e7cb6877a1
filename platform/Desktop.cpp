/*
 * Builds the batched window queries from the one-window virtual calls, for backends that do not
 * override them.
 */
#include "platform/Desktop.h"

#include <utility>

namespace platform {

std::vector<WindowFacts> Desktop::windowFacts(const std::vector<WindowId>& windows) {
  std::vector<WindowFacts> out;
  out.reserve(windows.size());
  for (WindowId w : windows) {
    out.push_back(WindowFacts{windowExists(w), isVisible(w), isMinimized(w), windowClass(w), windowTitle(w),
                              windowProcessId(w)});
  }
  return out;
}

std::vector<ListedWindow> Desktop::topLevelWindowFacts() {
  const std::vector<WindowId> windows = topLevelWindows();
  std::vector<WindowFacts> facts = windowFacts(windows);
  std::vector<ListedWindow> out;
  out.reserve(windows.size());
  // Pairs by position, so an overriding windowFacts must return one entry for each window, in the
  // order given; fewer would index past the end.
  for (std::size_t i = 0; i < windows.size(); ++i) out.push_back(ListedWindow{windows[i], std::move(facts[i])});
  return out;
}

}  // namespace platform
