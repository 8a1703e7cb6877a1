#include "tables/decks/DeckFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace decks {

namespace {

// A single path component of letters, digits, '-', '_' and '.', never "." or "..".
bool plainName(const std::string& s) {
  if (s.empty() || s == "." || s == ".." || s.size() > 200) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The value of the first "key=value" line with this key in the group "[group]".
std::string valueOf(const std::string& text, const std::string& group, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    const std::string t = trimmed(line);
    if (!t.empty() && t.front() == '[') {
      inGroup = t == "[" + group + "]";
      continue;
    }
    const auto eq = t.find('=');
    if (inGroup && eq != std::string::npos && trimmed(t.substr(0, eq)) == key) return trimmed(t.substr(eq + 1));
  }
  return {};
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
  if (!index) return failWith(why, "the deck " + name + " has no index.desktop");
  std::stringstream text;
  text << index.rdbuf();
  const std::string file = valueOf(text.str(), "KDE Backdeck", "SVG");
  if (!plainName(file)) return failWith(why, "the deck " + name + " names no SVG file");
  const std::filesystem::path svg = folder / file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(svg, ec)) return failWith(why, "the deck file " + svg.string() + " is missing");
  return svg.string();
}

}  // namespace decks
