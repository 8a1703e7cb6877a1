#pragma once
// Which addresses from the settings file the program hands to a browser.

#include <QString>
#include <QUrl>

namespace support {

// The page that `text` names when it is a complete http or https address with a
// host; an empty (invalid) URL for anything else: other schemes, local files,
// relative or malformed addresses.
QUrl webAddress(const QString& text);

}  // namespace support
