#pragma once
// What the program tells the support library, and the seams its tests use.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "support/ProjectPages.h"

namespace support {

// A snapshot of the program's state for a bug report.
struct Diagnostics {
  std::string text;  // program version, screen state, origin, settings, last screen report
  // Writes the latest game-window picture as PNG; false when there is none.
  std::function<bool(const std::string& pngPath)> savePicture;
};

struct Sources {
  // The state at the moment the report window opens (empty text when unset).
  std::function<Diagnostics()> diagnostics;
  // Opens a web page or a local file; calls `failed` (possibly later) when nothing
  // could open it (default: the desktop's opener, see PageOpener.h).
  std::function<void(const QUrl&, std::function<void()> failed)> openUrl;
  // Asks for the folder the report goes into; empty when the user cancelled
  // (default: a folder dialog).
  std::function<QString()> chooseFolder;
  // Tells the user something on the program's status line: what failed and what
  // to do, or where a report went.
  std::function<void(const QString& text)> notice;
  // The program's main window: the library's windows open above it.
  QPointer<QWidget> owner;
};

// The library's sources, set by the program once at start.
Sources& sources();

// Where HelpFile looks for the instructions page: beside the executable, then in
// the installed documentation folder.
QString instructionsPage();

// Opens the page `url` for the command `what` ("Website", "Pogo", ...). When nothing
// opens it, the address goes to the clipboard and the status line says so.
void openPage(const QUrl& url, const QString& what);

// The web pages of the project.
inline constexpr const char* kWebsite = pages::kWebsite;
inline constexpr const char* kFeatureRequests = pages::kFeatureRequests;

}  // namespace support
