/*
 * Reads, creates and replaces whole files through Win32 handles, turning each UTF-8 path to UTF-16
 * first and failing when that yields an empty string. Replacing resolves links, writes a temporary
 * file beside the target, flushes and closes it, then moves it over the target, deleting it if a
 * step fails. The writability test of a folder uses the same temporary-file helper. Handles close
 * themselves on early returns, but the writers close explicitly because the result matters and the
 * move needs the file released.
 */
#include "platform/Files.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

#include "platform/win32/WideText.h"

namespace platform::files {
namespace {

// Closes a handle when leaving scope.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE while other Win32 calls use null, so both
  // count as no handle.
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  // Forgets the handle before closing it, so the destructor does not close it a second time.
  bool close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

// The UTF-16 form of a UTF-8 path; empty when the path is empty or not valid UTF-8.
std::wstring widePath(const std::string& path) {
  if (path.empty() || path.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int size = static_cast<int>(path.size());
  // With no output buffer the call only measures: it returns the number of UTF-16 units, or 0 for
  // invalid UTF-8.
  const int wide =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, out.data(),
                            wide) != wide)
    return {};
  // A NUL inside the path would silently cut it short.
  if (out.find(L'\0') != std::wstring::npos) return {};
  return out;
}

bool writeAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    // WriteFile takes a 32-bit length, so long text goes in pieces of at most 1 GiB: 2.5 GiB is
    // passed as 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

// The file a symbolic link or junction finally names; the path itself otherwise.
// Empty when a link cannot be resolved.
std::wstring finalTarget(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the link. Access 0 is enough to ask for a
  // name, and FILE_FLAG_BACKUP_SEMANTICS is what allows a folder to be opened.
  const Handle file(::CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return {};
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), buffer.data(),
                                                static_cast<DWORD>(buffer.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    // On success n leaves out the terminating null and is below the buffer size; otherwise n is
    // the size needed and the loop asks again.
    if (n < buffer.size()) return std::wstring(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

// Creates a new, empty file beside `target` for writing, and sets `temp` to its name.
HANDLE createTempBeside(const std::wstring& target, DWORD attributes, std::wstring& temp) {
  // Shared by all threads, so two calls in the same millisecond still get different names.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(counter++);
    const HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      attributes, nullptr);
    // Only a name already taken is worth another try; other errors, such as a missing folder or
    // denied access, are returned at once as an invalid handle.
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Attributes that a replaced file keeps; read-only files are never replaced.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

ReadResult readWholeFile(const std::string& path, std::size_t maxSize) {
  ReadResult result;
  const std::wstring wide = widePath(path);
  if (wide.empty()) {
    // As on POSIX systems, an empty path names no file.
    result.status = path.empty() ? ReadStatus::Missing : ReadStatus::Unreadable;
    return result;
  }
  // Sharing all three kinds of access keeps this read from blocking others that write, rename or
  // delete the file meanwhile.
  const Handle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    result.status = (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                        ? ReadStatus::Missing
                        : ReadStatus::Unreadable;
    return result;
  }
  result.status = ReadStatus::Unreadable;
  // Devices, consoles and pipes are not files: reading them could block.
  LARGE_INTEGER size{};
  if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) > maxSize) {
    return result;
  }
  std::string text;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr))
      return result;
    if (n == 0) break;
    text.append(buffer.data(), n);
    if (text.size() > maxSize) return result;  // grew while being read
  }
  result.status = ReadStatus::Ok;
  result.text = std::move(text);
  return result;
}

bool replaceWholeFile(const std::string& path, std::string_view text) {
  const std::wstring wide = widePath(path);
  if (wide.empty()) return false;
  const std::wstring target = finalTarget(wide);
  if (target.empty()) return false;

  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD existing = ::GetFileAttributesW(target.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES) {
    if (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE))
      return false;
    // Other attributes are dropped: archive plus compressed keeps only archive, and a file with
    // none of the kept ones gets FILE_ATTRIBUTE_NORMAL.
    if (existing & kKeptAttributes) attributes = existing & kKeptAttributes;
  } else {
    const DWORD error = ::GetLastError();
    // A missing file is fine, as the move then creates it; a missing folder gives
    // ERROR_PATH_NOT_FOUND and fails here.
    if (error != ERROR_FILE_NOT_FOUND) return false;
  }

  std::wstring temp;
  Handle file(createTempBeside(target, attributes, temp));
  if (!file.valid()) return false;
  const bool written = writeAll(file.get(), text) && ::FlushFileBuffers(file.get());
  // The temporary file was opened without sharing, so it has to be closed before it can be moved
  // or deleted; close stands first in the condition and runs even after a failed write.
  if (!file.close() || !written ||
      !::MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool createNewFile(const std::string& path, std::string_view text) {
  const std::wstring wide = widePath(path);
  if (wide.empty()) return false;
  // CREATE_NEW fails if the name exists, making the check and the creation one step, so nothing
  // already there is overwritten or later deleted.
  Handle file(::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  const bool written = writeAll(file.get(), text) && ::FlushFileBuffers(file.get());
  if (file.close() && written) return true;
  ::DeleteFileW(wide.c_str());
  return false;
}

bool removeFile(const std::string& path) {
  const std::wstring wide = widePath(path);
  return !wide.empty() && ::DeleteFileW(wide.c_str()) != 0;
}

bool pathExists(const std::string& path) {
  const std::wstring wide = widePath(path);
  // A link's own attributes are read, so one whose target is gone still counts.
  return !wide.empty() && ::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  const std::wstring wide = widePath(path);
  if (wide.empty()) return nullptr;
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));  // ASCII
  return ::_wfopen(wide.c_str(), wideMode.c_str());
}

bool isWritableFolder(const std::string& path) {
  const std::wstring wide = widePath(path);
  if (wide.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  // Folder permissions on Windows are access lists that no attribute shows: creating
  // a file there is the one dependable test.
  std::wstring probe;
  Handle file(createTempBeside(wide + L"\\mivex-write-test", FILE_ATTRIBUTE_TEMPORARY, probe));
  if (!file.valid()) return false;
  // Opened without sharing, the probe cannot be deleted while its handle is open.
  file.close();
  ::DeleteFileW(probe.c_str());
  return true;
}

std::string executableFolder() {
  // The path may be longer than MAX_PATH: the buffer grows until it holds it.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    // A return equal to the buffer size means the path was cut short; a smaller one is the length
    // without the null.
    if (length < size) {
      path.resize(length);
      break;
    }
    // Doubling from 260 reaches 33280 on the seventh step, above the 32767 characters a Windows
    // path can have, and there it gives up.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string() : win32::toUtf8(path.substr(0, slash));
}

}  // namespace platform::files
