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

FrameReading readFrame(const platform::PixelView& frame) {
  FrameReading out;
  // The screen just holds the window and the column and row beyond it that a
  // window snapshot includes.
  platform::VirtualDesktop desktop(frame.width() + 1, frame.height() + 1);
  platform::VirtualDesktop::WindowSpec params;
  params.className = "FramePicture";
  params.title = "Game frame";
  params.rect = {0, 0, frame.width(), frame.height()};
  params.content = std::make_shared<PictureContent>(frame);
  const platform::WindowId window = desktop.createWindow(params);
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
  out.originX = reader.GetOrigin().x;
  out.originY = reader.GetOrigin().y;
  if (out.state == gamescreen::kStateTable) out.board = gamescreen::screenBoard;
  return out;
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
