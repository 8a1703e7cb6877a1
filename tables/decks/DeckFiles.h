#pragma once
// Which card deck KPatience shows and where the deck's drawing is installed.

#include <string>
#include <vector>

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

// The folders that may hold card decks, in the order the game looks in them: the
// user's own data folder first (decks downloaded from within the game go there:
// $XDG_DATA_HOME, else ~/.local/share), then each of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share), each with "/carddecks" added. Relative entries
// are left out. The arguments are the environment's values, null when unset.
std::vector<std::string> deckRoots(const char* dataHome, const char* home, const char* dataDirs);

// deckSvgPath in the first of `roots` that has a folder `name`; when none has it,
// empty with a reason.
std::string findDeckSvg(const std::vector<std::string>& roots, const std::string& name, std::string* why = nullptr);

}  // namespace decks
