/*
 * Translates between screens and their command-line names, scanning one table for both directions
 * so that they cannot disagree.
 */
#include "sim/game/Screens.h"

#include <array>
#include <utility>

namespace sim {

namespace {
constexpr std::array<std::pair<Screen, const char*>, 7> kNames = {{
    {Screen::Welcome, "welcome"},
    {Screen::Ready, "ready"},
    {Screen::Table, "table"},
    {Screen::Won, "won"},
    {Screen::Score, "score"},
    {Screen::Interstitial, "interstitial"},
    {Screen::Lobby, "lobby"},
}};
}  // namespace

std::optional<Screen> screenFromName(const std::string& name) {
  // The match is exact and case-sensitive: "Table" finds nothing.
  for (const auto& [s, n] : kNames)
    if (name == n) return s;
  return std::nullopt;
}

const char* screenName(Screen s) {
  for (const auto& [screen, n] : kNames)
    if (screen == s) return n;
  return "?";
}

}  // namespace sim
