/*
 * Opens one virtual-desktop window around a shared TableContent, working outwards from the page
 * size to the outer rectangle that the desktop is given.
 */
#include "sim/host/Hosting.h"

namespace sim {

namespace {
// A window manager's frame: a title bar and thin borders.
constexpr platform::VirtualDesktop::Frame kPlainFrame{4, 26, 4, 4};
}  // namespace

platform::WindowId hostPlainWindow(platform::VirtualDesktop& desktop, int x, int y,
                                   std::shared_ptr<TableContent> content) {
  platform::VirtualDesktop::WindowParams params;
  params.className = kTableWindowClass;
  params.title = kTableWindowTitle;
  params.frame = kPlainFrame;
  // The frame adds 8 pixels across and 30 down, so a window at (0, 0) gets right 856 and bottom
  // 630.
  params.rect = {x, y, x + kPlainFrame.left + kPageWidth + kPlainFrame.right,
               y + kPlainFrame.top + kPageHeight + kPlainFrame.bottom};
  params.content = std::move(content);
  return desktop.createWindow(params);
}

platform::VirtualDesktop::Browser hostInBrowser(platform::VirtualDesktop& desktop, int x, int y,
                                                std::shared_ptr<TableContent> content, double zoom) {
  using VD = platform::VirtualDesktop;
  // The toolbar takes the place of a top border, and the zoom does not enter the size.
  const platform::WindowRect outer{x, y, x + 2 * VD::kBrowserBorder + kPageWidth,
                                   y + VD::kBrowserToolbarHeight + kPageHeight + VD::kBrowserBorder};
  return desktop.createBrowser(outer, kBrowserTitle, std::move(content), zoom);
}

}  // namespace sim
