/*
 * Judges an address by its text alone: the scheme, the first character after it, then a scan for
 * forbidden characters.
 */
#include "app/win32/WebPage.h"

#include <algorithm>

namespace app {

bool isWebPageAddress(std::string_view address) {
  std::string_view rest;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (address.size() > scheme.size() &&
        std::equal(scheme.begin(), scheme.end(), address.begin(),
                   [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }))
      rest = address.substr(scheme.size());
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '}' || c == '|';
  });
}

}  // namespace app
