#pragma once
// Which card deck KPatience shows and where the deck's drawing is installed.

#include <string>

namespace decks {

// The deck KPatience uses when its settings name none.
inline constexpr const char* kDefaultDeck = "svg-oxygen-air";

// The deck named by the "Cardname" key in the group [General Settings] of
// KPatience's settings file text (kpatrc),
// or the default deck when the key is missing or its value is not a plain folder name.
std::string deckNameFromSettings(const std::string& kpatrcText);

// The SVG file of the deck folder `name` below `decksRoot` (for example
// /usr/share/carddecks), as its index.desktop names it; empty with a reason in `why`
// when the folder, its index or the file named there (key SVG in the group
// [KDE Backdeck]) is missing or unsafe.
std::string deckSvgPath(const std::string& decksRoot, const std::string& name, std::string* why = nullptr);

}  // namespace decks
