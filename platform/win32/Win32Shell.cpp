/*
 * Wraps single Windows calls for sound, the shell and the file dialog, converting UTF-8 paths to
 * wide strings and back and turning failure into false or an empty string.
 */
#include "platform/win32/Win32Shell.h"

#include <windows.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>

#include "platform/win32/WideText.h"

namespace platform {

bool playWaveFile(const std::string& path) {
  if (path.empty()) return false;
  // SND_NODEFAULT: a file that cannot be played plays nothing, not the system's sound.
  return PlaySoundW(win32::toWide(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

bool openWithShell(const std::string& address) {
  const auto result = reinterpret_cast<std::intptr_t>(
      ShellExecuteW(nullptr, L"open", win32::toWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW answers a number, not a real handle: values up to 32 are errors.
  return result > 32;
}

std::string askForWaveFile(WindowId owner) {
  // Serves both ways: the dialog shows this text as the first file name and writes the chosen path
  // over it.
  wchar_t file[MAX_PATH * 4] = L"*.wav";
  OPENFILENAMEW o{};
  o.lStructSize = sizeof(o);
  o.hwndOwner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
  o.lpstrFile = file;
  o.nMaxFile = sizeof(file) / sizeof(file[0]);
  o.lpstrDefExt = L"wav";
  o.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_FILEMUSTEXIST;
  if (!GetOpenFileNameW(&o)) return {};
  return win32::toUtf8(file);
}

std::uint32_t ownProcessId() { return GetCurrentProcessId(); }

}  // namespace platform
