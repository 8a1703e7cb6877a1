#pragma once
// The "Send Bug Report" window: the user describes what went wrong and saves the
// report, the program's diagnostics and the latest game-window picture into a folder.

#include <QDialog>
#include <QString>
#include <string>

#include "support/SupportSources.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace support {

class BugReportWindow : public QDialog {
  Q_OBJECT

 public:
  BugReportWindow(const std::string& topic, Diagnostics diagnostics, QWidget* parent = nullptr);

  QPlainTextEdit* editor() const { return editor_; }
  QPushButton* saveButton() const { return save_; }
  QString statusText() const;

  // Writes the three files into `folder` under names no earlier report uses
  // (saveReport), and
  // says where on the window and the program's status line; false (and why, on the
  // window) when a file cannot be written.
  bool SaveInto(const QString& folder);
  // The report file last saved; empty before.
  QString savedAs() const { return savedAs_; }

 private:
  void OnSave();

  std::string topic_;
  Diagnostics diagnostics_;
  QPlainTextEdit* editor_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* status_ = nullptr;
  QString savedAs_;
};

}  // namespace support
