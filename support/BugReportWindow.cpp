#include "support/BugReportWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace support {
namespace {

// Creates a new file: an existing one is never overwritten.
bool writeText(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// `name` with " (n)" before its extension from the second report on.
QString numbered(const char* name, int n) {
  const QString plain = QString::fromLatin1(name);
  if (n == 1) return plain;
  const qsizetype dot = plain.lastIndexOf(u'.');
  return plain.left(dot) + QStringLiteral(" (%1)").arg(n) + plain.mid(dot);
}

// The first number whose three file names are all free in `dir`; earlier reports
// in the same folder are kept.
int freeReportNumber(const QDir& dir) {
  for (int n = 1;; ++n) {
    bool free = true;
    for (const char* name : {kReportFile, kDiagnosticsFile, kPictureFile})
      free = free && !QFileInfo::exists(dir.filePath(numbered(name, n)));
    if (free) return n;
  }
}

}  // namespace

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
  const QString folder = sources().chooseFolder ? sources().chooseFolder() : QString();
  if (folder.isEmpty()) return;
  if (SaveInto(folder)) accept();
}

bool BugReportWindow::SaveInto(const QString& folder) {
  const QDir dir(folder);
  const int n = freeReportNumber(dir);
  const QString reportPath = dir.filePath(numbered(kReportFile, n));
  const QByteArray report =
      "Topic: " + QByteArray::fromStdString(topic_) + "\n\n" + editor_->toPlainText().toUtf8() + "\n";
  if (!writeText(reportPath, report) ||
      !writeText(dir.filePath(numbered(kDiagnosticsFile, n)), QByteArray::fromStdString(diagnostics_.text))) {
    status_->setText(QStringLiteral("Cannot write into %1. Choose another folder.").arg(folder));
    return false;
  }
  // A report without a picture (no game seen yet) is still worth keeping.
  const bool pictured =
      diagnostics_.savePicture && diagnostics_.savePicture(dir.filePath(numbered(kPictureFile, n)).toStdString());
  savedAs_ = reportPath;
  const QString said = QStringLiteral("Bug report saved as %1%2")
                           .arg(QDir::toNativeSeparators(reportPath),
                                pictured ? QString() : QStringLiteral(" (no game picture)"));
  status_->setText(said);
  if (sources().notice) sources().notice(said);
  return true;
}

}  // namespace support
