#include "settings/Settings.h"

namespace settings {
namespace {

bool hasDriveLetter(std::string_view file) {
  if (file.size() < 2 || file[1] != ':') return false;
  const char c = file[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Backslashes become slashes and runs of slashes become one.
std::string withPlainSeparators(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string ResolveSoundPath(std::string_view folder, std::string_view file) {
  if ((!file.empty() && file.front() == '/') || hasDriveLetter(file)) return std::string(file);
  // The folder always ends with exactly one separator, so an empty folder means the root.
  return withPlainSeparators(std::string(folder) + "/" + std::string(file));
}

std::string StartSoundPath(const SettingsRecord& record, std::string_view folder) {
  if (!record.PlaySoundOnStart || record.SoundFile.empty()) return {};
  return ResolveSoundPath(folder, record.SoundFile);
}

}  // namespace settings
