#pragma once
// The about box (dialog 100, "About Freecell Mivex"): the program's icon, name and
// version, the ownership notice, two blue link areas that open the project's web
// site and its contact page, and the legal and trademark notices in a small font.
// Run modally with exec(); a click on a link opens the page and leaves the box open.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

class QLabel;

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 100;
  static constexpr int kWebsiteItem = 1062;  // hidden; its rectangle is the web-site link
  static constexpr int kContactItem = 1063;  // hidden; its rectangle is the contact link
  static constexpr int kLegalItem = 1000;
  static constexpr int kTrademarkItem = 999;

  // The texts drawn in the link areas and the pages they open.
  static const char* const kWebsiteText;
  static const char* const kContactText;
  static const char* const kWebsiteUrl;
  static const char* const kContactUrl;

  explicit CAboutDlg(QWidget* parent = nullptr);
  ~CAboutDlg() override;

  // Opens a page in the default browser; its result is ignored (a failing shell
  // changes nothing). Tests replace it.
  std::function<bool(const QUrl&)> openUrl;

  // The dialog item with that number (the OK button is 1), or nullptr.
  QWidget* item(int id) const;
  // The link areas in client pixels.
  QRect websiteRect() const;
  QRect contactRect() const;
  // The small font of the two notices; null until the first paint creates it.
  const QFont* noticeFont() const { return noticeFont_.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* addText(int id, const QString& text, const QRect& dialogUnits, Qt::Alignment align);

  std::unique_ptr<QFont> noticeFont_;
  std::map<int, QWidget*> items_;
};
