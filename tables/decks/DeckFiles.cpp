/*
 * Finds a deck's drawing by way of two settings texts: the game's own gives the deck's name, and
 * the index.desktop in the folder of that name gives the SVG file. deckRoots builds the ordered
 * list of places, findDeckSvg picks the first that has the folder, and deckSvgPath follows the
 * index there. Names read from either text pass plainName before they become part of a path.
 */
#include "tables/decks/DeckFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/ProfileText.h"

namespace decks {

namespace {

// A single path component of letters, digits, '-', '_' and '.', never "." or "..".
bool plainName(const std::string& s) {
  if (s.empty() || s == "." || s == ".." || s.size() > 200) return false;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char can
  // hold.
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

// The value of `key` in the group "[group]" of a settings text, empty when absent.
std::string valueOf(const std::string& text, const std::string& group, const std::string& key) {
  return settings::profile::findValue(text, group, key).value_or(std::string());
}

std::string failWith(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return {};
}

}  // namespace

std::string deckNameFromSettings(const std::string& kpatrcText) {
  const std::string name = valueOf(kpatrcText, "General Settings", "Cardname");
  return plainName(name) ? name : kDefaultDeck;
}

std::string deckSvgPath(const std::string& decksRoot, const std::string& name, std::string* why) {
  if (!plainName(name)) return failWith(why, "the deck name is not a folder name");
  const std::filesystem::path folder = std::filesystem::path(decksRoot) / name;
  std::ifstream index(folder / "index.desktop");
  // A missing deck folder ends here too, since the index in it cannot be opened.
  if (!index) return failWith(why, "the deck " + name + " has no index.desktop");
  std::stringstream text;
  text << index.rdbuf();
  const std::string file = valueOf(text.str(), "KDE Backdeck", "SVG");
  // An absent SVG key arrives as an empty string, which plainName refuses as well.
  if (!plainName(file)) return failWith(why, "the deck " + name + " names no SVG file");
  const std::filesystem::path svg = folder / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(svg, ec)) return failWith(why, "the deck file " + svg.string() + " is missing");
  return svg.string();
}

std::vector<std::string> deckRoots(const char* dataHome, const char* home, const char* dataDirs) {
  std::vector<std::string> roots;
  auto add = [&](const std::string& folder) {
    if (!folder.empty() && folder[0] == '/') roots.push_back(folder + "/carddecks");
  };
  // A relative data home counts as unset, so "data" with the home "/home/u" gives
  // /home/u/.local/share/carddecks.
  if (dataHome != nullptr && dataHome[0] == '/')
    add(dataHome);
  else if (home != nullptr && home[0] == '/')
    add(std::string(home) + "/.local/share");
  const std::string dirs = dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : "/usr/local/share:/usr/share";
  std::stringstream list(dirs);
  for (std::string folder; std::getline(list, folder, ':');) add(folder);
  return roots;
}

std::string findDeckSvg(const std::vector<std::string>& roots, const std::string& name, std::string* why) {
  if (!plainName(name)) return failWith(why, "the deck name is not a folder name");
  for (const std::string& root : roots) {
    std::error_code ec;
    // The first folder found decides: if its index or drawing is missing, the search fails without
    // trying later roots.
    if (std::filesystem::is_directory(std::filesystem::path(root) / name, ec)) return deckSvgPath(root, name, why);
  }
  return failWith(why, "the deck " + name + " is not installed");
}

}  // namespace decks
