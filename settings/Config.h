#pragma once
// CConfig: reads and writes single values of one settings file.

#include <string>
#include <string_view>

namespace settings {

// Each call opens the file afresh: a read reads the whole file, a write reads it,
// changes one line and replaces the file atomically (see ProfileText.h for the format
// and ProfileFile.h for the replacement). The file is never held open.
class CConfig {
 public:
  // The settings file at `filePath` (the program's file is settingsFilePath()).
  explicit CConfig(std::string filePath);
  virtual ~CConfig();

  // The number at the start of the value (0 when it does not start with a number);
  // `defaultValue` when the file, section or key is absent, unreadable, or the value
  // is empty.
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

  // The value text, cut at a NUL byte and to at most 32766 characters; `defaultValue`
  // (cut the same way) when the file, section or key is absent or unreadable.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;

  // Writes the value as signed decimal text. Returns whether the file was written.
  bool WriteInt(std::string_view section, std::string_view key, int value);

  // Writes the text as the key's value, creating the file or section when missing and
  // keeping every other line byte for byte. Returns false, changing nothing, when the
  // file cannot be read or replaced, or when a line break or NUL (or a name that would
  // not read back) would change the file's lines.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::string& FilePath() const { return m_filePath; }

 private:
  std::string m_filePath;
};

}  // namespace settings
