/*
 * Passes settings file reads and replacements to platform::files, giving reads the size limit
 * kMaxFileSize.
 */
#include "settings/ProfileFile.h"

namespace settings::profile {

FileText readFileText(const std::string& path) {
  return platform::files::readWholeFile(path, kMaxFileSize);
}

bool replaceFileText(const std::string& path, std::string_view text) {
  return platform::files::replaceWholeFile(path, text);
}

}  // namespace settings::profile
