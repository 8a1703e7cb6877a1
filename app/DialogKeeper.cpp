#include "app/DialogKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace app {

QRect FitInside(const QRect& frame, const QRect& area) {
  const int width = std::min(frame.width(), area.width());
  const int height = std::min(frame.height(), area.height());
  const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - width);
  const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - height);
  return QRect(left, top, width, height);
}

DialogKeeper::DialogKeeper(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
  qApp->installEventFilter(this);
}

DialogKeeper::~DialogKeeper() { qApp->removeEventFilter(this); }

bool DialogKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  const Qt::WindowType type = window->windowType();
  // Menus, tool tips and the like place themselves; another main dialog (tests run
  // several) is no dialog of this one.
  if (!window->isWindow() || (type != Qt::Dialog && type != Qt::Window) || main_.isNull() || window == main_ ||
      window->inherits("CSkinDialog"))
    return false;
  Keep(*window);
  return false;
}

void DialogKeeper::Keep(QWidget& window) {
  // Shown before the window reaches the screen: a window transient for the main
  // dialog is stacked above it by the window manager, also when that one is on top.
  QWindow* handle = window.windowHandle();
  if (handle != nullptr && handle->transientParent() == nullptr && main_->windowHandle() != nullptr)
    handle->setTransientParent(main_->windowHandle());

  QScreen* screen = window.screen() != nullptr ? window.screen() : main_->screen();
  if (screen == nullptr) return;
  // Before the window is mapped its frame is unknown: the main dialog's frame is
  // the best guess of what the window manager adds.
  const QRect mainFrame = main_->frameGeometry();
  const QRect mainInner = main_->geometry();
  // A resizable window may get a grip along its bottom that the fixed-size main
  // dialog has not.
  constexpr int kGripAllowance = 10;
  const QMargins frame(mainInner.left() - mainFrame.left(), mainInner.top() - mainFrame.top(),
                       mainFrame.right() - mainInner.right(),
                       std::max(mainFrame.bottom() - mainInner.bottom(), kGripAllowance));
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QRect area = screen->availableGeometry();
  // A top-level window's pos() and move() are those of its frame.
  const QRect fitted = FitInside(QRect(window.pos(), window.size() + frameSize), area);
  window.setMaximumSize((area.size() - frameSize).expandedTo(QSize(1, 1)));
  if (fitted.size() - frameSize != window.size()) window.resize(fitted.size() - frameSize);
  if (fitted.topLeft() != window.pos()) window.move(fitted.topLeft());
}

}  // namespace app
