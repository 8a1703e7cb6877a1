#pragma once
// The application object: runs the main dialog modally; the program ends when
// the dialog closes.

#include "platform/Desktop.h"

class CTavrinApp {
 public:
  virtual ~CTavrinApp() = default;
  // Needs a QApplication. Sets the mouse driver's event pump, runs the dialog on
  // `desktop` and returns false once it has closed.
  bool InitInstance(platform::Desktop& desktop);
};
