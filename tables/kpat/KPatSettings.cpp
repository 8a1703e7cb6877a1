#include "tables/kpat/KPatSettings.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/ProfileText.h"
#include "tables/decks/DeckFiles.h"

namespace kpat {

namespace {

// A settings file of KPatience holds a few dozen lines; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// A count of KPatience's statistics: 0 when the key is absent, empty unless the value
// is only decimal digits within int.
std::optional<int> count(const std::string& text, const std::string& key) {
  const std::optional<std::string> value = settings::profile::findValue(text, "Scores", key);
  if (!value) return 0;
  int n = 0;
  const char* end = value->data() + value->size();
  const auto [stop, error] = std::from_chars(value->data(), end, n);
  if (value->empty() || (*value)[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
  return n;
}

}  // namespace

GameCounts gameCounts(const std::string& kpatrcText, int statisticsId) {
  const std::string id = std::to_string(statisticsId);
  return {count(kpatrcText, "total" + id), count(kpatrcText, "won" + id)};
}

Settings readSettings(const std::string& kpatrcText) {
  return {decks::deckNameFromSettings(kpatrcText), gameCounts(kpatrcText)};
}

Settings readSettingsFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return readSettings("");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || size > kLargestFile || !in) return {decks::kDefaultDeck, {}};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {decks::kDefaultDeck, {}};
  return readSettings(text);
}

}  // namespace kpat
