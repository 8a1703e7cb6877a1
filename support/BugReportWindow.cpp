/*
 * Builds the bug report dialog and carries a click on Save through to the files. OnSave asks for a
 * folder through the shared sources() hooks and hands it to SaveInto, which writes with saveReport
 * and shows the outcome in the status label. The dialog is accepted only after a successful save,
 * so a failed one leaves the typed text in place for another try.
 */
#include "support/BugReportWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace support {

BugReportWindow::BugReportWindow(const std::string& topic, Diagnostics diagnostics, QWidget* parent)
    : QDialog(parent), topic_(topic), diagnostics_(std::move(diagnostics)) {
  setWindowTitle(QStringLiteral("Send Bug Report"));
  auto* intro = new QLabel(
      QStringLiteral("Describe what went wrong: what you did, what you expected and what happened.\n"
                     "Save writes your text, the program's diagnostics and a picture of the game window\n"
                     "into a folder you choose. Nothing is sent anywhere."),
      this);
  editor_ = new QPlainTextEdit(this);
  editor_->setMinimumSize(420, 180);
  status_ = new QLabel(this);
  save_ = new QPushButton(QStringLiteral("Save..."), this);
  save_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  // The stretch gives the status text all spare width and keeps the buttons at the right.
  buttons->addWidget(status_, 1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel);
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(intro);
  rows->addWidget(editor_, 1);
  rows->addLayout(buttons);
  connect(save_, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString BugReportWindow::statusText() const { return status_->text(); }

void BugReportWindow::OnSave() {
  // A missing hook yields an empty name, which is then treated like a cancelled choice.
  const QString folder = sources().chooseFolder ? sources().chooseFolder() : QString();
  if (folder.isEmpty()) return;
  if (SaveInto(folder)) accept();
}

bool BugReportWindow::SaveInto(const QString& folder) {
  const SavedReport saved = saveReport(folder.toStdString(), topic_, editor_->toPlainText().toStdString(), diagnostics_);
  if (!saved.saved) {
    status_->setText(QStringLiteral("Cannot write into %1. Choose another folder.").arg(folder));
    return false;
  }
  // A report without a picture (no game seen yet) is still worth keeping.
  savedAs_ = QString::fromStdString(saved.reportPath);
  // Both values go in through one arg call, so a "%2" within the path is not taken for a
  // placeholder.
  const QString said = QStringLiteral("Bug report saved as %1%2")
                           .arg(QDir::toNativeSeparators(savedAs_),
                                saved.pictured ? QString() : QStringLiteral(" (no game picture)"));
  status_->setText(said);
  // OnSave closes the window right after a success, so the notice hook repeats the message beyond
  // it.
  if (sources().notice) sources().notice(said);
  return true;
}

}  // namespace support
