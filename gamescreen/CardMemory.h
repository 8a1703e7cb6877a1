#pragma once
// The reader's memory of complete cards seen per column slot, and the screen report.

#include <string>
#include <vector>

#include "gamescreen/Card.h"

namespace gamescreen {

struct cardMemoryEntry {
  int column = 0;  // 0..7
  int slot = 0;    // 0..17
  card seen;       // last fully read card there, or an empty card
};

// At most one entry per (column, slot).
using cardMemory = std::vector<cardMemoryEntry>;

// Number of screen elements a read reports on.
constexpr int kScreenReportLength = 20;

// 20 characters of 'X' (element seen on this read) and '.'.
using screenReport = std::string;

inline screenReport emptyScreenReport() { return screenReport(kScreenReportLength, '.'); }

}  // namespace gamescreen
