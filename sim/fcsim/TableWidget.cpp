/*
 * Plays the table in a Qt window: mouse events go to a session, and painting builds a scene from
 * it, draws that into a page buffer and shows the buffer in the window. One clock, started in the
 * constructor, times both presses and slides. Code that presses or advances the session calls
 * logMoves afterwards, which compares the session's move count with what it has already written.
 */
#include "sim/fcsim/TableWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

#include "sim/game/SceneBuilder.h"
#include "sim/game/Screens.h"
#include "sim/render/Renderer.h"

namespace sim {

namespace {
// Covered suit corners and pixel noise change this often, like an animation.
constexpr int kAnimationMs = 400;
}  // namespace

TableWidget::TableWidget(const Options& options, QWidget* parent)
    : QWidget(parent), session_(options), recorder_(options), movesFile_(options.moves) {
  if (options.resizable) {
    setMinimumSize(kPageWidth, kPageHeight);
    resize(kPageWidth, kPageHeight);
  } else {
    setFixedSize(kPageWidth, kPageHeight);
  }
  // Without tracking, Qt reports mouse moves only while a button is held, and hover would not
  // work.
  setMouseTracking(true);
  // paintEvent covers the whole widget itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  clock_.start();
  session_.setFinishedHandler([this](const GameRecord& r) { finished(r); });
  session_.open(screenFromName(options.start).value_or(Screen::Welcome), 0);
  if (options.hideSuits > 0 || options.noise > 0) {
    connect(&animation_, &QTimer::timeout, this, [this]() {
      session_.tick();
      update();
    });
    animation_.start(kAnimationMs);
  }
  // Sliding cards move on about sixty times a second until they have landed.
  connect(&motion_, &QTimer::timeout, this, [this]() {
    session_.advance(static_cast<std::uint64_t>(clock_.elapsed()));
    logMoves();
    if (!session_.slide()) motion_.stop();
    update();
  });
}

void TableWidget::paintEvent(QPaintEvent*) {
  session_.advance(static_cast<std::uint64_t>(clock_.elapsed()));
  logMoves();
  drawPage(buildScene(session_), page_);
  // The image borrows the page's pixels without copying them, so page_ has to stay unchanged until
  // drawImage is done.
  const QImage image(page_.row(0), page_.width(), page_.height(), static_cast<qsizetype>(page_.stride()),
                     QImage::Format_BGR888);
  QPainter painter(this);
  // A window larger than the page shows the page at its top-left corner.
  if (width() > page_.width() || height() > page_.height()) painter.fillRect(rect(), QColor(64, 64, 64));
  painter.drawImage(0, 0, image);
}

void TableWidget::pressed(QMouseEvent* event, bool isDouble) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const auto now = static_cast<std::uint64_t>(clock_.elapsed());
  if (isDouble) {
    session_.doublePress(p.x(), p.y(), now);
  } else {
    session_.press(p.x(), p.y(), now);
  }
  logMoves();
  if (session_.slide() && !motion_.isActive()) motion_.start(16);
  update();
}

void TableWidget::mousePressEvent(QMouseEvent* event) { pressed(event, false); }

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event) { pressed(event, true); }

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (session_.hover(p.x(), p.y())) update();
}

void TableWidget::leaveEvent(QEvent*) {
  if (session_.hover(-1, -1)) update();
}

void TableWidget::logMoves() {
  if (movesFile_.empty()) return;
  const std::uint32_t deal = session_.dealNumber();
  const int moves = session_.moves();
  // Another deal number, or a count below the logged one, restarts the log: after 40 logged moves,
  // a count of 0 on the same deal sets it back to 0.
  if (deal != loggedDeal_ || moves < loggedMoves_) {
    loggedDeal_ = deal;
    loggedMoves_ = 0;
  }
  // With 3 logged and 5 made, this writes moves 4 and 5. The counter advances even when a write
  // fails, so a failed line is reported once and not retried.
  for (; loggedMoves_ < moves; ++loggedMoves_) {
    std::string error;
    if (!appendMove(movesFile_, deal, loggedMoves_ + 1, &error)) std::fprintf(stderr, "fcsim: %s\n", error.c_str());
  }
}

void TableWidget::finished(const GameRecord& record) {
  std::string error;
  if (!recorder_.record(record, &error)) std::fprintf(stderr, "fcsim: %s\n", error.c_str());
  if (recorder_.done()) emit gamesDone();
}

}  // namespace sim
