#pragma once
// The stand-in table of the main dialog's tests: one numbered deal, its card table
// showing, in a plain window at (40, 30) of the virtual desktop, in front, on the
// desktop's clock. Plain C++.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/virtual/VirtualDesktop.h"
#include "sim/host/Hosting.h"

namespace testtable {

struct TableAtDeal {
  std::shared_ptr<sim::TableContent> content;
  platform::WindowId window = platform::kNoWindow;
};

// `beforeFront` runs after the table's window is made and before it takes the
// foreground (tests add other windows there).
inline TableAtDeal hostDeal(platform::VirtualDesktop& desktop, std::uint32_t deal,
                           const std::function<void()>& beforeFront) {
  sim::Options options;
  options.dealsGiven = true;
  options.firstDeal = options.lastDeal = deal;
  TableAtDeal table;
  table.content = std::make_shared<sim::TableContent>(options, [&desktop] { return desktop.tickCount(); });
  table.content->session().dealNext(desktop.tickCount());
  table.window = sim::hostPlainWindow(desktop, 40, 30, table.content);
  beforeFront();
  desktop.setForegroundWindow(table.window);
  return table;
}

}  // namespace testtable
