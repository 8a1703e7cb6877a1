#pragma once
// The application object: runs the main dialog modally; the program ends when
// the dialog closes.

#include "platform/Desktop.h"

class CTavrinApp {
 public:
  virtual ~CTavrinApp() = default;
  // Needs a QApplication. Unless another copy of the program runs on the same display
  // (which is then brought to the front), sets the mouse driver's event pump, runs
  // the dialog on `desktop`, where it was when the program last ended, and keeps its
  // place once it has closed. Returns false.
  bool InitInstance(platform::Desktop& desktop);
};
