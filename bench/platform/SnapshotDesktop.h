#pragma once
// The desktop and the test window that the snapshot benchmark runs on: the X11 ones,
// or the Win32 ones in the Windows build (run under wine), so that both captures are
// timed by the same benchmark.

#include <string>

#if defined(_WIN32)
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32TestWindow.h"
#else
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"
#endif

namespace benchdesktop {

#if defined(_WIN32)
using Desktop = platform::Win32Desktop;
using TestWindow = platform::Win32TestWindow;
// The Win32 desktop needs no connection of its own.
inline bool opened(const Desktop&, std::string*) { return true; }
#else
using Desktop = platform::X11Desktop;
using TestWindow = platform::X11TestWindow;
// Whether the display could be opened, with the reason when not.
inline bool opened(const Desktop& desktop, std::string* why) {
  if (desktop.isOpen()) return true;
  *why = desktop.openError();
  return false;
}
#endif

}  // namespace benchdesktop
