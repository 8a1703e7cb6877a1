#pragma once
// Puts the stand-in table on the virtual desktop: in a plain window titled
// "FreeCell Table", or as the page of a browser window.

#include <memory>

#include "platform/virtual/VirtualDesktop.h"
#include "sim/host/TableContent.h"

namespace sim {

// Window class of the plain table window (as the fcsim program's window has).
inline constexpr const char* kTableWindowClass = "fcsim";
inline constexpr const char* kTableWindowTitle = "FreeCell Table";
inline constexpr const char* kBrowserTitle = "FreeCell Table - Web Browser";
// Window classes of a browser window and of its page area.
inline constexpr const char* kBrowserWindowClass = "Chrome_WidgetWin_1";
inline constexpr const char* kBrowserPageClass = "Chrome_RenderWidgetHostHWND";

// A plain window with a title bar whose client area is the 848 x 600 page, with its
// outer top-left corner at (x, y).
platform::WindowId hostPlainWindow(platform::VirtualDesktop& desktop, int x, int y,
                                   std::shared_ptr<TableContent> content);

// A browser window at (x, y) whose page area would show the whole page at 100 %
// zoom; the page is drawn at `zoom` until the browser gets Ctrl+0.
platform::VirtualDesktop::Browser hostInBrowser(platform::VirtualDesktop& desktop, int x, int y,
                                                std::shared_ptr<TableContent> content, double zoom);

}  // namespace sim
