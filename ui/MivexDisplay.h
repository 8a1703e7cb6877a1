#pragma once
// The move display in the upper part of the main dialog (item 1009). It shows what
// the assistant sees and proposes: a small picture of the card table with red
// markers on the source and destination of the next move, or, while the game
// shows one of its own screens or buttons, the picture of that element with the
// marker on it when the next action is a click on it. It has no text and takes no
// input; the dialog feeds it the latest screen report and the engine's actions.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/MovePicture.h"
#include "ui/CTransBmp.h"
#include "ui/CachedTransBmp.h"

namespace platform {
class PixelView;
}

// Where the display finds the pictures of the game, the move record and the
// hint setting. Every function may be empty: an empty picture function means
// "no picture yet", an empty point function "no point", an empty setting false.
struct DisplaySources {
  // The last capture of the card table, and the inclusive rectangle of the
  // game-window image it shows (left, top, right, bottom).
  std::function<const platform::PixelView*()> boardPicture;
  std::function<QRect()> boardPictureRect;
  // Capture i (0..19) of each screen element as first seen; null or empty before.
  std::function<const platform::PixelView*(int index)> elementPicture;
  // The move record, in the coordinates of boardPictureRect; (-1, -1) = absent.
  std::function<QPoint()> fromPoint;
  std::function<QPoint()> toPoint;
  // The AlwaysHint setting: markers blink instead of showing once.
  std::function<bool()> alwaysHint;
};

class MivexDisplay : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMarkerCount = app::MovePicture::kMarkerCount;
  static constexpr int kElementCount = app::MovePicture::kElementCount;
  static constexpr QPoint kNoMarker{-1, -1};
  // Where the table picture is drawn.
  static constexpr QPoint kTableOrigin{app::MovePicture::kTableOrigin.x, app::MovePicture::kTableOrigin.y};

  explicit MivexDisplay(QWidget* parent = nullptr);

  // Stores the latest 20-character screen report and repaints, unless the display
  // would show exactly what it shows already (same report and pictures, no marker).
  void SetReport(const std::string& report);
  // Places the markers for the first action of the list (17: the move record's
  // two points on the table picture; 0..13: the picture of that screen element),
  // restarts the blink and repaints. An empty list leaves no marker.
  void SetActions(const std::vector<int>& actions);
  // Forgets the report, the actions and the markers: the display shows its
  // background only, as before the first read (the game is gone).
  void Clear();

  // What the display reads at paint time; the dialog sets it once.
  DisplaySources sources;

  const std::string& report() const { return hint_.report(); }
  const std::vector<int>& actions() const { return actions_; }
  std::array<QPoint, kMarkerCount> markerPoints() const;
  // Top-left corner at which the picture of screen element `index` is drawn.
  static QPoint ElementPosition(int index);
  // The table picture's drawn rectangle for a board rectangle of that size.
  static QRect TableRect(const QRect& boardPictureRect);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The picture the paint shows: a screen element's (its index), the table's
  // (kTablePicture) or none (kNoPicture).
  static constexpr int kTablePicture = app::MovePicture::kTablePicture;
  static constexpr int kNoPicture = app::MovePicture::kNoPicture;
  const platform::PixelView* ElementView(int index) const;
  // Whether a paint now would draw what the last paint drew.
  bool ShowsTheSame(const std::string& report) const;
  void DrawElementPicture(QPainter& painter, int index);

  // The choice of picture, the markers and their blinking.
  app::MovePicture hint_;
  std::vector<int> actions_;
  QImage background_;  // the skin; the part under the display is drawn
  CTransBmp marker_;   // the red diamond
  // The table and element pictures as last prepared for drawing.
  CachedTransBmp tablePicture_;
  std::array<CachedTransBmp, kElementCount> elementPictures_;
  int paintedPicture_ = kNoPicture;  // what the last paint chose, with its table rectangle
  QRect paintedTableRect_;
  bool painted_ = false;
  bool paintedMarkers_ = false;  // the last paint drew at least one marker
};
