#include "ui/CTransBmp.h"

#include <QPainter>

#include "ui/ResourceImage.h"

void CTransBmp::SetImage(const QImage& image) {
  stretched_ = QImage();
  if (image.isNull()) {
    masked_ = QImage();
    return;
  }
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      line[x] = (line[x] | 0xFF000000u) == white ? 0u : (line[x] | 0xFF000000u);
  }
  masked_ = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool CTransBmp::LoadResource(int number) {
  SetImage(ui::loadResourceImage(number));
  return !IsEmpty();
}

void CTransBmp::DrawTransparent(QPainter& painter, int x, int y) const {
  if (!IsEmpty()) painter.drawImage(x, y, masked_);
}

namespace {

void drawStretched(QPainter& painter, const QRect& target, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  painter.restore();
}

// True when the painter puts a picture's pixels onto device pixels one to one.
bool drawsOneToOne(const QPainter& painter) {
  const QTransform t = painter.combinedTransform() * painter.deviceTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == static_cast<int>(t.dx()) &&
         t.dy() == static_cast<int>(t.dy());
}

}  // namespace

void CTransBmp::DrawTransparentStretched(QPainter& painter, int x, int y, int width, int height) const {
  if (IsEmpty() || width <= 0 || height <= 0) return;
  if (!drawsOneToOne(painter)) {
    drawStretched(painter, QRect(x, y, width, height), masked_);
    return;
  }
  // Stretched once onto a transparent picture of the size, which, drawn as it is,
  // gives the very pixels that stretching straight onto the target gives.
  if (stretched_.size() != QSize(width, height)) {
    stretched_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    stretched_.fill(Qt::transparent);
    QPainter onto(&stretched_);
    drawStretched(onto, QRect(0, 0, width, height), masked_);
  }
  painter.drawImage(x, y, stretched_);
}
