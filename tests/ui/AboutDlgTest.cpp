// The about box: its texts, the link areas with their hand cursor and the pages a
// click opens, and that it stays open until OK.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QTimer>
#include <vector>

#include "tests/ui/QtTestSupport.h"
#include "ui/CAboutDlg.h"

namespace {

// Each test gets its own dialog, already shown. Its `openUrl` is replaced by a recorder, so a
// click on a link only adds the address to `opened`. `openSucceeds` is read at the moment of the
// call, so a test can change the reported result between clicks.
class AboutDlgTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object, and so before its `dialog` member, because a widget
  // needs the application object to exist.
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    dialog.openUrl = [this](const QUrl& url) {
      opened.push_back(url.toString());
      return openSucceeds;
    };
    ASSERT_TRUE(qtsupport::showAndWait(dialog));
  }

  CAboutDlg dialog;
  std::vector<QString> opened;
  bool openSucceeds = true;
};

// The cast gives null for an item that is not a QLabel.
QLabel* label(const CAboutDlg& d, int id) { return qobject_cast<QLabel*>(d.item(id)); }

// Mouse input as the window system delivers it to the dialog.
void sendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  // Qt's `buttons()` is the state after the event: a press includes its own button, a release no
  // longer does, and a plain move holds none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
  // Delivery is synchronous, so callers can check the cursor or `opened` as soon as this returns.
  QApplication::sendEvent(&w, &event);
}
void mouseMove(QWidget& w, QPoint at) { sendMouse(w, QEvent::MouseMove, at); }
void mouseClick(QWidget& w, Qt::MouseButton button, QPoint at) {
  sendMouse(w, QEvent::MouseButtonPress, at, button);
  sendMouse(w, QEvent::MouseButtonRelease, at, button);
}

// Counts blue pixels (the link colour, smoothed at the glyph edges) inside `r` of
// the painted dialog.
int bluePixels(CAboutDlg& d, const QRect& r) {
  // The whole dialog is rendered, so `r` is in dialog coordinates and needs no offset.
  QImage image(d.size(), QImage::Format_RGB32);
  d.render(&image);
  int n = 0;
  // QRect's `bottom()` and `right()` are the last row and column inside it, hence `<=`.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Adds 1 when blue leads both other channels by more than 80: (128, 128, 255) counts since
      // 255 > 208, while the paler (180, 180, 255) does not since 255 < 260. Greys never count.
      n += qBlue(p) > qRed(p) + 80 && qBlue(p) > qGreen(p) + 80;
    }
  return n;
}

}  // namespace

TEST_F(AboutDlgTest, CaptionTextsAndNoticesInTheSmallFont) {
  EXPECT_EQ(dialog.windowTitle(), "About Freecell Mivex");
  bool titleFound = false;
  for (QLabel* l : dialog.findChildren<QLabel*>()) titleFound |= l->text() == "Freecell Mivex 3.7 - Pogo version";
  EXPECT_TRUE(titleFound);
  auto* ok = qobject_cast<QPushButton*>(dialog.item(1));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());

  // The painted box has set the notices, in the small light font, and they fit.
  ASSERT_NE(dialog.noticeFont(), nullptr);
  EXPECT_EQ(dialog.noticeFont()->pixelSize(), 11);
  EXPECT_EQ(dialog.noticeFont()->weight(), QFont::ExtraLight);
  for (int id : {CAboutDlg::kLegalItem, CAboutDlg::kTrademarkItem}) {
    QLabel* notice = label(dialog, id);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->text().isEmpty());
    EXPECT_EQ(notice->font(), *dialog.noticeFont());
    // The label's own width sets the line breaks, while 1000 is only spare room, so the result is
    // the height the wrapped text needs.
    const QRect needed = QFontMetrics(notice->font())
                             .boundingRect(QRect(0, 0, notice->width(), 1000), Qt::TextWordWrap, notice->text());
    EXPECT_LE(needed.height(), notice->height()) << "item " << id;
  }
}

TEST_F(AboutDlgTest, LinkTextsAreBlueAndFitTheirAreas) {
  const QFontMetrics metrics(dialog.font());
  const struct {
    QRect area;
    const char* text;
  } links[] = {{dialog.websiteRect(), CAboutDlg::kWebsiteText}, {dialog.contactRect(), CAboutDlg::kContactText}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.text);
    EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(l.text)), l.area.width());
    EXPECT_GT(bluePixels(dialog, l.area), 20);
  }
  // Blue only in the link areas.
  EXPECT_EQ(bluePixels(dialog, dialog.rect()),
            bluePixels(dialog, dialog.websiteRect()) + bluePixels(dialog, dialog.contactRect()));
  // A shared pixel would be counted twice in the sum above, so that comparison relies on the areas
  // being disjoint.
  EXPECT_FALSE(dialog.websiteRect().intersects(dialog.contactRect()));
}

TEST_F(AboutDlgTest, HandCursorOnlyOverTheLinks) {
  // `bottomLeft()` is still inside the area, so this point lies 12 rows below its last row.
  const QPoint outside = dialog.websiteRect().bottomLeft() + QPoint(0, 12);
  const struct {
    const char* where;
    QPoint point;
    Qt::CursorShape shape;
  } cases[] = {
      {"web site centre", dialog.websiteRect().center(), Qt::PointingHandCursor},
      {"below the links", outside, Qt::ArrowCursor},
      {"contact corner", dialog.contactRect().topLeft(), Qt::PointingHandCursor},
      {"contact right edge", dialog.contactRect().topRight(), Qt::PointingHandCursor},
      {"just right of contact", dialog.contactRect().topRight() + QPoint(1, 0), Qt::ArrowCursor},
      {"web site corner", dialog.websiteRect().bottomRight(), Qt::PointingHandCursor},
      {"dialog corner", QPoint(2, 2), Qt::ArrowCursor},
  };
  // One dialog takes the moves in order, and the arrow points come between link points, so a hand
  // cursor that stuck after leaving a link would show up.
  for (const auto& c : cases) {
    mouseMove(dialog, c.point);
    EXPECT_EQ(dialog.cursor().shape(), c.shape) << c.where;
  }
}

TEST_F(AboutDlgTest, ClicksOpenThePageOfTheirLinkAndTheBoxStaysOpen) {
  const struct {
    const char* where;
    QPoint point;
    Qt::MouseButton button;
    const char* page;  // nullptr: nothing opens
  } cases[] = {
      {"web site", dialog.websiteRect().center(), Qt::LeftButton, CAboutDlg::kWebsiteUrl},
      {"contact", dialog.contactRect().center(), Qt::LeftButton, CAboutDlg::kContactUrl},
      {"between the links", QPoint(dialog.contactRect().right() + 3, dialog.contactRect().center().y()),
       Qt::LeftButton, nullptr},
      {"on the notices", label(dialog, CAboutDlg::kLegalItem)->geometry().center(), Qt::LeftButton, nullptr},
      {"right button on the web site", dialog.websiteRect().center(), Qt::RightButton, nullptr},
  };
  for (bool succeeds : {true, false}) {
    openSucceeds = succeeds;  // a failing shell changes nothing
    for (const auto& c : cases) {
      SCOPED_TRACE(c.where);
      // Cleared before each click, so the comparison below also fails if one click opens its page
      // twice, say on both press and release.
      opened.clear();
      mouseClick(dialog, c.button, c.point);
      if (c.page)
        EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(c.page)});
      else
        EXPECT_TRUE(opened.empty());
      EXPECT_TRUE(dialog.isVisible());
    }
  }
}

TEST_F(AboutDlgTest, RunsModallyUntilOk) {
  CAboutDlg modal;
  modal.openUrl = [this](const QUrl& url) {
    opened.push_back(url.toString());
    return true;
  };
  // The lambdas below change this by reference, which is valid because `exec()` keeps this scope
  // alive until the box closes.
  int clicksDone = 0;
  // Inside the modal loop: a click on the web site, then OK.
  QTimer::singleShot(200, &modal, [&] {
    mouseClick(modal, Qt::LeftButton, modal.websiteRect().center());
    ++clicksDone;
    // The second timer returns control to the modal loop for 100 ms, so a box closed by the link
    // click would be noticed before OK is pressed.
    QTimer::singleShot(100, &modal, [&] {
      EXPECT_TRUE(modal.isVisible());
      static_cast<QPushButton*>(modal.item(1))->click();
    });
  });
  EXPECT_EQ(modal.exec(), QDialog::Accepted);
  // Shows that the box was ended after the scripted click and did not return before the timer ran.
  EXPECT_EQ(clicksDone, 1);
  EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(CAboutDlg::kWebsiteUrl)});
}
