#pragma once
// Keeps every window the assistant opens (its dialogs, their file choosers, the
// instructions window) above the main dialog, which may stay on top of all other
// windows, and inside the screen's free area.

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace app {

class DialogKeeper : public QObject {
  Q_OBJECT

 public:
  // Watches the application's windows as they are shown, for `mainWindow`.
  explicit DialogKeeper(QWidget* mainWindow);
  ~DialogKeeper() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Keep(QWidget& window);

  QPointer<QWidget> main_;
};

// Where a window whose frame is `frame` goes so that it lies inside `area`: as
// near to where it was as possible, and no larger than the area.
QRect FitInside(const QRect& frame, const QRect& area);

}  // namespace app
