/*
 * Turns AisleRiot's key file into a Settings value, keeping "no games counted yet" (0) apart from
 * "not known" (empty). The path from userKeyFile can go to readSettingsFile, which loads the text
 * and has readSettings interpret it. No state is kept, so each call reads afresh.
 */
#include "tables/aisleriot/Settings.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

namespace aisleriot {

namespace {

// The decimal counts of a list written "a;b;c;", or nothing when any field is
// something else.
std::optional<std::vector<int>> countList(const std::string& value) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    int n = 0;
    const char* first = value.data() + start;
    const char* last = value.data() + end;
    const auto [stop, error] = std::from_chars(first, last, n);
    // An empty field is ruled out before *first is read. from_chars accepts a minus sign, hence
    // the test for it, and stops early on a field such as "12x".
    if (first == last || *first == '-' || error != std::errc() || stop != last) return std::nullopt;
    out.push_back(n);
    start = end + 1;
  }
  return out;
}

}  // namespace

Settings readSettings(const std::string& keyFileText) {
  Settings s;
  const auto click = settings::profile::findValue(keyFileText, "Aisleriot Config", "ClickToMove");
  s.clickToMove = click && *click == "true";
  const auto statistic = settings::profile::findValue(keyFileText, "freecell.scm", "Statistic");
  if (!statistic) {
    s.played = s.won = 0;
    return s;
  }
  const std::optional<std::vector<int>> counts = countList(*statistic);
  // "3;10;95;400;" gives 3 won of 10 played; "5;3;" or a single field leaves both counts empty.
  if (counts && counts->size() >= 2 && (*counts)[0] <= (*counts)[1]) {
    s.won = (*counts)[0];
    s.played = (*counts)[1];
  }
  return s;
}

std::string userKeyFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder;
  // A relative XDG_CONFIG_HOME is passed over as if unset, and HOME is tried next.
  if (config != nullptr && config[0] == '/')
    folder = config;
  else if (home != nullptr && home[0] == '/')
    folder = std::string(home) + "/.config";
  else
    return {};
  return folder + "/gnome-games/aisleriot";
}

Settings readSettingsFile(const std::string& path) {
  const settings::profile::FileText file = settings::profile::readFileText(path);
  // Empty text holds no Statistic, so the counts become 0 here.
  if (file.status == settings::profile::ReadStatus::Missing) return readSettings("");
  if (file.status != settings::profile::ReadStatus::Ok) return Settings{};
  return readSettings(file.text);
}

}  // namespace aisleriot
