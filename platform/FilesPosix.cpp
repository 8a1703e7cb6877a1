/*
 * Reads and writes whole files through descriptors that close themselves on early returns. Both
 * writers share one pattern: write all the bytes, flush, close, and report success only if each
 * step worked, otherwise unlink what was created. Replacement adds a temporary file and a rename,
 * so the old content stays in place until the new is complete on disk.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform::files {
namespace {

// Closes a descriptor when leaving scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Lets the writers see a failed close, which can report a delayed write error. Clearing fd_
  // first keeps the destructor from closing the number again, when another open may already have
  // reused it.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// umask reports the mask only while setting it, so it is changed and put back at once. With a mask
// of 022 the result is 0644.
mode_t defaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
  const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

ReadResult readWholeFile(const std::string& path, std::size_t maxSize) {
  ReadResult result;
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing
                                                          : ReadStatus::Unreadable;
    return result;
  }
  // Assumed until the whole file has been read, so each early return below reports a failure
  // without partial text.
  result.status = ReadStatus::Unreadable;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > maxSize) {
    return result;
  }
  std::string text;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return result;
    if (n == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    if (text.size() > maxSize) return result;  // grew while being read
  }
  result.status = ReadStatus::Ok;
  result.text = std::move(text);
  return result;
}

bool replaceWholeFile(const std::string& path, std::string_view text) {
  if (path.empty()) return false;
  std::string target = path;
  struct stat st {};
  // rename would replace the link itself, so the target is resolved first; a link that leads
  // nowhere makes the call fail.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return false;
    target = resolved;
    std::free(resolved);
  }

  mode_t mode = defaultFileMode();
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }

  const std::string folder = folderOf(target);
  std::string temp = target + ".tmp-XXXXXX";
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return false;
  // mkstemp creates the file readable and writable by its owner alone, so the intended mode is set
  // before the flush.
  const bool written = writeAll(fd.get(), text) && ::fchmod(fd.get(), mode) == 0 &&
                       ::fsync(fd.get()) == 0;
  // close comes first in the condition so that it runs even when writing failed.
  if (!fd.close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is a change to the folder, so the folder needs its own flush to survive a power
  // cut.
  syncFolder(folder);
  return true;
}

bool createNewFile(const std::string& path, std::string_view text) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, defaultFileMode()));
  if (fd.get() < 0) return false;
  const bool written = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  if (fd.close() && written) return true;
  ::unlink(path.c_str());
  return false;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool pathExists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling one counts as present.
  return ::lstat(path.c_str(), &st) == 0;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool isWritableFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string executableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

}  // namespace platform::files
