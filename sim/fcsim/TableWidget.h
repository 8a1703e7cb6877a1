#pragma once
// The window content of fcsim: shows the 848 x 600 page of the stand-in game and
// passes the mouse to it (presses, Qt's double clicks, hover). Finished deals go to
// the results file, card moves to the moves file; once --games deals have finished
// it emits gamesDone().

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/PixelView.h"
#include "sim/game/ResultsRecorder.h"
#include "sim/game/Session.h"

namespace sim {

class TableWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TableWidget(const Options& options, QWidget* parent = nullptr);

  const Session& session() const { return session_; }
  // The page as last drawn.
  const platform::PixelView& page() const { return page_; }
  // Whether a finished deal could not be written to the results file.
  bool resultsFailed() const { return recorder_.failed(); }

 signals:
  void gamesDone();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void pressed(QMouseEvent* event, bool isDouble);
  void finished(const GameRecord& record);
  // Appends a line to the moves file for each move made since the last call.
  void logMoves();

  Session session_;
  ResultsRecorder recorder_;
  QElapsedTimer clock_;
  QTimer animation_;
  QTimer motion_;  // runs while a card slides (--animate)
  platform::PixelView page_;
  std::string movesFile_;
  std::uint32_t loggedDeal_ = 0;
  int loggedMoves_ = 0;
};

}  // namespace sim
