/*
 * Splits a window title at its first " - " into game name and deal number, and recognises
 * FreeCell's name.
 */
#include "tables/kpat/KPatTitle.h"

#include <algorithm>
#include <cctype>

namespace kpat {

KPatTitle readKPatTitle(const std::string& title) {
  KPatTitle out;
  const std::size_t dash = title.find(" - ");
  if (dash == std::string::npos || dash == 0) return out;
  out.game = title.substr(0, dash);
  std::uint64_t deal = 0;
  std::size_t i = dash + 3;
  // The bound is tested before each digit, so an overlong number stops the loop before deal can
  // overflow; 2147483648 is read whole, then refused below.
  for (; i < title.size() && std::isdigit(static_cast<unsigned char>(title[i])) && deal <= 0x7FFFFFFF; ++i)
    deal = deal * 10 + static_cast<unsigned>(title[i] - '0');
  const bool numberEnds = i == title.size() || title[i] == ' ';
  if (i > dash + 3 && numberEnds && deal >= 1 && deal <= 0x7FFFFFFF) out.deal = static_cast<std::uint32_t>(deal);
  return out;
}

bool isFreecell(const std::string& game) {
  std::string lower = game;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "freecell";
}

}  // namespace kpat
