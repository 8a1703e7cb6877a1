/*
 * Builds the labels and the bar chart once, then refills them from the figures passed to
 * ShowFigures. The totals come from the whole history, while the chart draws only the last
 * kChartDays entries of the per-day counts. FillChart replaces the series and both axes on each
 * call, so nothing of an earlier call stays in the chart. The labels are empty until the first
 * ShowFigures.
 */
#include "app/CStatisticsDlg.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// "1 game, 1 won" or "5 games, 3 won".
QString countsText(int games, int wins) {
  const QString noun = games == 1 ? QStringLiteral("game") : QStringLiteral("games");
  return QStringLiteral("%1 %2, %3 won").arg(games).arg(noun).arg(wins);
}

// Labels every `step`-th whole number from 0 to a top that holds `largest`.
void fitCountAxis(QValueAxis& axis, int largest) {
  // A fifth of `largest`, rounded up, keeps the axis to about five steps: 12 gives step 3 and top
  // 12, 7 gives step 2 and top 8.
  const int step = std::max(1, (largest + 4) / 5);
  // With no games the rounding gives 0; the outer max lifts the top to 1, so the range is never
  // empty.
  const int top = std::max(step, (largest + step - 1) / step * step);
  axis.setRange(0, top);
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(0);
  axis.setTickInterval(step);
  axis.setLabelFormat(QStringLiteral("%d"));
}

}  // namespace

CStatisticsDlg::CStatisticsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Statistics"));
  session_ = new QLabel(this);
  allTime_ = new QLabel(this);
  note_ = new QLabel(this);
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  chart_ = new QChart();
  chart_->setTitle(QStringLiteral("Games and wins per day"));
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chartView_ = new QChartView(chart_, this);  // owns the chart
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumSize(560, 320);
  // A plain button rather than a standard button box: the box loads the style's
  // themed icon, whose cache breaks the exit of a program whose application object
  // is a static one (as in tests).
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  // Otherwise Enter in the dialog would press Close.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(session_);
  layout->addWidget(allTime_);
  layout->addWidget(chartView_, 1);
  layout->addWidget(note_);
  layout->addWidget(close, 0, Qt::AlignRight);
}

QString CStatisticsDlg::sessionLine() const { return session_->text(); }
QString CStatisticsDlg::allTimeLine() const { return allTime_->text(); }
QString CStatisticsDlg::noteLine() const { return note_->text(); }

void CStatisticsDlg::ShowFigures(const StatisticsFigures& figures) {
  const std::vector<app::GameRecord>& games = figures.history.games;
  session_->setText(QStringLiteral("This session: ") + countsText(figures.sessionGames, figures.sessionWins));
  allTime_->setText(QStringLiteral("All time: ") +
                    countsText(static_cast<int>(games.size()), app::CountWins(games)));

  QStringList notes;
  const QString file = QString::fromStdString(figures.historyFile);
  if (figures.writeFailed) notes << QStringLiteral("The last game could not be saved to %1.").arg(file);
  if (figures.history.unreadable) notes << QStringLiteral("The history %1 could not be read.").arg(file);
  if (figures.history.damagedLines > 0)
    notes << QStringLiteral("%1 damaged line(s) of the history were skipped.").arg(figures.history.damagedLines);
  // The plain path appears only when there is no problem to tell; several problems share the one
  // note.
  if (notes.isEmpty()) notes << QStringLiteral("History: %1").arg(file);
  note_->setText(notes.join(QLatin1Char(' ')));

  FillChart(app::CountPerDay(games));
}

void CStatisticsDlg::FillChart(const std::vector<app::DayCount>& days) {
  chart_->removeAllSeries();
  // removeAxis hands the axis back to the caller, so it is deleted here; removeAllSeries has
  // already deleted the series with their bar sets. axes() returns a list of its own, which the
  // removals do not disturb.
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  // With 20 entries the chart starts at index 6. These are the latest days only if `days` runs
  // from oldest to newest.
  const auto first = days.size() > static_cast<std::size_t>(kChartDays) ? days.end() - kChartDays : days.begin();
  auto* gamesSet = new QBarSet(QStringLiteral("Games"));
  auto* winsSet = new QBarSet(QStringLiteral("Won"));
  QStringList dates;
  int largest = 0;
  for (auto day = first; day != days.end(); ++day) {
    *gamesSet << day->games;
    *winsSet << day->wins;
    // Only games are measured, so the axis holds the wins as long as no day has more wins than
    // games.
    largest = std::max(largest, day->games);
    dates << QDate(day->date.year, day->date.month, day->date.day).toString(QStringLiteral("d MMM"));
  }
  auto* series = new QBarSeries();
  series->append(gamesSet);
  series->append(winsSet);
  chart_->addSeries(series);

  auto* dateAxis = new QBarCategoryAxis();
  dateAxis->append(dates);
  dateAxis->setLabelsAngle(-90);  // a fortnight of dates side by side would be cut short
  chart_->addAxis(dateAxis, Qt::AlignBottom);
  // An axis can be attached only once both it and the series belong to the chart, hence addSeries,
  // addAxis, then attachAxis.
  series->attachAxis(dateAxis);
  auto* countAxis = new QValueAxis();
  fitCountAxis(*countAxis, largest);
  chart_->addAxis(countAxis, Qt::AlignLeft);
  series->attachAxis(countAxis);
}
