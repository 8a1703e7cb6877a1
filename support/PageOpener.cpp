#include "support/PageOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

namespace support {

void openWithDesktop(const QUrl& url, std::function<void()> failed) {
  // xdg-open may wait for a browser it had to start, for as long as that runs. It
  // stays a child of the application until then; ending it when the program ends
  // leaves the browser open.
  auto* opener = new QProcess(QCoreApplication::instance());
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  auto done = std::make_shared<bool>(false);
  auto finish = [opener, done, failed](bool ok) {
    if (*done) return;
    *done = true;
    if (!ok && failed) failed();
    opener->deleteLater();
  };
  QObject::connect(opener, &QProcess::finished, opener, [finish](int code, QProcess::ExitStatus how) {
    finish(how == QProcess::NormalExit && code == 0);
  });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) finish(false);
  });
  // The address is one argument: no shell sees it.
  opener->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace support
