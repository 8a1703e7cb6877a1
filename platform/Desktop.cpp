#include "platform/Desktop.h"

namespace platform {

std::vector<WindowFacts> Desktop::windowFacts(const std::vector<WindowId>& windows) {
  std::vector<WindowFacts> out;
  out.reserve(windows.size());
  for (WindowId w : windows) {
    out.push_back(WindowFacts{windowExists(w), isVisible(w), isMinimized(w), windowClass(w), windowTitle(w)});
  }
  return out;
}

}  // namespace platform
