#pragma once
// A page for the reader's tests: a plain background with the program's template
// pictures stamped at chosen centres, so that location and button checks can be
// tested without the stand-in table.

#include <vector>

#include "platform/virtual/WindowContent.h"
#include "screen/Capture.h"

namespace gamescreen::testing {

class TemplatePage : public platform::WindowContent {
 public:
  struct Stamp {
    int templateId;
    int x;  // centre; measured from the right edge when fromRight
    int y;
    bool fromRight = false;
  };

  std::vector<Stamp> stamps;
  // Far from the glyph, card-back and white colours, so nothing reads as a card.
  platform::Colour background = platform::makeColour(120, 140, 160);
  int width = 0;
  int height = 0;

  void paint(platform::PixelView& client) override {
    width = client.width();
    height = client.height();
    client.fill(background);
    for (const Stamp& s : stamps) {
      platform::PixelView t;
      if (!screen::loadTemplateBitmap(s.templateId, t)) continue;
      const int cx = s.fromRight ? client.width() - s.x : s.x;
      client.blit(t, cx - t.width() / 2, s.y - t.height() / 2);
    }
  }
  void resized(int w, int h) override {
    width = w;
    height = h;
  }
};

}  // namespace gamescreen::testing
