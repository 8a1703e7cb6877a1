#include "tools/readframe/FrameReader.h"

#include <algorithm>
#include <memory>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"

namespace readframe {

namespace {

// A window that shows a fixed picture.
class PictureContent : public platform::WindowContent {
 public:
  explicit PictureContent(const platform::PixelView& picture) : picture_(picture) {}
  void paint(platform::PixelView& client) override { client.blit(picture_, 0, 0); }

 private:
  const platform::PixelView& picture_;
};

// The game loop's watch timer period.
constexpr std::uint32_t kTickMs = 500;
// One round of the six search areas.
constexpr int kMaxTicks = 6;

std::string pileText(const gamescreen::Pile& pile) {
  return pile.empty() ? std::string("..") : slotText(pile.front());
}

}  // namespace

std::string slotText(const gamescreen::card& c) {
  if (c.isEmpty()) return c.backShown ? "##" : "..";
  return {c.rank, c.suit};
}

namespace {

// Locates over successive ticks, then reads once. `offset` is where the picture
// lies in the window, so that the origin is given in the picture's pixels.
FrameReading locateAndRead(platform::VirtualDesktop& desktop, platform::WindowId window,
                           platform::ScreenPoint offset) {
  FrameReading out;
  desktop.setForegroundWindow(window);
  gamescreen::cardMemoryRecords.clear();
  gamescreen::GameScreen reader(desktop);
  for (out.ticks = 1; out.ticks <= kMaxTicks; ++out.ticks) {
    if (reader.LocateGame()) {
      out.located = true;
      break;
    }
    desktop.advance(kTickMs);
  }
  out.report = gamescreen::emptyScreenReport();
  if (!out.located) return out;
  out.report = reader.ReadScreen();
  out.state = reader.screenState();
  out.originX = reader.GetOrigin().x - offset.x;
  out.originY = reader.GetOrigin().y - offset.y;
  if (out.state == gamescreen::kStateTable) out.board = gamescreen::screenBoard;
  return out;
}

}  // namespace

FrameReading readFrame(const platform::PixelView& frame) {
  const auto content = std::make_shared<PictureContent>(frame);
  {
    // The picture as the whole game window. The screen just holds the window and
    // the column and row beyond it that a window snapshot includes.
    platform::VirtualDesktop desktop(frame.width() + 1, frame.height() + 1);
    platform::VirtualDesktop::WindowParams params;
    params.className = "FramePicture";
    params.title = "Game frame";
    params.rect = {0, 0, frame.width(), frame.height()};
    params.content = content;
    const FrameReading plain = locateAndRead(desktop, desktop.createWindow(params), {0, 0});
    if (plain.located) return plain;
  }
  // A site page without an anchor is only located inside a browser that the
  // reader has fitted to the game: the picture as the page of such a browser.
  using VD = platform::VirtualDesktop;
  const int outerWidth = frame.width() + 2 * VD::kBrowserBorder;
  const int outerHeight = frame.height() + VD::kBrowserToolbarHeight + VD::kBrowserBorder;
  VD desktop(outerWidth + 1, outerHeight + 1);
  const VD::Browser browser =
      desktop.createBrowser({0, 0, outerWidth, outerHeight}, "Game frame", content);
  return locateAndRead(desktop, browser.frame, {VD::kBrowserBorder, VD::kBrowserToolbarHeight});
}

std::string formatReading(const FrameReading& r) {
  std::string t = "state " + std::to_string(r.state) + "\n";
  t += "origin " + std::to_string(r.originX) + "," + std::to_string(r.originY) + "\n";
  t += "report " + r.report + "\n";
  if (r.state != gamescreen::kStateTable) return t;
  t += "freecells";
  for (const auto& pile : r.board.freeCells) t += " " + pileText(pile);
  t += "\nfoundations";
  for (const auto& pile : r.board.foundations) t += " " + pileText(pile);
  t += "\n";
  for (std::size_t c = 0; c < r.board.columns.size(); ++c) {
    const gamescreen::Pile& col = r.board.columns[c];
    // Slots are listed down to the last one that shows anything. A card back
    // reaches over the slots below it, which therefore show the back as well:
    // a run of back slots is one card.
    std::size_t shown = col.size();
    while (shown > 0 && slotText(col[shown - 1]) == "..") --shown;
    t += "column" + std::to_string(c + 1);
    for (std::size_t i = 0; i < shown; ++i) {
      const std::string slot = slotText(col[i]);
      if (slot == "##" && i > 0 && slotText(col[i - 1]) == "##") continue;
      t += " " + slot;
    }
    t += "\n";
  }
  return t;
}

}  // namespace readframe
