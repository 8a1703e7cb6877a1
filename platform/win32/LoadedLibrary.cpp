/*
 * Wraps a DLL handle so that it is released with its object, and posts close requests to windows.
 */
#include "platform/win32/LoadedLibrary.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/WideText.h"

namespace platform::win32 {

LoadedLibrary::LoadedLibrary(const std::string& path) : module_(LoadLibraryW(toWide(path).c_str())) {}

LoadedLibrary::~LoadedLibrary() {
  if (module_ != nullptr) FreeLibrary(static_cast<HMODULE>(module_));
}

void* LoadedLibrary::entry(const char* name) const {
  if (module_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name));
}

// Posting does not wait: true means the request was queued, and the window may still refuse to
// close.
bool requestClose(WindowId w) {
  return PostMessageW(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w)), WM_CLOSE, 0, 0) != 0;
}

}  // namespace platform::win32
