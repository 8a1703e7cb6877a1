/*
 * Turns the text of the game's key file into the path of an installed drawing, in two steps.
 * themeName settles a plain file name, and findThemeFile tries that name in one data folder after
 * another. Both return an empty string on failure and write the reason to `why` unless it is null,
 * so a caller tests the name before searching with it.
 */
#include "tables/aisleriot/Theme.h"

#include <filesystem>
#include <sstream>

#include "settings/ProfileText.h"

namespace aisleriot {

namespace {

std::string failWith(std::string* why, const std::string& text) {
  if (why) *why = text;
  return {};
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string themeName(const std::string& keyFileText, std::string* why) {
  const std::optional<std::string> value = settings::profile::findValue(keyFileText, "Aisleriot Config", "Theme");
  if (!value || value->empty()) return kDefaultTheme;
  std::string name = *value;
  // The game's own themes may be written with their kind in front.
  if (name.rfind("svg:", 0) == 0) name = name.substr(4);
  // The name is later joined to a folder, so separators and dot names that could lead out of it
  // are refused: "svg:../a.svg" loses its prefix and fails here despite its ending.
  const bool plain = name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
  if (!plain || !(endsWith(name, ".svgz") || endsWith(name, ".svg")))
    return failWith(why, "AisleRiot shows the card theme \"" + *value +
                             "\"; only its own SVG themes are read: choose one in its View menu");
  return name;
}

std::string findThemeFile(const char* dataDirs, const std::string& name, std::string* why) {
  const std::string dirs = dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : "/usr/local/share:/usr/share";
  std::stringstream list(dirs);
  for (std::string folder; std::getline(list, folder, ':');) {
    if (folder.empty() || folder[0] != '/') continue;
    const std::filesystem::path file = std::filesystem::path(folder) / "aisleriot" / "cards" / name;
    // With `ec`, a folder that cannot be examined counts as lacking the file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return failWith(why, "the card theme " + name + " of AisleRiot is not installed");
}

}  // namespace aisleriot
