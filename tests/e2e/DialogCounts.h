#pragma once
// Reads the Games and Won lines of the assistant's dialog from another process's
// window on the X display: the dialog's status slots are drawn text, so each
// candidate line ("Games: 0", "Games: 1", ...) is drawn by the same skinned dialog
// class in this process and compared with the live window's pixels.

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "ui/SkinLayout.h"

namespace e2e {

struct DialogCounts {
  int games = 0;
  int won = 0;
};

// The live client area of X window `windowId` (decimal, as xdotool prints it).
QImage captureWindow(const std::string& windowId);

// Where a point of the expanded skin lies in the window, whose menu bar (if any)
// pushes the skin down.
inline int skinTopIn(const QImage& dialog) { return dialog.height() - ui::layout::kSkinHeight; }
// Columns of plain wood left of the skin: the dialog is widened evenly on both
// sides so that the title bar shows its whole caption.
inline int skinLeftIn(const QImage& dialog) { return (dialog.width() - ui::layout::kSkinWidth) / 2; }

// The counts that `dialog` (a capture of the main dialog) shows, trying counts up to
// `maxCount`; nothing when a line matches no candidate.
std::optional<DialogCounts> readDialogCounts(const QImage& dialog, int maxCount);

// The counts the live dialog (X window id) shows once it shows at least `games`
// games, looking every second for up to `seconds` while `keepWaiting()` holds
// (the programs are still running); nothing otherwise.
std::optional<DialogCounts> waitForDialogGames(const std::string& dialog, int games, int seconds,
                                               const std::function<bool()>& keepWaiting);

// True when the status line of `dialog` (a capture of the main dialog) shows `text`.
bool statusLineShows(const QImage& dialog, const QString& text);

}  // namespace e2e
