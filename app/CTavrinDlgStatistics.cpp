// The main dialog's Statistics window.

#include "app/CStatisticsDlg.h"
#include "app/CTavrinDlg.h"

// The window is created only while statistics_ is null and reused otherwise. Figures go in before
// show(), and raise() with activateWindow() bring forward one already open behind others.
void CTavrinDlg::ShowStatistics(const StatisticsFigures& figures) {
  if (!statistics_) statistics_ = new CStatisticsDlg(this);
  statistics_->ShowFigures(figures);
  statistics_->show();
  statistics_->raise();
  statistics_->activateWindow();
}

bool CTavrinDlg::StatisticsWindowOpen() { return !statistics_.isNull(); }

void CTavrinDlg::RefreshStatistics(const StatisticsFigures& figures) {
  if (statistics_) statistics_->ShowFigures(figures);
}

void CTavrinDlg::OnStatistics() { loop_.OnStatistics(); }
