#include "app/GameHistory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/Files.h"

namespace app {

namespace {

// The file system's path for a UTF-8 path (a plain std::string would be taken in the
// ANSI code page on Windows).
std::filesystem::path fileSystemPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

constexpr char kSeparator = '\t';
constexpr std::string_view kWon = "won";
constexpr std::string_view kLost = "lost";
// "YYYY-MM-DD HH:MM:SS"
constexpr std::size_t kDateTimeLength = 19;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The number written with exactly `digits` decimal digits at text[at]; -1 when
// one of them is not a digit.
int fixedNumber(std::string_view text, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool parseDateTime(std::string_view text, LocalDateTime& out) {
  if (text.size() != kDateTimeLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return false;
  LocalDateTime t;
  t.date.year = fixedNumber(text, 0, 4);
  t.date.month = fixedNumber(text, 5, 2);
  t.date.day = fixedNumber(text, 8, 2);
  t.hour = fixedNumber(text, 11, 2);
  t.minute = fixedNumber(text, 14, 2);
  t.second = fixedNumber(text, 17, 2);
  if (t.date.year < 1 || t.date.month < 1 || t.date.month > 12 || t.date.day < 1 ||
      t.date.day > daysInMonth(t.date.year, t.date.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  out = t;
  return true;
}

bool parseMoves(std::string_view text, int& out) {
  // Seven digits at most: kMaxMoves has seven.
  if (text.empty() || text.size() > 7) return false;
  const int value = fixedNumber(text, 0, text.size());
  if (value < 0 || value > GameHistory::kMaxMoves) return false;
  out = value;
  return true;
}

// The table name as it can stand in a line: no control characters, at most
// kMaxTableBytes bytes, not cut inside a UTF-8 sequence.
std::string tableField(const std::string& table) {
  std::string field;
  for (const char c : table) {
    const auto u = static_cast<unsigned char>(c);
    field += u < 0x20 || u == 0x7F ? ' ' : c;
  }
  if (field.size() > GameHistory::kMaxTableBytes) {
    std::size_t end = GameHistory::kMaxTableBytes;
    while (end > 0 && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) --end;
    field.resize(end);
  }
  return field;
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// True when the file exists, is not empty and its last byte is not a line feed.
bool endsInsideALine(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  if (std::ftell(file) <= 0) return false;
  if (std::fseek(file, -1, SEEK_END) != 0) return false;
  const int last = std::fgetc(file);
  return last != EOF && last != '\n';
}

}  // namespace

std::string FormatRecord(const GameRecord& record) {
  const LocalDateTime& t = record.when;
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  const int moves = std::clamp(record.moves, 0, GameHistory::kMaxMoves);
  std::string line = when;
  line += kSeparator;
  line += tableField(record.table);
  line += kSeparator;
  line += std::to_string(moves);
  line += kSeparator;
  line += record.won ? kWon : kLost;
  line += '\n';
  return line;
}

bool ParseRecord(std::string_view line, GameRecord& out) {
  // Date and time, table, moves, result: exactly three tabs.
  std::string_view fields[4];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t tab = line.find(kSeparator, start);
    if (tab == std::string_view::npos) return false;
    fields[i] = line.substr(start, tab - start);
    start = tab + 1;
  }
  fields[3] = line.substr(start);
  const std::string_view table = fields[1];
  if (table.size() > GameHistory::kMaxTableBytes || hasControlCharacter(table)) return false;

  GameRecord record;
  if (!parseDateTime(fields[0], record.when)) return false;
  if (!parseMoves(fields[2], record.moves)) return false;
  if (fields[3] == kWon)
    record.won = true;
  else if (fields[3] != kLost)
    return false;
  record.table = std::string(table);
  out = std::move(record);
  return true;
}

std::vector<DayCount> CountPerDay(const std::vector<GameRecord>& games) {
  std::map<LocalDate, DayCount> days;
  for (const GameRecord& game : games) {
    DayCount& day = days[game.when.date];
    day.date = game.when.date;
    ++day.games;
    if (game.won) ++day.wins;
  }
  std::vector<DayCount> out;
  out.reserve(days.size());
  for (const auto& [date, count] : days) out.push_back(count);
  return out;
}

int CountWins(const std::vector<GameRecord>& games) {
  return static_cast<int>(std::count_if(games.begin(), games.end(), [](const GameRecord& g) { return g.won; }));
}

bool GameHistory::Append(const GameRecord& record) const {
  const std::filesystem::path path = fileSystemPath(path_);
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
  }
  std::FILE* file = platform::files::openFile(path_, "a+b");
  if (file == nullptr) return false;
  // The buffer holds the whole line, so that it goes out in one write.
  char buffer[1024];
  std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
  std::string text = FormatRecord(record);
  if (endsInsideALine(file)) text.insert(text.begin(), '\n');
  // Append mode writes at the end whatever was read; the seek lets the stream turn
  // from reading to writing.
  bool written = std::fseek(file, 0, SEEK_END) == 0 && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  written = std::fflush(file) == 0 && written;
  return std::fclose(file) == 0 && written;
}

HistoryContents GameHistory::Read() const {
  HistoryContents contents;
  std::error_code error;
  const std::filesystem::path path = fileSystemPath(path_);
  if (!std::filesystem::exists(path, error)) return contents;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    contents.unreadable = true;
    return contents;
  }
  std::string line;
  GameRecord record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a file saved with CR LF line ends
    if (line.empty()) continue;
    if (ParseRecord(line, record))
      contents.games.push_back(record);
    else
      ++contents.damagedLines;
  }
  if (in.bad()) contents.unreadable = true;
  return contents;
}

}  // namespace app
