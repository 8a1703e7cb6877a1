#pragma once
// The program's reference glyph table: the rank set 2010 and the suit set 2002,
// carried as resources and joined into one flat table.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gamescreen {

constexpr int kRankGlyphSet = 2010;
constexpr int kSuitGlyphSet = 2002;

// The built-in table (loaded once); empty when the resources are missing.
const std::vector<std::int32_t>& builtInGlyphTable();

// Parses a glyph set file: integers separated by white space or commas; '#'
// starts a comment up to the end of the line. False on any other character or
// on a number out of range.
bool parseGlyphTableText(std::string_view text, std::vector<std::int32_t>& out);

}  // namespace gamescreen
