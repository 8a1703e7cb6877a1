// The settings file reader and writer on arbitrary file text and names.
// Input: section, key, value, a second section and key (each ended by a NUL byte),
// one byte of switches, then the file text.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "settings/Config.h"
#include "settings/ProfileText.h"
#include "settings/Settings.h"

namespace {

namespace profile = settings::profile;

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Writing one key reads back as the same entry in a file of its own and leaves
// every other key as it was.
void checkWrite(std::string_view text, const std::string& section, const std::string& key,
                const std::string& value, const std::string& otherSection,
                const std::string& otherKey) {
  if (!profile::isStorable(section, key, value)) return;
  const std::string written = profile::withValue(text, section, key, value);
  const std::string alone = "[" + section + "]\n" + key + "=" + value + "\n";
  fuzz::check(profile::findValue(written, section, key) == profile::findValue(alone, section, key),
              "a written value reads back as in a file of its own");
  if (!(sameName(section, otherSection) && sameName(key, otherKey))) {
    fuzz::check(profile::findValue(written, otherSection, otherKey) ==
                    profile::findValue(text, otherSection, otherKey),
                "writing one key leaves another key's value as it was");
  }
}

// A folder of this process for the settings file, removed at exit. Writes replace the
// file and flush it to disk: a memory file system keeps that fast.
struct ScratchFolder {
  std::filesystem::path dir;
  ScratchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    dir = base / ("mivex-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

std::string scratchFile() {
  static const ScratchFolder folder;
  return (folder.dir / "Zelkor.ini").string();
}

// Loading any file gives values in range; saving them and loading again gives them back.
void checkLoadSave(std::string_view text, bool save) {
  static const std::string path = scratchFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  settings::CConfig config(path);
  settings::LoadSettings(config);
  const settings::SettingsRecord loaded = settings::settingsRecord;
  fuzz::check(loaded.PlaySpeed >= 1 && loaded.PlaySpeed <= 10, "PlaySpeed within 1 to 10");
  fuzz::check(loaded.PlayTime >= 6 || loaded.AlwaysPlayAgain, "a time limit plays again");
  if (!save) return;
  // A sound file name read from the file may hold a lone carriage return, which no
  // value line can carry: then that one write is refused and the others still happen.
  const bool soundStorable = profile::isStorable("SOUND", "SoundFile:", loaded.SoundFile);
  fuzz::check(settings::SaveSettings(config, loaded) == soundStorable,
              "saving the loaded settings succeeds unless the sound file name cannot be stored");
  settings::LoadSettings(config);
  const settings::SettingsRecord again = settings::settingsRecord;
  fuzz::check(again.PlaySpeed == loaded.PlaySpeed && again.AlwaysHint == loaded.AlwaysHint &&
                  again.MinimizeToTray == loaded.MinimizeToTray &&
                  again.AlwaysOnTop == loaded.AlwaysOnTop &&
                  again.ThoroughSolving == loaded.ThoroughSolving &&
                  again.AlwaysPlayAgain == loaded.AlwaysPlayAgain &&
                  again.PlayTime == loaded.PlayTime &&
                  again.PlaySoundOnStart == loaded.PlaySoundOnStart,
              "saved settings load back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::string section = in.text();
  const std::string key = in.text();
  const std::string value = in.text();
  const std::string otherSection = in.text();
  const std::string otherKey = in.text();
  const std::uint8_t switches = in.byte();
  const std::string_view text = in.rest();

  if (const auto found = profile::findValue(text, section, key)) profile::leadingInt(*found);
  profile::leadingInt(text);
  checkWrite(text, section, key, value, otherSection, otherKey);
  checkLoadSave(text, (switches & 31) == 0);
  return 0;
}
