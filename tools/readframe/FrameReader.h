#pragma once
// Reads a picture of the game window the way the running program reads the screen:
// the picture is shown in a window of an in-process desktop, the game is located
// over successive ticks of the game loop, then read once. A picture without any
// anchor is tried once more as the page of a browser, where the site pages are
// located by the home icon. The result is printed in the stand-in table's truth
// form (state, origin, report, then the table); the origin is in the picture's
// pixels.

#include <string>

#include "gamescreen/MainType.h"
#include "platform/PixelView.h"

namespace readframe {

struct FrameReading {
  bool located = false;
  int ticks = 0;  // locations tried until the game was found
  int state = 0;
  int originX = 0;
  int originY = 0;
  std::string report;
  gamescreen::mainType board;  // the screen board when the table was read
};

// Locates and reads one picture. The reader's card memory starts empty.
FrameReading readFrame(const platform::PixelView& frame);

// The truth form: "state S", "origin X,Y", "report R" and for the table
// "freecells ...", "foundations ...", "column1 ..." to "column8 ...".
std::string formatReading(const FrameReading& reading);

// Card text of one slot: rank and suit ('.' unknown), ".." empty, "##" a card back.
std::string slotText(const gamescreen::card& c);

}  // namespace readframe
