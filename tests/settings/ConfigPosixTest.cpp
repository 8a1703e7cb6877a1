// The settings file's reads and writes against POSIX file kinds, modes and limits: a
// FIFO, a size limit, a symbolic link, permission bits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "ConfigFixture.h"

// Opening a FIFO for reading normally blocks until a writer appears, so a plain open would hang
// the test here. The read must fall back to the default and the write must be refused.
TEST_F(ConfigTest, FifoIsNotWaitedFor) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 5));
}

TEST_F(ConfigTest, FailedWriteLeavesTheOldFileWhole) {
  // A file size limit makes the write of the new text fail part way, as a full disk would.
  const std::string old = "[A]\n" + std::string(4000, 'a') + "\n[SPEED]\nPlaySpeed:=3\n";
  writeBytes(path, old);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which by default ends the process. When it is ignored, the
  // write call returns an error instead.
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // The text is over 4000 bytes, so writing stops at 1000. Only the soft limit is lowered, which
  // lets the process raise it again.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that a failing assertion cannot leave the limit in
  // force for other tests.
  const bool written = config.WriteInt("SPEED", "PlaySpeed:", 7);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ConfigTest, SymbolicLinkIsFollowed) {
  const std::string real = dir.file("real.ini");
  writeBytes(real, "[A]\nx=1\n");
  std::filesystem::create_symlink(real, path);
  ASSERT_TRUE(config.WriteInt("A", "y", 2));
  // Renaming a new file onto the link's own path would have replaced the link with a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(readBytes(real), "[A]\nx=1\ny=2\n");
}

TEST_F(ConfigTest, ReplacedFileKeepsItsPermissions) {
  writeBytes(path, "[A]\nx=1\n");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(config.WriteInt("A", "x", 2));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ConfigTest, UnreadableFileReadsDefaultsAndIsNotReplaced) {
  // Permission bits do not hold back root, so the modes set below matter only to an unprivileged
  // user.
  UnprivilegedUser user(dir.path());
  ASSERT_TRUE(user.unprivileged());
  writeBytes(path, "[SPEED]\nPlaySpeed:=5\nother=1\n");
  ::chmod(path.c_str(), 0200);
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  // Writing is permitted by mode 0200, but without the old text a replacement would lose the
  // other=1 line.
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(readBytes(path), "[SPEED]\nPlaySpeed:=5\nother=1\n");
}

TEST_F(ConfigTest, ReadOnlyFileIsNotReplaced) {
  UnprivilegedUser user(dir.path());
  ASSERT_TRUE(user.unprivileged());
  writeBytes(path, "[SPEED]\nPlaySpeed:=5\n");
  ::chmod(path.c_str(), 0400);
  // Renaming over a file needs permission on the folder, not on the file, so the file's own mode
  // has to be respected separately.
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 5);
}
