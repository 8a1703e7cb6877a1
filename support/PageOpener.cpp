#include "support/PageOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

namespace support {
namespace {

// Runs the opener in the background and reports its exit status, or 0 once it has
// run for ten seconds: xdg-open waits for a browser it had to start, and the browser
// must outlive both this watcher and the program. The address is an argument, never
// part of the script.
constexpr const char* kWatcher =
    "xdg-open \"$1\" >/dev/null 2>&1 </dev/null &\n"
    "opener=$!\n"
    "n=0\n"
    "while kill -0 \"$opener\" 2>/dev/null; do\n"
    "  n=$((n + 1))\n"
    "  [ \"$n\" -gt 100 ] && exit 0\n"
    "  sleep 0.1\n"
    "done\n"
    "wait \"$opener\"\n";

}  // namespace

void openWithDesktop(const QUrl& url, std::function<void()> failed) {
  auto* watcher = new QProcess(QCoreApplication::instance());
  watcher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  auto reported = std::make_shared<bool>(false);
  auto fail = [watcher, reported, failed] {
    if (*reported) return;
    *reported = true;
    if (failed) failed();
    watcher->deleteLater();
  };
  QObject::connect(watcher, &QProcess::finished, watcher, [watcher, reported, fail](int code, QProcess::ExitStatus how) {
    if (how != QProcess::NormalExit || code != 0) return fail();
    *reported = true;
    watcher->deleteLater();
  });
  QObject::connect(watcher, &QProcess::errorOccurred, watcher, [fail](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) fail();
  });
  watcher->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(kWatcher),
                                             QStringLiteral("mivex-open"), url.toString(QUrl::FullyEncoded)});
}

}  // namespace support
