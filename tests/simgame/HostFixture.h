#pragma once
// The stand-in table hosted on a virtual desktop of 1280x1024, clicked through the
// desktop's own mouse events.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/AbsoluteCoords.h"
#include "platform/virtual/VirtualDesktop.h"
#include "sim/game/SceneBuilder.h"
#include "sim/host/TableContent.h"
#include "sim/render/Renderer.h"

namespace simtest {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;

class HostTest : public ::testing::Test {
 protected:
  std::shared_ptr<sim::TableContent> makeContent(std::uint32_t deal) {
    sim::Options o;
    o.dealsGiven = true;
    o.firstDeal = o.lastDeal = deal;
    return std::make_shared<sim::TableContent>(o, [this]() { return desktop_.tickCount(); });
  }
  // A click at a screen point, as the user's mouse makes it; the clock moves on a
  // little between the events.
  void clickAt(int x, int y) {
    desktop_.sendAbsoluteMouseMove(platform::pixelToNormalised(x, kScreenW), platform::pixelToNormalised(y, kScreenH));
    desktop_.sendMouseButton(platform::MouseButton::Left, true);
    desktop_.advance(20);
    desktop_.sendMouseButton(platform::MouseButton::Left, false);
    desktop_.advance(20);
  }
  // A page point of the content shown in window `w` (client top-left = page origin).
  void clickPage(platform::WindowId w, sim::Point p, double zoom = 1.0) {
    const platform::WindowRect c = desktop_.clientRect(w);
    clickAt(c.left + static_cast<int>(p.x * zoom + 0.5), c.top + static_cast<int>(p.y * zoom + 0.5));
  }
  platform::PixelView clientPixels(platform::WindowId w) {
    const platform::WindowRect c = desktop_.clientRect(w);
    return desktop_.composeScreen().crop(c.left, c.top, c.right - 1, c.bottom - 1);
  }
  static platform::PixelView pageOf(const sim::TableContent& content) {
    platform::PixelView page;
    sim::drawPage(sim::buildScene(content.session()), page);
    return page;
  }

  platform::VirtualDesktop desktop_{kScreenW, kScreenH};
};

}  // namespace simtest
