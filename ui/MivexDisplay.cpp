#include "ui/MivexDisplay.h"

#include <QPainter>
#include <algorithm>

#include "platform/PixelView.h"
#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace {

constexpr int kPlayMoveAction = 17;
// Report positions whose pictures stand for the screen showing (scanned first),
// and those shown only when the marker points at them.
constexpr int kLastScreenElement = 12;
constexpr int kMarkedElements[] = {12, 13, 14};
// Paints after which a blinking marker is taken away.
constexpr int kBlinkPaints = 5;
// The marker picture is drawn with its top-left corner this far up and left of its point.
constexpr int kMarkerOffset = 12;

bool present(const QPoint& p) { return p.x() > -1 && p.y() > -1; }

// The table picture's scale on one axis: the drawn size over the captured size.
double scaleOf(int drawn, int captured) { return static_cast<double>(drawn) / captured; }

}  // namespace

MivexDisplay::MivexDisplay(QWidget* parent)
    : QWidget(parent), background_(ui::loadResourceImage(ui::items::kSkinBitmap)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers the whole control
  marker_.LoadResource(ui::items::kMarkerBitmap);
  markers_.fill(kNoMarker);
  previousMarkers_.fill(kNoMarker);
}

QPoint MivexDisplay::ElementPosition(int index) {
  switch (index) {
    case 0: return {60, 60};
    case 6: return {60, 62};
    case 12: return {60, 60};
    case 13: return {60, 61};
  }
  return {60, 80};
}

QRect MivexDisplay::TableRect(const QRect& boardPictureRect) {
  return QRect(kTableOrigin, QSize(std::min(kTableMaxWidth, boardPictureRect.width()),
                                   std::min(kTableMaxHeight, boardPictureRect.height())));
}

void MivexDisplay::SetReport(const std::string& report) {
  // The watch loop hands over the same report every half second; repainting an
  // unchanged display would only cost a flush to the X server.
  const bool same = ShowsTheSame(report);
  report_ = report;
  if (!same) update();
}

bool MivexDisplay::ShowsTheSame(const std::string& report) const {
  if (!painted_ || report != report_) return false;
  // Markers change with every paint (blinking, or going after one showing), and
  // markers the last paint drew must be painted away even when none is left.
  if (paintedMarkers_ || std::any_of(markers_.begin(), markers_.end(), present)) return false;
  if (report_.empty()) return true;
  const int chosen = ChosenPicture();
  if (chosen != paintedPicture_) return false;
  if (chosen == kTablePicture) {
    const platform::PixelView* board = sources.boardPicture ? sources.boardPicture() : nullptr;
    const QRect boardRect = sources.boardPictureRect ? sources.boardPictureRect() : QRect();
    return board != nullptr && !board->empty() && TableRect(boardRect) == paintedTableRect_ &&
           tablePicture_.IsOf(*board);
  }
  if (chosen >= 0) {
    const platform::PixelView* view = ElementView(chosen);
    return view != nullptr && !view->empty() && elementPictures_[static_cast<std::size_t>(chosen)].IsOf(*view);
  }
  return true;
}

void MivexDisplay::SetActions(const std::vector<int>& actions) {
  actions_ = actions;
  paintCounter_ = 0;
  markers_.fill(kNoMarker);
  if (!actions.empty()) {
    const int code = actions.front();
    if (code == kPlayMoveAction) {
      const QRect board = sources.boardPictureRect ? sources.boardPictureRect() : QRect();
      // A board rectangle without area has no scale: the move cannot be placed.
      if (board.width() > 0 && board.height() > 0) {
        const QRect drawn = TableRect(board);
        const double sx = scaleOf(drawn.width(), board.width());
        const double sy = scaleOf(drawn.height(), board.height());
        const QPoint move[2] = {sources.fromPoint ? sources.fromPoint() : kNoMarker,
                                sources.toPoint ? sources.toPoint() : kNoMarker};
        for (int i = 0; i < 2; ++i) {
          if (move[i] == kNoMarker) continue;
          markers_[i] = QPoint(static_cast<int>((move[i].x() - board.left()) * sx + kTableOrigin.x()),
                               static_cast<int>((move[i].y() - board.top()) * sy + kTableOrigin.y()));
        }
      }
    } else {
      markers_[0] = ElementPosition(code);
    }
  }
  // A new hint shows its markers at once; the same hint again keeps blinking.
  if (markers_ != previousMarkers_) blinkPhase_ = false;
  previousMarkers_ = markers_;
  update();
}

void MivexDisplay::Clear() {
  actions_.clear();
  markers_.fill(kNoMarker);
  previousMarkers_.fill(kNoMarker);
  paintCounter_ = 0;
  blinkPhase_ = false;
  SetReport(std::string());
}

bool MivexDisplay::ReportHasX(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < report_.size() && report_[index] == 'X';
}

const platform::PixelView* MivexDisplay::ElementView(int index) const {
  if (index < 0 || index >= kElementCount || !sources.elementPicture) return nullptr;
  return sources.elementPicture(index);
}

void MivexDisplay::DrawElementPicture(QPainter& painter, int index) {
  const platform::PixelView* view = ElementView(index);
  if (view != nullptr && !view->empty()) {
    const QPoint at = ElementPosition(index);
    elementPictures_[static_cast<std::size_t>(index)].Of(*view).DrawTransparent(painter, at.x(), at.y());
  }
}

int MivexDisplay::ChosenPicture() const {
  // An element picture not captured yet draws nothing but still stands for its
  // element: the table picture is then left out.
  for (int i = 0; i <= kLastScreenElement; ++i)
    if (ReportHasX(i)) return i;
  for (int j : kMarkedElements)
    if (ReportHasX(j) && markers_[0] == ElementPosition(j)) return j;
  return kTablePicture;
}

void MivexDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);  // where the skin ends
  if (!background_.isNull())
    painter.drawImage(QPoint(0, 0), background_,
                      QRect(ui::layout::kDisplayX, ui::layout::kDisplayY, width(), height()));
  painted_ = true;
  paintedPicture_ = kNoPicture;
  paintedMarkers_ = false;
  if (report_.empty()) return;  // nothing read yet: background only

  paintedPicture_ = ChosenPicture();
  if (paintedPicture_ >= 0) {
    DrawElementPicture(painter, paintedPicture_);
  } else {
    const platform::PixelView* board = sources.boardPicture ? sources.boardPicture() : nullptr;
    const QRect boardRect = sources.boardPictureRect ? sources.boardPictureRect() : QRect();
    paintedTableRect_ = TableRect(boardRect);
    if (board != nullptr && !board->empty()) {
      const QRect& drawn = paintedTableRect_;
      tablePicture_.Of(*board).DrawTransparentStretched(painter, drawn.x(), drawn.y(), drawn.width(), drawn.height());
    }
  }

  const bool alwaysHint = AlwaysHint();
  for (QPoint& point : markers_) {
    if (!present(point)) continue;
    if (!blinkPhase_ || !alwaysHint) {
      marker_.DrawTransparent(painter, point.x() - kMarkerOffset, point.y() - kMarkerOffset);
      paintedMarkers_ = true;
    }
    if (paintCounter_ > kBlinkPaints || !alwaysHint) point = kNoMarker;
  }
  ++paintCounter_;
  blinkPhase_ = !blinkPhase_;
}
