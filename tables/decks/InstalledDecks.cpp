/*
 * Leads from the user's settings to card templates: the deck's name, its drawing, then faces
 * rendered for the table shown. The parsed drawing is kept between calls to learn, while the
 * settings and the faces are worked out afresh. The static methods supply the paths a caller can
 * construct the object with.
 */
#include "tables/decks/InstalledDecks.h"

#include <cstdlib>
#include <utility>

#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/KPatSettings.h"

namespace decks {

InstalledDecks::InstalledDecks(std::string settingsFile, std::vector<std::string> decksRoots)
    : settingsFile_(std::move(settingsFile)), decksRoots_(std::move(decksRoots)) {}

bool InstalledDecks::learn(const platform::PixelView& picture, const kpat::TableLayout& layout,
                           kpat::CardTemplates& templates, std::string& why) {
  // No settings file: the game has never been set up and shows its default deck.
  const std::string name = kpat::readSettingsFile(settingsFile_).deck;
  const std::string file = findDeckSvg(decksRoots_, name, &why);
  if (file.empty()) return false;
  if (file != loadedFile_ || !deck_.loaded()) {
    // Cleared before loading, so that a failed load leaves no path recorded and the next call
    // tries again.
    loadedFile_.clear();
    if (!deck_.load(file, &why)) return false;
    loadedFile_ = file;
  }
  if (learnDeck(deck_, picture, layout, templates)) return true;
  // The deck is loaded by now, which leaves the card size as the reason for failure.
  why = "the cards are too small to read";
  return false;
}

std::vector<std::string> InstalledDecks::userDecksRoots() {
  return deckRoots(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_DIRS"));
}

std::string InstalledDecks::userSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/kpatrc";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/kpatrc";
  return {};
}

}  // namespace decks
