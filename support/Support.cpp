/*
 * Provides the C entry points for help, web pages and bug reports on top of replaceable hooks kept
 * in sources(). Pages pass through openOrCopy, which gives the address to the openUrl hook and, if
 * failure is reported, copies it to the clipboard and runs the caller's fallback. BugReport
 * collects diagnostics through another hook and runs a modal dialog.
 */
#include "support/Support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/x11/X11WindowClass.h"
#include "support/BugReportWindow.h"
#include "support/InstructionsWindow.h"
#include "support/PageOpener.h"
#include "support/SupportSources.h"

namespace support {

// Built on the first call and returned by reference, so a hook assigned by a caller stays in force
// for later ones.
Sources& sources() {
  static Sources s{{},
                   openWithDesktop,
                   [] {
                     // While the bug report dialog is modal, the folder chooser must open above
                     // it; the owner serves when no modal window is up.
                     QWidget* above = QApplication::activeModalWidget();
                     return QFileDialog::getExistingDirectory(above != nullptr ? above : sources().owner.data(),
                                                              QStringLiteral("Save the bug report into"));
                   },
                   {},
                   {}};
  return s;
}

QString instructionsPage() {
  const QString name = QStringLiteral("mivex-instructions.html");
  const QDir here(QCoreApplication::applicationDirPath());
  const QString candidates[] = {here.filePath(name), here.filePath(QStringLiteral("../share/doc/mivex/") + name)};
  // The page beside the program wins over the one in the share folder. If neither exists, the
  // first path is still returned, so that the instructions window can name what is missing.
  for (const QString& path : candidates)
    if (QFileInfo::exists(path)) return QFileInfo(path).canonicalFilePath();
  return candidates[0];
}

namespace {

void tell(const QString& text) {
  if (sources().notice) sources().notice(text);
}

// Opens `url`; when nothing can, copies the address and runs `fallBack`.
void openOrCopy(const QUrl& url, std::function<void(const QString& address)> fallBack) {
  // Without the hook nothing happens at all: no copy and no fallback.
  if (!sources().openUrl) return;
  // Captures by value, because the failure may be reported after this function has returned.
  sources().openUrl(url, [url, fallBack] {
    const QString address = url.toString();
    QGuiApplication::clipboard()->setText(address);
    fallBack(address);
  });
}

}  // namespace

void openPage(const QUrl& url, const QString& what) {
  openOrCopy(url, [what](const QString& address) {
    tell(QStringLiteral("%1: no browser could open it. Paste the copied address into a browser: %2")
             .arg(what, address));
  });
}

}  // namespace support

extern "C" {

void HelpFile() {
  // Without a browser the program shows the page itself.
  support::openOrCopy(QUrl::fromLocalFile(support::instructionsPage()), [](const QString& address) {
    support::showInstructionsWindow(support::sources().owner);
    support::tell(QStringLiteral("Instructions: no browser could open them; shown in a window instead. "
                                 "Address copied: %1")
                      .arg(address));
  });
}

void Forum() { support::openPage(QUrl(QString::fromLatin1(support::kWebsite)), QStringLiteral("Website")); }

void RequestAFeature() {
  support::openPage(QUrl(QString::fromLatin1(support::kFeatureRequests)), QStringLiteral("Request a feature"));
}

void BugReport(const char* topic, std::uint64_t window) {
  support::Diagnostics diagnostics;
  if (support::sources().diagnostics) diagnostics = support::sources().diagnostics();
  // Added after the snapshot, which would otherwise overwrite it; a window of 0 adds nothing.
  diagnostics.text += support::gameWindowLine(window);
  // A null topic becomes an empty one, since a std::string must not be built from a null pointer.
  support::BugReportWindow dialog(topic != nullptr ? topic : "", std::move(diagnostics), support::sources().owner);
  // The program pauses its screen watch while a window of this class and title exists.
  platform::setX11WindowClass(static_cast<platform::WindowId>(dialog.winId()), "libBRDlg", "libBRDlg");
  // The winId() call has already created the native window, so its class is set before exec shows
  // it.
  dialog.exec();
}

}  // extern "C"
