#pragma once
// The instructions page shipped with the program, shown in a window of its own for
// a desktop without a working browser.

#include <QDialog>

class QTextBrowser;

namespace support {

class InstructionsWindow : public QDialog {
  Q_OBJECT

 public:
  // Shows the page at `path`, or says that it is missing.
  explicit InstructionsWindow(const QString& path, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

// Opens the window (or brings the open one to the front) above `owner`.
InstructionsWindow* showInstructionsWindow(QWidget* owner);

}  // namespace support
