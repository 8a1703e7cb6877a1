// Reads KPatience FreeCell tables from PNG pictures of its window with a deck from
// the installed card decks, and prints each position as the solver's board text.
//
//   kpat-read [--decks DIR] [--deck NAME] [--deal N] PICTURE.png...
//
// --deal N: the pictures show classic deal N (as the game's title names it), which
// tells covered aces apart where the deck's faces do not.
// Exits with 1 when a picture cannot be read.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Png.h"
#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/TableReader.h"

int main(int argc, char** argv) {
  std::string decksRoot = "/usr/share/carddecks";
  std::string deckName = decks::kDefaultDeck;
  std::vector<std::string> pictures;
  std::optional<std::uint32_t> deal;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--decks" || a == "--deck") && i + 1 < argc) {
      (a == "--decks" ? decksRoot : deckName) = argv[++i];
    } else if (a == "--deal" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long n = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0' || n < 1 || n > 0x7FFFFFFFul) {
        std::fprintf(stderr, "kpat-read: --deal takes a deal number from 1 to 2147483647\n");
        return 2;
      }
      deal = static_cast<std::uint32_t>(n);
    } else if (!a.empty() && a[0] != '-') {
      pictures.push_back(a);
    } else {
      std::fprintf(stderr, "usage: kpat-read [--decks DIR] [--deck NAME] [--deal N] PICTURE.png...\n");
      return 2;
    }
  }
  std::string why;
  const std::string svg = decks::deckSvgPath(decksRoot, deckName, &why);
  decks::SvgDeck deck;
  if (svg.empty() || !deck.load(svg, &why)) {
    std::fprintf(stderr, "kpat-read: %s\n", why.c_str());
    return 1;
  }
  kpat::CardTemplates templates;
  int failures = 0;
  for (const std::string& path : pictures) {
    platform::PixelView picture;
    if (!platform::readPngFile(path, picture, &why)) {
      std::fprintf(stderr, "kpat-read: %s: %s\n", path.c_str(), why.c_str());
      ++failures;
      continue;
    }
    kpat::TableRead read = kpat::readTable(picture, templates, deal);
    if (!read.ok && read.layout && !kpat::templatesFit(*read.layout, templates)) {
      decks::learnDeck(deck, picture, *read.layout, templates);
      read = kpat::readTable(picture, templates, deal);
    }
    if (!read.ok) {
      std::fprintf(stderr, "kpat-read: %s: %s\n", path.c_str(), read.failure.c_str());
      ++failures;
      continue;
    }
    std::printf("%s", engine::Engine::BuildBoardText(read.board).c_str());
  }
  return failures == 0 ? 0 : 1;
}
