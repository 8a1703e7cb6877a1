#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#ifndef _WIN32
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (int attempt = 0; path_.empty(); ++attempt) {
      if (attempt == 100) std::abort();
      const std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                              ("mivex-settings-" + std::to_string(random()));
      if (!std::filesystem::create_directory(candidate)) continue;  // taken
      // Private to this user, as mkdtemp makes it.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
      // The code under test takes UTF-8 paths.
      const std::u8string name = candidate.u8string();
      path_.assign(name.begin(), name.end());
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifndef _WIN32
// Permission bits do not stop the superuser. While an UnprivilegedUser exists, a
// process started as root runs as the user "nobody" (real and effective ids, no
// supplementary groups), owning `folder` and everything in it, so that tests of
// permission bits run for every user. The saved user id stays root, which lets
// the destructor switch back. For any other user it changes nothing.
class UnprivilegedUser {
 public:
  static constexpr uid_t kNobody = 65534;
  static constexpr gid_t kNoGroup = 65534;

  explicit UnprivilegedUser(const std::string& folder) {
    if (::geteuid() != 0) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (::lchown(entry.path().c_str(), kNobody, kNoGroup) != 0) return;
    if (::lchown(folder.c_str(), kNobody, kNoGroup) != 0) return;
    groupCount_ = ::getgroups(static_cast<int>(std::size(groups_)), groups_);
    if (groupCount_ < 0 || ::setgroups(0, nullptr) != 0) return;
    if (::setresgid(kNoGroup, kNoGroup, 0) != 0) return;
    if (::setresuid(kNobody, kNobody, 0) != 0) return;
    switched_ = true;
  }
  ~UnprivilegedUser() {
    if (!switched_) return;
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 ||
        ::setgroups(static_cast<std::size_t>(groupCount_), groups_) != 0)
      std::abort();  // the rest of the tests must not run with the wrong ids
  }
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

  // True when the process now runs without the superuser's rights.
  bool unprivileged() const { return ::geteuid() != 0 && ::getuid() != 0; }

 private:
  bool switched_ = false;
  int groupCount_ = 0;
  gid_t groups_[64] = {};
};
#endif
