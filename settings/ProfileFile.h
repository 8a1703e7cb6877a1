#pragma once
// Reading a settings file whole, and replacing it atomically.

#include <string>
#include <string_view>

namespace settings::profile {

// Files larger than this are not read (they read as unreadable and are never rewritten).
inline constexpr std::size_t kMaxFileSize = 64u << 20;

enum class ReadStatus {
  Ok,          // text holds the file's bytes
  Missing,     // no file at the path
  Unreadable,  // something is there but cannot be read as a file (a folder, no access,
               // too large, a read error); it must not be replaced
};

struct FileText {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
};

// Reads the whole file. Never blocks on special files and never throws on odd content.
FileText readFileText(const std::string& path);

// Replaces the file's content with `text` so that the file is either entirely old or
// entirely new, whatever happens during the write: the text goes to a temporary file in
// the same folder, is flushed to disk, and is then renamed over the file. A symbolic
// link is followed, so the file it points to is replaced. An existing file keeps its
// permission bits. Returns false, leaving the old file untouched, when the file exists
// but is not a writable regular file, or when any step fails.
bool replaceFileText(const std::string& path, std::string_view text);

}  // namespace settings::profile
