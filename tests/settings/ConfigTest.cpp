#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "settings/Config.h"

using settings::CConfig;

namespace {

class ConfigTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("Zelkor.ini");
  CConfig config{path};

  // Files left in the folder besides the settings file (temporary files of a write).
  int strayFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename() != "Zelkor.ini") ++n;
    }
    return n;
  }
};

}  // namespace

TEST_F(ConfigTest, AbsentFileGivesDefaults) {
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Zelkor.wav"), "Zelkor.wav");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ConfigTest, GetIntRules) {
  writeBytes(path, "[N]\nplain=7\nsigned=-3\nplus=+4\ntext=abc\nmixed=12ab\nempty=\n"
                   "spaces=   \nblank= 5 \n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"plain", 7},  {"signed", -3}, {"plus", 4},   {"text", 0},   {"mixed", 12},
               {"empty", 99}, {"spaces", 99}, {"blank", 5},  {"absent", 99}};
  for (const auto& c : cases) EXPECT_EQ(config.GetInt("N", c.key, 99), c.expected) << c.key;
}

TEST_F(ConfigTest, GetStringIsCutAtNulAndAtTheBufferLimit) {
  const char tail[] = "\nnul=ab\0cd\nempty=\n";
  writeBytes(path, "[S]\nlong=" + std::string(40000, 'a') + std::string(tail, sizeof tail - 1));
  EXPECT_EQ(config.GetString("S", "long", "d"), std::string(32766, 'a'));
  EXPECT_EQ(config.GetString("S", "nul", "d"), "ab");
  EXPECT_EQ(config.GetString("S", "empty", "d"), "");
  EXPECT_EQ(config.GetString("S", "absent", std::string(40000, 'd')), std::string(32766, 'd'));
}

TEST_F(ConfigTest, WriteCreatesTheFile) {
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", -12));
  ASSERT_TRUE(config.WriteString("SOUND", "SoundFile:", "a b.wav"));
  EXPECT_EQ(readBytes(path), "[SPEED]\nPlaySpeed:=-12\n[SOUND]\nSoundFile:=a b.wav\n");
  EXPECT_EQ(config.GetInt("speed", "playspeed:", 0), -12);
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ConfigTest, WriteKeepsEveryOtherLineOfAnOddFile) {
  std::string odd = "; comment\r\n[SPEED]\r\nPlaySpeed:=4\r\nPlaySpeed=9\r\n\r\n[Other]\r\n"
                    "unknown=1\r\nno equals here\r\n[SPEED]\r\nPlaySpeed:=8\r\n";
  odd += std::string(1 << 20, 'z') + "\r\n" + std::string("\0\x01\xfe", 3) + "\r\n[tail";
  writeBytes(path, odd);
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 6));
  std::string expected = odd;
  expected.replace(expected.find("PlaySpeed:=4"), 12, "PlaySpeed:=6");
  EXPECT_EQ(readBytes(path), expected);

  ASSERT_TRUE(config.WriteString("SOUND", "SoundFile:", "x.wav"));
  EXPECT_EQ(readBytes(path), expected + "\r\n[SOUND]\r\nSoundFile:=x.wav\r\n");
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ConfigTest, RefusedValueLeavesTheFileAlone) {
  writeBytes(path, "[SOUND]\nSoundFile:=a.wav\n");
  EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "b.wav\n[SPEED]\nPlaySpeed:=9"));
  EXPECT_EQ(readBytes(path), "[SOUND]\nSoundFile:=a.wav\n");
}

TEST_F(ConfigTest, FolderInPlaceOfTheFileReadsDefaultsAndIsNotReplaced) {
  std::filesystem::create_directory(path);
  writeBytes(path + "/inside", "keep");
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Zelkor.wav"), "Zelkor.wav");
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 5));
  EXPECT_EQ(readBytes(path + "/inside"), "keep");
}

TEST_F(ConfigTest, MissingFolderFailsTheWrite) {
  CConfig nowhere(dir.file("no/such/folder/Zelkor.ini"));
  EXPECT_FALSE(nowhere.WriteInt("SPEED", "PlaySpeed:", 5));
  EXPECT_EQ(nowhere.GetInt("SPEED", "PlaySpeed:", 2), 2);
}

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
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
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
  UnprivilegedUser user(dir.path());
  ASSERT_TRUE(user.unprivileged());
  writeBytes(path, "[SPEED]\nPlaySpeed:=5\nother=1\n");
  ::chmod(path.c_str(), 0200);
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 2);
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(readBytes(path), "[SPEED]\nPlaySpeed:=5\nother=1\n");
}

TEST_F(ConfigTest, ReadOnlyFileIsNotReplaced) {
  UnprivilegedUser user(dir.path());
  ASSERT_TRUE(user.unprivileged());
  writeBytes(path, "[SPEED]\nPlaySpeed:=5\n");
  ::chmod(path.c_str(), 0400);
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 2), 5);
}
