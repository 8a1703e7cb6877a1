#pragma once
// Opens the kind of window the reader's tests look at: a plain 848 x 600 window
// titled "FreeCell Table" on the virtual desktop, in front.

#include <memory>
#include <string>

#include "platform/virtual/VirtualDesktop.h"

namespace gamescreen::testing {

inline platform::WindowId openTableWindow(platform::VirtualDesktop& desktop,
                                          std::shared_ptr<platform::WindowContent> content, int left = 0,
                                          int top = 0, const std::string& className = "FreeCellTable") {
  platform::VirtualDesktop::WindowParams params;
  params.className = className;
  params.title = "FreeCell Table";
  params.rect = {left, top, left + 848, top + 600};
  params.content = std::move(content);
  const platform::WindowId window = desktop.createWindow(params);
  desktop.setForegroundWindow(window);
  return window;
}

}  // namespace gamescreen::testing
