#include "ui/CTransBmp.h"

#include <QPainter>

#include "ui/ResourceImage.h"

void CTransBmp::SetImage(const QImage& image) {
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

void CTransBmp::DrawTransparentStretched(QPainter& painter, int x, int y, int width, int height) const {
  if (IsEmpty() || width <= 0 || height <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(x, y, width, height), masked_);
  painter.restore();
}
