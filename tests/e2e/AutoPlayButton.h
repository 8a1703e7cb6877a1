#pragma once
// The AutoPlay and Play Hint buttons of the assistant's dialog in another process's
// window on the X display: pressing them with synthesised clicks, and telling from
// the dialog's look whether auto-play runs.

#include <QImage>
#include <QString>
#include <string>

namespace e2e {

// True while the live dialog (X window id, decimal) shows `idleLook`, its look
// with auto-play off (see idleAutoPlayLook).
bool autoPlayShowsIdle(const std::string& dialog, const QImage& idleLook);

// Clicks AutoPlay and moves the pointer off it, up to three times, until the
// dialog no longer shows `idleLook` (a click can be lost while a loaded display
// settles); each click is given five seconds. True once it changed.
bool pressAutoPlay(const std::string& dialog, const QImage& idleLook);

// The dialog's look with auto-play off, taken now with the pointer moved away.
// It is the Play Hint button, which is disabled exactly while auto-play runs: the
// AutoPlay button itself also changes when the pointer merely passes over it, so a
// press that never arrived would pass for a started run.
QImage idleAutoPlayLook(const std::string& dialog);

// True once the live dialog shows auto-play off (`idleLook`) and `status` on its
// status line, looking twice a second for up to `seconds`.
bool waitForAutoPlayStop(const std::string& dialog, const QImage& idleLook, const QString& status, int seconds);

// Clicks Play Hint once and moves the pointer off it.
void clickPlayHint(const std::string& dialog);

}  // namespace e2e
