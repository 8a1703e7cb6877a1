#pragma once
// The deck the user chose in KPatience, learnt from the files the game installed:
// the settings file names the deck, the deck folder names its drawing, and the
// drawing is rendered at the card size on screen.

#include <string>

#include "tables/decks/SvgDeck.h"
#include "tables/kpat/CardTemplates.h"

namespace decks {

class InstalledDecks {
 public:
  // `settingsFile`: KPatience's kpatrc; `decksRoot`: the folder of installed decks.
  InstalledDecks(std::string settingsFile, std::string decksRoot);

  // Learns the chosen deck (read anew from the settings each time, so that a deck the
  // user has just chosen is found) at the card width; false with why.
  bool learn(int cardWidth, kpat::CardTemplates& templates, std::string& why);

  // KPatience's settings file in the user's configuration folder
  // ($XDG_CONFIG_HOME, else ~/.config); "" when neither is known.
  static std::string userSettingsFile();
  // Where Debian installs the card decks.
  static constexpr const char* kDecksRoot = "/usr/share/carddecks";

 private:
  std::string settingsFile_;
  std::string decksRoot_;
  std::string loadedFile_;  // the drawing `deck_` holds
  SvgDeck deck_;
};

}  // namespace decks
