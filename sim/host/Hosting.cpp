#include "sim/host/Hosting.h"

namespace sim {

namespace {
// A window manager's frame: a title bar and thin borders.
constexpr platform::VirtualDesktop::Frame kPlainFrame{4, 26, 4, 4};
}  // namespace

platform::WindowId hostPlainWindow(platform::VirtualDesktop& desktop, int x, int y,
                                   std::shared_ptr<TableContent> content) {
  platform::VirtualDesktop::WindowSpec spec;
  spec.className = kTableWindowClass;
  spec.title = kTableWindowTitle;
  spec.frame = kPlainFrame;
  spec.rect = {x, y, x + kPlainFrame.left + kPageWidth + kPlainFrame.right,
               y + kPlainFrame.top + kPageHeight + kPlainFrame.bottom};
  spec.content = std::move(content);
  return desktop.createWindow(spec);
}

platform::VirtualDesktop::Browser hostInBrowser(platform::VirtualDesktop& desktop, int x, int y,
                                                std::shared_ptr<TableContent> content, double zoom) {
  using VD = platform::VirtualDesktop;
  const platform::WindowRect outer{x, y, x + 2 * VD::kBrowserBorder + kPageWidth,
                                   y + VD::kBrowserToolbarHeight + kPageHeight + VD::kBrowserBorder};
  return desktop.createBrowser(outer, kBrowserTitle, std::move(content), zoom);
}

}  // namespace sim
