#pragma once
// An orderly end on SIGTERM and SIGINT for the project's Qt programs: the signal
// makes every running event loop return, as a normal close does, so that the
// program's own clean-up and exit-time checks run and it ends with status 0.

namespace platform {

// Installs the handlers. Call once, after the QCoreApplication exists; false when
// the handlers could not be set up (the signals then end the program as by default).
bool quitEventLoopsOnTermination();

}  // namespace platform
