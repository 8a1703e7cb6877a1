#pragma once
// The move display in the upper part of the main dialog (item 1009). The dialog
// hands it every screen report and the engine's actions. For now it keeps both
// and paints the skin's display area; pictures of the game and the hint markers
// are not drawn yet.

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>


class MivexDisplay : public QWidget {
  Q_OBJECT

 public:
  explicit MivexDisplay(QWidget* parent = nullptr);

  // Stores the latest 20-character screen report and repaints.
  void SetReport(const std::string& report);
  // Stores the engine's action list (at most one code in practice) and repaints.
  void SetActions(const std::vector<int>& actions);

  const std::string& report() const { return report_; }
  const std::vector<int>& actions() const { return actions_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string report_;
  std::vector<int> actions_;
  QImage background_;  // the skin; the part under the display is drawn
};
