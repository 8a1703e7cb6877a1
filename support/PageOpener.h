#pragma once
// Hands a web page or a local page to the desktop's opener (xdg-open) and finds out
// whether it failed, without waiting for it.

#include <QUrl>
#include <functional>

namespace support {

// Starts the desktop's opener on `url` and returns at once. `failed` runs later, on
// the user-interface thread, when nothing could open the page: no opener, or the
// opener and every browser it tried gave up. An opener still waiting for the
// browser it started counts as a success.
void openWithDesktop(const QUrl& url, std::function<void()> failed);

}  // namespace support
