#pragma once
// Whole-file reading and crash-safe replacement on the operating system's own file
// calls (POSIX, or Win32 with UTF-16 paths). Paths are UTF-8.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform::files {

enum class ReadStatus {
  Ok,          // text holds the file's bytes
  Missing,     // no file at the path
  Unreadable,  // something is there but cannot be read as a file (a folder, a device,
               // no access, too large, a read error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
};

// Reads the whole regular file at `path` if it holds at most `maxSize` bytes. Never
// blocks on special files.
ReadResult readWholeFile(const std::string& path, std::size_t maxSize);

// Replaces the file's content with `text` so that the file is either entirely old or
// entirely new, whatever happens during the write: the text goes to a temporary file in
// the same folder, is flushed to disk, and is then renamed over the file. A symbolic
// link is followed, so the file it points to is replaced and the link stays. An
// existing file keeps its permission bits (POSIX) or attributes (Windows). Returns
// false, leaving the old file untouched and no temporary file behind, when the file
// exists but is not a writable regular file, or when any step fails.
bool replaceWholeFile(const std::string& path, std::string_view text);

// Creates the file `path` holding `text`. Returns false when anything is at the path
// already (it is left as it was) or when the file cannot be written (a partly
// written file is removed).
bool createNewFile(const std::string& path, std::string_view text);

// Removes the file at `path`; false when it cannot.
bool removeFile(const std::string& path);

// True when anything (a file, a folder, a link) is at `path`.
bool pathExists(const std::string& path);

// std::fopen for a UTF-8 path (Windows' fopen would take it in the ANSI code page).
// Null on failure, as std::fopen.
std::FILE* openFile(const std::string& path, const char* mode);

// True when `path` is an existing folder that this process may create files in.
bool isWritableFolder(const std::string& path);

// The folder of the running program's executable (UTF-8, no trailing separator);
// empty when the system does not tell.
std::string executableFolder();

}  // namespace platform::files
