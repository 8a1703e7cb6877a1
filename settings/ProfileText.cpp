#include "settings/ProfileText.h"

#include <climits>
#include <cstdint>

namespace settings::profile {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// One line of the text: [begin, contentEnd) is its content without the line ending,
// `next` the offset of the following line.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;
  std::size_t next = 0;
};

enum class LineKind { Other, Header, Value };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key
  std::string_view value;  // value text of a value line
};

ParsedLine parse(std::string_view content) {
  ParsedLine p;
  const std::string_view t = trim(content);
  if (t.empty() || t.front() == ';') return p;
  if (t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close != std::string_view::npos) {
      p.kind = LineKind::Header;
      p.name = trim(t.substr(1, close - 1));
    }
    return p;
  }
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return p;
  p.name = trim(t.substr(0, eq));
  if (p.name.empty()) return p;
  p.kind = LineKind::Value;
  p.value = trim(t.substr(eq + 1));
  return p;
}

// Walks the lines of a text. The final line may lack a line ending.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool next(Line& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t nl = text_.find('\n', pos_);
    line.begin = pos_;
    line.next = nl == std::string_view::npos ? text_.size() : nl + 1;
    line.contentEnd = nl == std::string_view::npos ? text_.size() : nl;
    if (line.contentEnd > line.begin && text_[line.contentEnd - 1] == '\r') {
      --line.contentEnd;
    }
    pos_ = line.next;
    return true;
  }

  std::string_view content(const Line& line) const {
    return text_.substr(line.begin, line.contentEnd - line.begin);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Where a key lives in a text, as reading and writing both see it.
struct KeyPlace {
  std::optional<Line> keyLine;        // first value line of the key
  std::optional<std::string_view> value;
  bool sectionFound = false;
  std::size_t insertAt = 0;           // after the last non-blank line of the first section
};

KeyPlace locate(std::string_view text, std::string_view section, std::string_view key) {
  KeyPlace place;
  LineReader reader(text);
  Line line;
  bool inSection = false;
  bool inFirstSection = false;
  while (reader.next(line)) {
    const ParsedLine p = parse(reader.content(line));
    if (p.kind == LineKind::Header) {
      inSection = sameName(p.name, section);
      inFirstSection = inSection && !place.sectionFound;
      if (inFirstSection) {
        place.sectionFound = true;
        place.insertAt = line.next;
      }
      continue;
    }
    if (inFirstSection && !trim(reader.content(line)).empty()) place.insertAt = line.next;
    if (inSection && p.kind == LineKind::Value && sameName(p.name, key)) {
      place.keyLine = line;
      place.value = p.value;
      return place;
    }
  }
  return place;
}

std::string_view lineEndingOf(std::string_view text) {
  const std::size_t nl = text.find('\n');
  return (nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r') ? "\r\n" : "\n";
}

bool hasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  const KeyPlace place = locate(text, section, key);
  if (!place.value) return std::nullopt;
  std::string_view v = *place.value;
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

bool isStorable(std::string_view section, std::string_view key, std::string_view value) {
  if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value)) {
    return false;
  }
  if (trim(section) != section || trim(key) != key) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.empty() || key.find('=') != std::string_view::npos) return false;
  return key.front() != '[' && key.front() != ';';
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  const KeyPlace place = locate(text, section, key);
  const std::string_view eol = lineEndingOf(text);
  std::string entry = std::string(key) + "=" + std::string(value);
  std::string out;
  out.reserve(text.size() + entry.size() + section.size() + 8);

  if (place.keyLine) {
    out.append(text.substr(0, place.keyLine->begin));
    out.append(entry);
    out.append(text.substr(place.keyLine->contentEnd));
    return out;
  }
  const std::size_t at = place.sectionFound ? place.insertAt : text.size();
  out.append(text.substr(0, at));
  // A text that ends in a lone CR has its last line ended by it, as the reader sees
  // it: a line feed completes that ending, where a whole new one would leave the CR
  // in the line's value.
  if (!out.empty() && out.back() != '\n') out.append(out.back() == '\r' ? "\n" : eol);
  if (!place.sectionFound) out.append("[").append(section).append("]").append(eol);
  out.append(entry).append(eol);
  out.append(text.substr(at));
  return out;
}

int leadingInt(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && isBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Magnitude kept within 2^31 so that both ends of the range are reachable.
  const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + 1;
  std::int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - '0');
    if (magnitude > limit) magnitude = limit;
  }
  if (negative) return static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace settings::profile
