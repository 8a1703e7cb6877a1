#pragma once
// A window's frame as the X server and the window manager have it (xwininfo and
// _NET_FRAME_EXTENTS), not as Qt last heard of it.

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace xframe {

inline QString ask(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(10000);
  return QString::fromLatin1(p.readAllStandardOutput());
}

struct Frame {
  QRect outer;      // the frame's outer rectangle on the screen; empty while unknown
  int titleHeight;  // rows above the client area
};

inline Frame frameOf(QWidget& window) {
  const QString id = QString::number(window.winId());
  const QString info = ask("xwininfo", {"-id", id});
  const auto number = [&info](const char* label) {
    return QRegularExpression(QString(label) + R"(:\s*(-?\d+))").match(info).captured(1).toInt();
  };
  const QStringList extents =
      ask("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',', Qt::SkipEmptyParts);
  if (extents.size() != 4) return {{}, 0};
  const int left = extents[0].trimmed().toInt(), right = extents[1].trimmed().toInt();
  const int top = extents[2].trimmed().toInt(), bottom = extents[3].trimmed().toInt();
  return {QRect(number("Absolute upper-left X") - left, number("Absolute upper-left Y") - top,
                number("Width") + left + right, number("Height") + top + bottom),
          top};
}

}  // namespace xframe
