#pragma once
// AisleRiot's FreeCell as a table profile: its window class, its table found from the
// felt at any window size, its cards read against the game's card theme drawn at the
// size on screen, moves made as the user's setting has the game take them (a drag, or
// with "Click to Move" a click on the card and one on its target), its end-of-game
// dialogs closed and new deals started with Ctrl+N, which the game takes without a
// question.

#include <functional>
#include <optional>
#include <string>

#include "gamescreen/TableProfile.h"
#include "tables/aisleriot/Settings.h"
#include "tables/aisleriot/TableLayout.h"
#include "tables/kpat/CardTemplates.h"

namespace aisleriot {

// Fills the templates with the game's card faces at width x height; false, with why,
// when they cannot be drawn.
using FaceDrawer = std::function<bool(int width, int height, kpat::CardTemplates& faces, std::string& why)>;
// The game's key file as it is now.
using SettingsReader = std::function<Settings()>;

class AisleriotProfile : public gamescreen::TableProfile {
 public:
  AisleriotProfile(FaceDrawer drawer, SettingsReader settings);

  std::string gameName() const override { return "AisleRiot"; }
  bool takesWindowClass(const std::string& windowClass) const override;
  std::optional<gamescreen::Rect> locateTable(const platform::PixelView& window, std::string& why) override;
  // A table whose top row shows the four kings home, its columns hidden by the game's
  // message, reads as won.
  gamescreen::TableReading readTable(const platform::PixelView& window) override;
  bool playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                gamescreen::Point to) override;
  // Closes the game's end-of-game dialog when it is up, then deals with Ctrl+N.
  bool startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) override;

 private:
  FaceDrawer drawer_;
  SettingsReader settings_;
  kpat::CardTemplates faces_;
  std::optional<TableLayout> layout_;  // of the last table found
  // The last table read whole, as the reader gives it: it settles covered cards
  // the game squeezes too short to tell apart.
  std::optional<gamescreen::mainType> lastBoard_;
};

}  // namespace aisleriot
