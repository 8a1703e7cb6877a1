#pragma once
// The AutoPlay button of the assistant's dialog in another process's window on the
// X display: where it lies, and pressing it with synthesised clicks.

#include <QImage>
#include <QRect>
#include <string>

namespace e2e {

// The button's rectangle in a capture of the dialog's client area.
QRect autoPlayButtonIn(const QImage& dialog);

// True while the button in the live dialog (X window id, decimal) shows `idleLook`,
// its look with auto-play off and the pointer away from it.
bool autoPlayShowsIdle(const std::string& dialog, const QImage& idleLook);

// Clicks AutoPlay and moves the pointer off it, up to three times, until the
// button no longer shows `idleLook` (a click can be lost while a loaded display
// settles); each click is given five seconds. True once it changed.
bool pressAutoPlay(const std::string& dialog, const QImage& idleLook);

// The button's look in the live dialog now, with the pointer moved away first.
QImage idleAutoPlayLook(const std::string& dialog);

}  // namespace e2e
