/*
 * Loads the rank and suit glyph sets from text resources, parses them into integers and joins them
 * into one flat table that is kept until the program ends.
 */
#include "gamescreen/GlyphTable.h"

#include <cctype>
#include <charconv>

#include "res/Resources.h"

namespace gamescreen {

// Numbers parsed before an error stay in out, which is why loadTable parses each set into its own
// vector and appends it only on success.
bool parseGlyphTableText(std::string_view text, std::vector<std::int32_t>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      ++i;
    } else {
      std::int32_t value = 0;
      // Parsing stops at the first character that cannot belong to the number, so 12-9 reads as 12
      // and then -9.
      auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
      if (ec != std::errc() || end == text.data() + i) return false;
      out.push_back(value);
      i = static_cast<std::size_t>(end - text.data());
    }
  }
  return true;
}

namespace {

std::vector<std::int32_t> loadTable() {
  std::vector<std::int32_t> table;
  for (int number : {kRankGlyphSet, kSuitGlyphSet}) {
    const resources::Resource* res = resources::findResource(number);
    if (res == nullptr) continue;
    std::vector<std::int32_t> set;
    std::string_view text(reinterpret_cast<const char*>(res->data), res->size);
    // A damaged set is left out: its glyphs are then simply not recognised.
    if (parseGlyphTableText(text, set)) table.insert(table.end(), set.begin(), set.end());
  }
  return table;
}

}  // namespace

const std::vector<std::int32_t>& builtInGlyphTable() {
  // The static is filled on the first call, and the returned reference stays valid afterwards.
  static const std::vector<std::int32_t> table = loadTable();
  return table;
}

}  // namespace gamescreen
