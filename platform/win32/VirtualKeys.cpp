/*
 * Translates keys in both directions by a linear search through one shared table, so the two
 * directions cannot disagree.
 */
#include "platform/win32/VirtualKeys.h"

#include <array>
#include <utility>

namespace platform::win32 {

namespace {

constexpr std::array<std::pair<Key, WORD>, 11> kKeys{{
    {Key::Control, VK_CONTROL},
    {Key::Digit0, '0'},
    {Key::Shift, VK_SHIFT},
    {Key::Alt, VK_MENU},
    {Key::N, 'N'},
    {Key::D, 'D'},
    {Key::Z, 'Z'},
    {Key::Return, VK_RETURN},
    {Key::Escape, VK_ESCAPE},
    {Key::F2, VK_F2},
    {Key::F5, VK_F5},
}};

}  // namespace

WORD virtualKey(Key key) {
  for (const auto& [k, code] : kKeys)
    if (k == key) return code;
  // Zero is not a virtual-key code, so it marks a key missing from the table.
  return 0;
}

std::optional<Key> keyOfVirtualKey(WORD code) {
  for (const auto& [k, c] : kKeys)
    if (c == code) return k;
  return std::nullopt;
}

}  // namespace platform::win32
