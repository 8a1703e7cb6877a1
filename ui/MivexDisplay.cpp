#include "ui/MivexDisplay.h"

#include <QPainter>
#include <algorithm>

#include "platform/PixelView.h"
#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace {

// The marker picture is drawn with its top-left corner this far up and left of its point.
constexpr int kMarkerOffset = 12;

QPoint qPoint(const engine::Point& p) { return QPoint(p.x, p.y); }

}  // namespace

MivexDisplay::MivexDisplay(QWidget* parent)
    : QWidget(parent), background_(ui::loadResourceImage(ui::items::kSkinBitmap)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers the whole control
  marker_.LoadResource(ui::items::kMarkerBitmap);
  // The choice of picture and the markers work on what the sources give.
  app::MovePictureSources& from = hint_.sources;
  from.boardPictureRect = [this] {
    const QRect r = sources.boardPictureRect ? sources.boardPictureRect() : QRect();
    return gamescreen::Rect{r.left(), r.top(), r.right(), r.bottom()};
  };
  auto point = [](const std::function<QPoint()>& f) {
    const QPoint p = f ? f() : kNoMarker;
    return engine::Point{p.x(), p.y()};
  };
  from.fromPoint = [this, point] { return point(sources.fromPoint); };
  from.toPoint = [this, point] { return point(sources.toPoint); };
  from.alwaysHint = [this] { return sources.alwaysHint && sources.alwaysHint(); };
}

QPoint MivexDisplay::ElementPosition(int index) { return qPoint(app::MovePicture::ElementPosition(index)); }

QRect MivexDisplay::TableRect(const QRect& boardPictureRect) {
  const engine::Point size = app::MovePicture::TableSize(
      {boardPictureRect.left(), boardPictureRect.top(), boardPictureRect.right(), boardPictureRect.bottom()});
  return QRect(kTableOrigin, QSize(size.x, size.y));
}

std::array<QPoint, MivexDisplay::kMarkerCount> MivexDisplay::markerPoints() const {
  std::array<QPoint, kMarkerCount> points;
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = qPoint(hint_.markerPoints()[i]);
  return points;
}

void MivexDisplay::SetReport(const std::string& report) {
  // The watch loop hands over the same report every half second; repainting an
  // unchanged display would only cost a flush to the X server.
  const bool same = ShowsTheSame(report);
  hint_.SetReport(report);
  if (!same) update();
}

bool MivexDisplay::ShowsTheSame(const std::string& report) const {
  if (!painted_ || report != hint_.report()) return false;
  // Markers change with every paint (blinking, or going after one showing), and
  // markers the last paint drew must be painted away even when none is left.
  const auto& markers = hint_.markerPoints();
  if (paintedMarkers_ || std::any_of(markers.begin(), markers.end(), [](const engine::Point& p) { return p.valid(); }))
    return false;
  if (report.empty()) return true;
  const int chosen = hint_.ChosenPicture();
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
  hint_.SetActions(actions);
  update();
}

void MivexDisplay::Clear() {
  actions_.clear();
  hint_.Clear();
  update();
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

void MivexDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);  // where the skin ends
  if (!background_.isNull())
    painter.drawImage(QPoint(0, 0), background_,
                      QRect(ui::layout::kDisplayX, ui::layout::kDisplayY, width(), height()));
  painted_ = true;
  paintedPicture_ = hint_.ChosenPicture();
  paintedMarkers_ = false;
  if (paintedPicture_ == kNoPicture) return;  // nothing read yet: background only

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

  for (const engine::Point& point : hint_.TakePaintMarkers()) {
    marker_.DrawTransparent(painter, point.x - kMarkerOffset, point.y - kMarkerOffset);
    paintedMarkers_ = true;
  }
}
