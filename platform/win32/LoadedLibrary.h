#pragma once
// A DLL loaded at run time, as a program that does not link it loads it, for the
// tests under wine; and a close request sent to another window.

#include <string>

#include "platform/Desktop.h"

namespace platform::win32 {

class LoadedLibrary {
 public:
  // Loads the DLL at `path` (UTF-8).
  explicit LoadedLibrary(const std::string& path);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // The exported function `name`; null when the DLL does not export it.
  void* entry(const char* name) const;

 private:
  void* module_ = nullptr;
};

// Asks the window to close, as its close box does; false when the request cannot be
// sent (no such window).
bool requestClose(WindowId w);

}  // namespace platform::win32
