#pragma once
// A card deck drawn from its SVG file (plain or gzip-compressed) with Qt's SVG
// renderer, the renderer KPatience itself draws its cards with, so that the faces
// come out as the game shows them.

#include <array>
#include <memory>
#include <string>

#include <QRectF>

#include "platform/PixelView.h"
#include "tables/kpat/CardIndex.h"
#include "tables/kpat/FaceMask.h"

class QSvgRenderer;

namespace decks {

class SvgDeck {
 public:
  // How a deck file names its faces: "1_club" and "king_heart" (KDE's card decks),
  // or "club_1" and "heart_king" (AisleRiot's themes).
  enum class Names { RankFirst, SuitFirst };

  SvgDeck();
  ~SvgDeck();
  SvgDeck(const SvgDeck&) = delete;
  SvgDeck& operator=(const SvgDeck&) = delete;

  // Parses the deck file; false with a reason when it is unreadable or lacks a face.
  bool load(const std::string& svgPath, std::string* why = nullptr, Names names = Names::RankFirst);
  bool loaded() const { return renderer_ != nullptr; }

  // What fills a face: what the card visibly draws (most decks' elements hold strokes
  // or hidden parts beyond the card), or the card's whole element (decks whose cards
  // carry a soft shadow that the game draws as part of the card), or the visible part
  // cut out of the whole element drawn at a size and place of whole pixels (the game
  // draws some decks' whole elements so, a pixel or two larger than the card seen, and
  // the card then shows its art a fraction of a pixel away from either other framing).
  enum class Framing { VisiblePart, WholeElement, CutFromWholeElement };

  // Whether every framing gives the same faces: the card draws its whole element.
  bool framingsAlike() const { return drawn_ == QRectF(0, 0, 1, 1); }

  // Height over width of the deck's cards (of the ace of spades, framed so).
  double aspect(Framing framing = Framing::VisiblePart) const {
    return framing == Framing::WholeElement ? wholeAspect_ : aspect_;
  }

  // Draws the 52 faces (numbered as in CardIndex.h) at width x height, each over a
  // black background, framed as asked, and with `covered` what each card covers of
  // its face. Needs a loaded deck.
  std::array<platform::PixelView, kpat::kCards> renderFaces(int width, int height,
                                                            Framing framing = Framing::VisiblePart,
                                                            std::array<kpat::FaceMask, kpat::kCards>* covered = nullptr) const;
  // One of those faces (empty when the deck is not loaded or the card or size is not one).
  platform::PixelView renderFace(int card, int width, int height, Framing framing = Framing::VisiblePart,
                                 kpat::FaceMask* covered = nullptr) const;

  // The element name of a face in the deck files, e.g. "1_club" or "king_heart".
  static std::string elementId(int card, Names names = Names::RankFirst);

 private:
  std::unique_ptr<QSvgRenderer> renderer_;
  QRectF drawn_;  // what the cards visibly draw, as fractions of their bounds
  double aspect_ = 0;
  double wholeAspect_ = 0;
  Names names_ = Names::RankFirst;
};

}  // namespace decks
