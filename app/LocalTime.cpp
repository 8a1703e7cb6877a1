/*
 * Counts each wall-clock reading in milliseconds, taking a day as 86400 seconds, and turns only
 * the difference into seconds.
 */
#include "app/LocalTime.h"

#include <chrono>

namespace app {

namespace {

long long wallClockMs(const LocalTime& t) {
  using namespace std::chrono;
  const LocalDate& d = t.when.date;
  const sys_days day{year{d.year} / month{static_cast<unsigned>(d.month)} / static_cast<unsigned>(d.day)};
  const long long seconds = day.time_since_epoch().count() * 86400LL + t.when.hour * 3600LL +
                            t.when.minute * 60LL + t.when.second;
  return seconds * 1000 + t.millisecond;
}

}  // namespace

long long WallClockSeconds(const LocalTime& from, const LocalTime& to) {
  // From 10:00:00.900 to 10:00:01.100 is 200 ms and gives 0, although the seconds fields differ by
  // 1.
  return (wallClockMs(to) - wallClockMs(from)) / 1000;
}

}  // namespace app
