#pragma once
// A picture drawn with white (255, 255, 255) as its transparent colour.

#include <QImage>

class QPainter;

class CTransBmp {
 public:
  virtual ~CTransBmp() = default;

  // Takes a picture; a null image empties the bitmap.
  void SetImage(const QImage& image);
  // Loads resource `number`; false (and empty) when it is missing.
  bool LoadResource(int number);
  bool IsEmpty() const { return masked_.isNull(); }
  int Width() const { return masked_.width(); }
  int Height() const { return masked_.height(); }

  // Draws the picture at (x, y) in its own size, white pixels left out.
  void DrawTransparent(QPainter& painter, int x, int y) const;
  // The same, stretched smoothly to width x height.
  void DrawTransparentStretched(QPainter& painter, int x, int y, int width, int height) const;

 private:
  QImage masked_;  // the picture with white made fully transparent
  // masked_ stretched to the size it was last drawn at: the move display draws the
  // same table picture at the same size on every blink of its markers.
  mutable QImage stretched_;
};
