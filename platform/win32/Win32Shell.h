#pragma once
// The shell and the sound of Windows for the program's dialogs: wave files played
// without waiting, pages opened in the default browser, and the open-file dialog for
// a wave file.

#include <string>

#include "platform/Desktop.h"

namespace platform {

// Starts playing the wave file at `path` (UTF-8) and returns at once; false when the
// file cannot be played (missing, not a wave file, no sound device).
bool playWaveFile(const std::string& path);

// Asks the shell to "open" `address` (a web page), shown normally; false on failure.
bool openWithShell(const std::string& address);

// The open-file dialog for a wave file (default extension "wav", file name "*.wav");
// the full path chosen, or empty when the user cancelled.
std::string askForWaveFile(WindowId owner);

// The id of this program's process.
std::uint32_t ownProcessId();

}  // namespace platform
