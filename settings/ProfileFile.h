#pragma once
// Reading a settings file whole, and replacing it atomically.

#include <string>
#include <string_view>

#include "platform/Files.h"

namespace settings::profile {

// Files larger than this are not read (they read as unreadable and are never rewritten).
inline constexpr std::size_t kMaxFileSize = 64u << 20;

using ReadStatus = platform::files::ReadStatus;  // Unreadable: it must not be replaced
using FileText = platform::files::ReadResult;

// Reads the whole file. Never blocks on special files and never throws on odd content.
FileText readFileText(const std::string& path);

// Replaces the file's content with `text` atomically (platform::files::replaceWholeFile:
// a symbolic link is followed, the file keeps its permissions). Returns false, leaving
// the old file untouched, when the file exists but is not a writable regular file, or
// when any step fails.
bool replaceFileText(const std::string& path, std::string_view text);

}  // namespace settings::profile
