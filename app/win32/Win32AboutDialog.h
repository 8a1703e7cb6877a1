#pragma once
// The about box (100) of the Windows program: the program's name and version, a link
// to the project's web site and one to its contact page, and two notices.

#include "platform/win32/Win32DialogWindow.h"

namespace app {

class Win32AboutDialog : private platform::DialogEvents {
 public:
  explicit Win32AboutDialog(platform::WindowId owner);
  void Run();

 private:
  void onOpen() override;
  void onCommand(int id, int code) override;
  void onClientClick(int x, int y) override;
  bool handCursorAt(int x, int y) override;
  // The link item at client point (x, y), or 0.
  int LinkAt(int x, int y) const;

  platform::Win32DialogWindow window_;
};

}  // namespace app
