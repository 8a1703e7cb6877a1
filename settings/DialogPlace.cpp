/*
 * Converts the dialog's corner to a single "x,y" text and back. Both numbers share one key, so one
 * file replacement saves them together. Loading is all or nothing: if either half fails, no place
 * is returned.
 */
#include "settings/DialogPlace.h"

#include <charconv>
#include <string>
#include <string_view>

#include "settings/Config.h"

namespace settings {

namespace {

constexpr std::string_view kWindow = "WINDOW";
constexpr std::string_view kPosition = "Position:";
// Far beyond any screen, yet safe to add a dialog's size to.
constexpr int kLimit = 1000000;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole of `text` as one integer within the limit.
std::optional<int> wholeNumber(std::string_view text) {
  text = trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must reach the end of the text, so "12a" is refused although it starts with a
  // number. from_chars also refuses a leading plus sign and reports overflow as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < -kLimit || value > kLimit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DialogPlace> LoadDialogPlace(const CConfig& config) {
  const std::string value = config.GetString(kWindow, kPosition, "");
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string_view text(value);
  const auto x = wholeNumber(text.substr(0, comma));
  // Takes everything after the first comma, so "1,2,3" fails on "2,3".
  const auto y = wholeNumber(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return DialogPlace{*x, *y};
}

bool SaveDialogPlace(CConfig& config, DialogPlace place) {
  return config.WriteString(kWindow, kPosition, std::to_string(place.x) + "," + std::to_string(place.y));
}

}  // namespace settings
