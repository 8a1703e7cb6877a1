/*
 * Turns the theme named in the key file into card templates: theme name, then deck file, then 52
 * rendered faces. The parsed deck is kept between calls, but the faces are rendered again for each
 * drawing.
 */
#include "tables/decks/ThemeFaces.h"

#include "settings/ProfileFile.h"
#include "tables/aisleriot/Theme.h"

namespace decks {

ThemeFaces::ThemeFaces(std::string keyFile, const char* dataDirs)
    : keyFile_(std::move(keyFile)), dataDirs_(dataDirs ? dataDirs : ""), hasDataDirs_(dataDirs != nullptr) {}

bool ThemeFaces::draw(int width, int height, kpat::CardTemplates& faces, std::string& why) {
  const settings::profile::FileText text = settings::profile::readFileText(keyFile_);
  const std::string name = aisleriot::themeName(text.status == settings::profile::ReadStatus::Ok ? text.text : "", &why);
  if (name.empty()) return false;
  const std::string file = aisleriot::findThemeFile(hasDataDirs_ ? dataDirs_.c_str() : nullptr, name, &why);
  if (file.empty()) return false;
  if (file != loadedFile_ || !deck_.loaded()) {
    // Forgotten before loading, so that after a failed load the next call tries again even for the
    // same file.
    loadedFile_.clear();
    if (!deck_.load(file, &why, SvgDeck::Names::SuitFirst)) return false;
    loadedFile_ = file;
  }
  if (!faces.set(deck_.renderFaces(width, height))) {
    why = "the cards are too small to read";
    return false;
  }
  return true;
}

}  // namespace decks
