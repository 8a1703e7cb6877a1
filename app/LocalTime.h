#pragma once
// The local wall-clock time as the loop reads it, to the millisecond. Plain C++.

#include "app/GameHistory.h"

namespace app {

struct LocalTime {
  LocalDateTime when;
  int millisecond = 0;  // 0..999
};

// Whole seconds from `from` to `to`, both read as wall-clock values (a change of
// daylight saving time in between is not seen), truncated towards zero.
long long WallClockSeconds(const LocalTime& from, const LocalTime& to);

}  // namespace app
