/*
 * Answers reads and writes of single values by joining the file access of ProfileFile with the
 * text handling of ProfileText. Nothing is cached, so each call works on the file's present
 * content. Reads turn every failure into the caller's default, while a write stops at an
 * unreadable file.
 */
#include "settings/Config.h"

#include <optional>
#include <utility>

#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

namespace settings {
namespace {

// The longest text a string read returns (a buffer of 32767 with its terminator).
constexpr std::size_t kMaxStringLength = 32766;

// An absent key gives nullopt, a key with no text gives an empty string; GetString relies on the
// difference.
std::optional<std::string> readValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
  const profile::FileText file = profile::readFileText(path);
  if (file.status != profile::ReadStatus::Ok) return std::nullopt;
  return profile::findValue(file.text, section, key);
}

std::string asReturnedString(std::string_view s) {
  s = s.substr(0, s.find('\0'));
  return std::string(s.substr(0, kMaxStringLength));
}

}  // namespace

CConfig::CConfig(std::string filePath) : m_filePath(std::move(filePath)) {}

CConfig::~CConfig() = default;

int CConfig::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> value = readValue(m_filePath, section, key);
  if (!value || value->empty()) return defaultValue;
  // "12abc" gives 12, "abc" gives 0, and 3000000000 is held at 2147483647.
  return profile::leadingInt(*value);
}

std::string CConfig::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
  const std::optional<std::string> value = readValue(m_filePath, section, key);
  return asReturnedString(value ? std::string_view(*value) : defaultValue);
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool CConfig::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  if (!profile::isStorable(section, key, value)) return false;
  const profile::FileText file = profile::readFileText(m_filePath);
  // Stops here because replacing a file that could not be read would lose its other lines. A
  // missing file goes on with empty text and is created.
  if (file.status == profile::ReadStatus::Unreadable) return false;
  const std::string updated = profile::withValue(file.text, section, key, value);
  if (updated.size() > profile::kMaxFileSize) return false;  // would no longer be read
  // An unchanged value counts as written without touching the file.
  if (file.status == profile::ReadStatus::Ok && updated == file.text) return true;
  return profile::replaceFileText(m_filePath, updated);
}

}  // namespace settings
