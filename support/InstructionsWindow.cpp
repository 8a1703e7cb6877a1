#include "support/InstructionsWindow.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "support/SupportSources.h"

namespace support {

InstructionsWindow::InstructionsWindow(const QString& path, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Freecell Mivex: instructions"));
  // A dialog, so that the window manager keeps it above the assistant, but with
  // the frame buttons of a window to read in.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  browser_ = new QTextBrowser(this);
  // The page is the program's own; links to elsewhere go to the browser, if any.
  browser_->setOpenExternalLinks(true);
  if (QFileInfo(path).isReadable())
    browser_->setSource(QUrl::fromLocalFile(path));
  else
    browser_->setPlainText(QStringLiteral("The instructions page %1 is missing. Reinstall the program.").arg(path));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(browser_);
  resize(720, 640);
}

InstructionsWindow* showInstructionsWindow(QWidget* owner) {
  static QPointer<InstructionsWindow> open;
  if (open.isNull()) open = new InstructionsWindow(instructionsPage(), owner);
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace support
