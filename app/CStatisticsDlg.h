#pragma once
// The Statistics window: the games and wins of this session and of all time, and a
// chart of games and wins per day from the history of games. Opened from the Help
// menu and the tray menu; it stays open beside the main dialog and is refreshed
// when a game is counted.

#include <QDialog>
#include <string>

#include "app/GameHistory.h"
#include "app/StatisticsFigures.h"

class QChart;
class QChartView;
class QLabel;

class CStatisticsDlg : public QDialog {
  Q_OBJECT

 public:
  // The chart shows the latest days with games, at most this many.
  static constexpr int kChartDays = 14;

  explicit CStatisticsDlg(QWidget* parent = nullptr);

  // Fills the lines and draws the chart afresh.
  void ShowFigures(const StatisticsFigures& figures);

  QString sessionLine() const;
  QString allTimeLine() const;
  QString noteLine() const;
  QChart* chart() const { return chart_; }

 private:
  void FillChart(const std::vector<app::DayCount>& days);

  QLabel* session_ = nullptr;
  QLabel* allTime_ = nullptr;
  QLabel* note_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
};
