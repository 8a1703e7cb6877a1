#include "tables/decks/SvgDeck.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace decks {

SvgDeck::SvgDeck() = default;
SvgDeck::~SvgDeck() = default;

std::string SvgDeck::elementId(int card) {
  static const char* const suits[4] = {"club", "diamond", "heart", "spade"};
  static const char* const faces[3] = {"jack", "queen", "king"};
  const int rank = card % 13 + 1;
  const std::string r = rank > 10 ? faces[rank - 11] : std::to_string(rank);
  return r + "_" + suits[card / 13];
}

bool SvgDeck::load(const std::string& svgPath, std::string* why) {
  renderer_.reset();
  auto renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(svgPath));
  if (!renderer->isValid()) {
    if (why) *why = "the deck file " + svgPath + " is not a readable SVG drawing";
    return false;
  }
  for (int c = 0; c < kpat::kCards; ++c)
    if (!renderer->elementExists(QString::fromStdString(elementId(c)))) {
      if (why) *why = "the deck file " + svgPath + " has no card " + elementId(c);
      return false;
    }
  const QRectF ace = renderer->boundsOnElement(QStringLiteral("1_spade"));
  if (ace.width() <= 0 || ace.height() <= 0) {
    if (why) *why = "the deck file " + svgPath + " draws an empty ace of spades";
    return false;
  }
  aspect_ = ace.height() / ace.width();
  renderer_ = std::move(renderer);
  return true;
}

std::array<platform::PixelView, kpat::kCards> SvgDeck::renderFaces(int width, int height) const {
  std::array<platform::PixelView, kpat::kCards> faces;
  if (!renderer_ || width <= 0 || height <= 0) return faces;
  QImage image(width, height, QImage::Format_RGB32);
  for (int c = 0; c < kpat::kCards; ++c) {
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      renderer_->render(&painter, QString::fromStdString(elementId(c)), QRectF(0, 0, width, height));
    }
    platform::PixelView& face = faces[c];
    face.reset(width, height);
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      std::uint8_t* out = face.row(y);
      for (int x = 0; x < width; ++x) {
        out[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
        out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
        out[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
      }
    }
  }
  return faces;
}

}  // namespace decks
