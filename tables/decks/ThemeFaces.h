#pragma once
// AisleRiot's card faces drawn from the theme the game shows, at the size a table
// shows them: the game's key file names the theme, the data folders hold its file.

#include <string>

#include "tables/decks/SvgDeck.h"
#include "tables/kpat/CardTemplates.h"

namespace decks {

class ThemeFaces {
 public:
  // `keyFile`: AisleRiot's key file; `dataDirs`: as in $XDG_DATA_DIRS (null for the
  // usual folders).
  ThemeFaces(std::string keyFile, const char* dataDirs);

  // Draws the faces at width x height into `faces` (the theme read anew from the key
  // file each time, the drawing kept while it stays the same); false with why.
  bool draw(int width, int height, kpat::CardTemplates& faces, std::string& why);

 private:
  std::string keyFile_;
  std::string dataDirs_;
  bool hasDataDirs_ = false;
  std::string loadedFile_;
  SvgDeck deck_;
};

}  // namespace decks
