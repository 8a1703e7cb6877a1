#include "tables/decks/SvgDeck.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace decks {

namespace {

// The part of an element's bounds that it visibly draws, as fractions of the bounds
// (empty when it draws nothing). Some decks' cards hold strokes or hidden parts that
// reach beyond the card's visible shape, and the game draws the visible card across
// the whole card it shows; measured on a large rendering, so the fractions are
// precise to a tenth of a pixel at the sizes the game shows.
QRectF drawnPart(QSvgRenderer& renderer, const QString& id) {
  const QRectF bounds = renderer.boundsOnElement(id);
  constexpr int kWidth = 1000;
  const int height = std::clamp(static_cast<int>(kWidth * bounds.height() / bounds.width()), 1, 4 * kWidth);
  QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter, id, QRectF(0, 0, kWidth, height));
  }
  int left = kWidth, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kWidth; ++x)
      if (qAlpha(row[x]) >= 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  if (right < 0) return {};
  return QRectF(static_cast<double>(left) / kWidth, static_cast<double>(top) / height,
                static_cast<double>(right + 1 - left) / kWidth, static_cast<double>(bottom + 1 - top) / height);
}

}  // namespace

SvgDeck::SvgDeck() = default;
SvgDeck::~SvgDeck() = default;

std::string SvgDeck::elementId(int card, Names names) {
  static const char* const suits[4] = {"club", "diamond", "heart", "spade"};
  static const char* const faces[3] = {"jack", "queen", "king"};
  const int rank = card % 13 + 1;
  const std::string r = rank > 10 ? faces[rank - 11] : std::to_string(rank);
  return names == Names::RankFirst ? r + "_" + suits[card / 13] : suits[card / 13] + ("_" + r);
}

bool SvgDeck::load(const std::string& svgPath, std::string* why, Names names) {
  renderer_.reset();
  auto renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(svgPath));
  if (!renderer->isValid()) {
    if (why) *why = "the deck file " + svgPath + " is not a readable SVG drawing";
    return false;
  }
  for (int c = 0; c < kpat::kCards; ++c)
    if (!renderer->elementExists(QString::fromStdString(elementId(c, names)))) {
      if (why) *why = "the deck file " + svgPath + " has no card " + elementId(c, names);
      return false;
    }
  const QString aceId = QString::fromStdString(elementId(kpat::cardIndex(3, 1), names));
  const QRectF ace = renderer->boundsOnElement(aceId);
  const QRectF drawn = ace.width() > 0 && ace.height() > 0 ? drawnPart(*renderer, aceId) : QRectF();
  if (drawn.isEmpty()) {
    if (why) *why = "the deck file " + svgPath + " draws an empty ace of spades";
    return false;
  }
  drawn_ = drawn;
  aspect_ = (drawn.height() * ace.height()) / (drawn.width() * ace.width());
  wholeAspect_ = ace.height() / ace.width();
  names_ = names;
  renderer_ = std::move(renderer);
  return true;
}

platform::PixelView SvgDeck::renderFace(int card, int width, int height, Framing framing,
                                        kpat::FaceMask* covered) const {
  platform::PixelView face;
  if (covered) *covered = {};
  if (!renderer_ || card < 0 || card >= kpat::kCards || width <= 0 || height <= 0) return face;
  // Premultiplied over a clear background: the colours are the face over black, and
  // the alpha tells what the card covers.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The element's bounds drawn so that the framed part fills the face.
    const QRectF part = framing == Framing::WholeElement ? QRectF(0, 0, 1, 1) : drawn_;
    QRectF target(-part.x() * width / part.width(), -part.y() * height / part.height(), width / part.width(),
                  height / part.height());
    if (framing == Framing::CutFromWholeElement)
      target = QRectF(std::round(target.x()), std::round(target.y()), std::round(target.width()),
                      std::round(target.height()));
    QPainter painter(&image);
    renderer_->render(&painter, QString::fromStdString(elementId(card, names_)), target);
  }
  face.reset(width, height);
  if (covered) *covered = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  // A pixel the card draws at least this opaque is part of its face.
  constexpr int kCoveringAlpha = 240;
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = face.row(y);
    for (int x = 0; x < width; ++x) {
      out[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
      out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
      out[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
    }
    if (covered) {
      std::uint8_t* mask = covered->bytes.data() + static_cast<std::size_t>(y) * width * 3;
      for (int x = 0; x < width; ++x) std::fill_n(mask + 3 * x, 3, qAlpha(in[x]) >= kCoveringAlpha ? 1 : 0);
    }
  }
  return face;
}

std::array<platform::PixelView, kpat::kCards> SvgDeck::renderFaces(int width, int height, Framing framing,
                                                                   std::array<kpat::FaceMask, kpat::kCards>* covered) const {
  std::array<platform::PixelView, kpat::kCards> faces;
  for (int c = 0; c < kpat::kCards; ++c) faces[c] = renderFace(c, width, height, framing, covered ? &(*covered)[c] : nullptr);
  return faces;
}

}  // namespace decks
