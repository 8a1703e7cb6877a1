#pragma once
// The deck the user chose in KPatience, learnt from the files the game installed:
// the settings file names the deck, the deck folder names its drawing, and the
// drawing is rendered at the card size on screen.

#include <string>
#include <vector>

#include "tables/decks/SvgDeck.h"
#include "platform/PixelView.h"
#include "tables/kpat/CardTemplates.h"
#include "tables/kpat/TableLayout.h"

namespace decks {

class InstalledDecks {
 public:
  // `settingsFile`: KPatience's kpatrc; `decksRoots`: the folders that may hold the
  // deck, searched in order (see deckRoots).
  InstalledDecks(std::string settingsFile, std::vector<std::string> decksRoots);

  // Learns the chosen deck (read anew from the settings each time, so that a deck the
  // user has just chosen is found) at the card size the picture shows; false with why.
  bool learn(const platform::PixelView& picture, const kpat::TableLayout& layout, kpat::CardTemplates& templates,
             std::string& why);

  // KPatience's settings file in the user's configuration folder
  // ($XDG_CONFIG_HOME, else ~/.config); "" when neither is known.
  static std::string userSettingsFile();
  // The folders of card decks for this user, from the environment (deckRoots).
  static std::vector<std::string> userDecksRoots();

 private:
  std::string settingsFile_;
  std::vector<std::string> decksRoots_;
  std::string loadedFile_;  // the drawing `deck_` holds
  SvgDeck deck_;
};

}  // namespace decks
