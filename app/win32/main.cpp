// mivex.exe: the FreeCell assistant as a Windows dialog program.

#include "app/win32/Win32MainDialog.h"
#include "platform/win32/Win32Desktop.h"

int main() {
  platform::Win32Desktop desktop;
  app::Win32MainDialog dialog(desktop);
  return dialog.Run();
}
