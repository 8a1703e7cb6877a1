#include "support/Support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/x11/X11WindowClass.h"
#include "support/BugReportWindow.h"
#include "support/SupportSources.h"

namespace support {

Sources& sources() {
  static Sources s{
      {},
      [](const QUrl& url) { QDesktopServices::openUrl(url); },
      [] { return QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Save the bug report into")); }};
  return s;
}

QString instructionsPage() {
  const QString name = QStringLiteral("mivex-instructions.html");
  const QDir here(QCoreApplication::applicationDirPath());
  const QString candidates[] = {here.filePath(name), here.filePath(QStringLiteral("../share/doc/mivex/") + name)};
  for (const QString& path : candidates)
    if (QFileInfo::exists(path)) return QFileInfo(path).canonicalFilePath();
  return candidates[0];
}

namespace {
void open(const QUrl& url) {
  if (sources().openUrl) sources().openUrl(url);
}
}  // namespace

}  // namespace support

extern "C" {

void HelpFile() { support::open(QUrl::fromLocalFile(support::instructionsPage())); }

void Forum() { support::open(QUrl(QString::fromLatin1(support::kWebsite))); }

void RequestAFeature() { support::open(QUrl(QString::fromLatin1(support::kFeatureRequests))); }

void BugReport(const char* topic, std::uint64_t window) {
  support::Diagnostics diagnostics;
  if (support::sources().diagnostics) diagnostics = support::sources().diagnostics();
  if (window != 0) diagnostics.text += "Game window: 0x" + QString::number(window, 16).toStdString() + "\n";
  support::BugReportWindow dialog(topic != nullptr ? topic : "", std::move(diagnostics));
  // The program pauses its screen watch while a window of this class and title exists.
  platform::setX11WindowClass(static_cast<platform::WindowId>(dialog.winId()), "libBRDlg", "libBRDlg");
  dialog.exec();
}

}  // extern "C"
