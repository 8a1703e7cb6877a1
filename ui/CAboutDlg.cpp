/*
 * Builds a fixed-size About box and makes two painted texts act as links. Positions are given in
 * dialog units and converted to pixels, and labels with an id are kept in a lookup map. The two
 * link labels stay hidden and only supply rectangles, which painting, the cursor change and click
 * handling share, so the three always agree. The legal and trademark notices receive their font
 * and text at the first paint.
 */
#include "ui/CAboutDlg.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/CSkinDialog.h"
#include "support/ProjectPages.h"
#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"

// The texts are what is painted and the URLs are what a click opens, so a change to one pair does
// not reach the other.
const char* const CAboutDlg::kWebsiteText = support::pages::kWebsiteText;
const char* const CAboutDlg::kContactText = support::pages::kContactText;
const char* const CAboutDlg::kWebsiteUrl = support::pages::kWebsite;
const char* const CAboutDlg::kContactUrl = support::pages::kContact;

namespace {

constexpr const char* kTitle = "Freecell Mivex 3.7 - Pogo version";
constexpr const char* kOwnership =
    "Copyright (C) the Freecell Mivex developers.\n"
    "Free software: you may use, share and change it.";
constexpr const char* kLegalNotice =
    "This program comes with no warranty of any kind. It reads the game from the "
    "screen and clicks for you only while you let it.";
constexpr const char* kTrademarkNotice =
    "Pogo and FreeCell are names of their owners, used here only to say which game "
    "the assistant works with. Freecell Mivex is not made or endorsed by them.";

// The layout is given in dialog units of an 8-point dialog font: a unit is a quarter
// of the font's average character width (6 pixels) across and an eighth of its
// height (13 pixels) down.
QRect fromDialogUnits(int x, int y, int w, int h) { return QRect(x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8); }

}  // namespace

// The opener is a member with the system's browser as its default, so it can be replaced;
// mousePressEvent tests it for being empty before the call.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), openUrl([](const QUrl& url) {
  return QDesktopServices::openUrl(url);
}) {
  setWindowTitle(QStringLiteral("About Freecell Mivex"));
  // The 8-point dialog font the layout is measured in (11 pixels at 96 pixels per
  // inch), in the narrow sans-serif face the skin's texts use.
  QFont dialogFont = CSkinDialog::MakeStatusFont();
  dialogFont.setPixelSize(11);
  setFont(dialogFont);
  // Integer division truncates, so 237 by 140 units become 355 by 227 pixels.
  setFixedSize(fromDialogUnits(0, 0, 237, 140).size());
  // Without tracking, Qt reports moves only while a button is held down.
  setMouseTracking(true);  // the hand cursor follows the mouse over the links

  auto* icon = new QLabel(this);
  const QImage image = ui::loadResourceImage(ui::items::kAppIcon);
  // Only the corner is used, at pixel (16, 27). The converted size would be 30 by 32, which is not
  // square, so the label is set to 32 by 32 below.
  const QRect iconRect = fromDialogUnits(11, 17, 20, 20);
  // A picture that failed to load leaves the label empty, and the dialog still opens.
  if (!image.isNull())
    icon->setPixmap(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  icon->setGeometry(QRect(iconRect.topLeft(), QSize(32, 32)));

  addText(0, QString::fromLatin1(kTitle), fromDialogUnits(40, 10, 119, 8), Qt::AlignLeft | Qt::AlignTop);
  addText(0, QString::fromLatin1(kOwnership), fromDialogUnits(40, 25, 181, 25), Qt::AlignLeft | Qt::AlignTop);
  addText(0, QStringLiteral("Contact"), fromDialogUnits(9, 51, 88, 8), Qt::AlignHCenter | Qt::AlignTop);
  addText(0, QStringLiteral("Website"), fromDialogUnits(137, 51, 88, 8), Qt::AlignHCenter | Qt::AlignTop);
  // Hidden labels keep their geometry, which is all that is needed here: this one becomes 133 by
  // 17 pixels at (211, 99).
  addText(kWebsiteItem, QString(), fromDialogUnits(141, 61, 89, 11), Qt::AlignLeft)->hide();
  addText(kContactItem, QString(), fromDialogUnits(7, 61, 110, 11), Qt::AlignLeft)->hide();
  // The notices get their font and texts at the first paint.
  addText(kLegalItem, QString(), fromDialogUnits(7, 74, 223, 24), Qt::AlignHCenter | Qt::AlignTop);
  addText(kTrademarkItem, QString(), fromDialogUnits(7, 99, 223, 37), Qt::AlignHCenter | Qt::AlignTop);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(fromDialogUnits(180, 7, 50, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Entered by hand because the button does not go through addText; item(1) finds it.
  items_[1] = ok;
}

CAboutDlg::~CAboutDlg() = default;

// The dialog is the label's parent, so Qt deletes it and callers must not. An id of 0 means that
// nothing will look the label up later, and it is left out of the map.
QLabel* CAboutDlg::addText(int id, const QString& text, const QRect& rect, Qt::Alignment align) {
  auto* label = new QLabel(text, this);
  label->setGeometry(rect);
  label->setAlignment(align);
  label->setWordWrap(true);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);  // the dialog sees the mouse
  if (id != 0) items_[id] = label;
  return label;
}

// An unknown id gives null. The link rectangles and the first paint use the result unchecked, so
// the constructor has to register those ids.
QWidget* CAboutDlg::item(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

QRect CAboutDlg::websiteRect() const { return item(kWebsiteItem)->geometry(); }
QRect CAboutDlg::contactRect() const { return item(kContactItem)->geometry(); }

void CAboutDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(QColor(0, 0, 255));
  // Painted on the dialog itself, centred in the rectangle; the left alignment of the hidden label
  // has no effect.
  painter.drawText(websiteRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QString::fromLatin1(kWebsiteText));
  painter.drawText(contactRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QString::fromLatin1(kContactText));

  // Runs at the first paint only, since the font pointer is set from then on. The casts hold
  // because addText stores nothing but QLabel objects under these ids.
  if (!noticeFont_) {
    noticeFont_ = std::make_unique<QFont>(font());
    noticeFont_->setPixelSize(11);
    noticeFont_->setWeight(QFont::ExtraLight);
    noticeFont_->setItalic(false);
    noticeFont_->setUnderline(false);
    noticeFont_->setStrikeOut(false);
    auto* legal = static_cast<QLabel*>(item(kLegalItem));
    auto* trademark = static_cast<QLabel*>(item(kTrademarkItem));
    legal->setFont(*noticeFont_);
    trademark->setFont(*noticeFont_);
    legal->setText(QString::fromLatin1(kLegalNotice));
    trademark->setText(QString::fromLatin1(kTrademarkNotice));
  }
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The event position and the labels' geometry are both in the dialog's coordinates, so they
  // compare directly.
  if (websiteRect().contains(p) || contactRect().contains(p))
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Other buttons and an empty opener open nothing, and a click outside both rectangles does
  // nothing extra. The base class still gets the event in each case.
  if (event->button() == Qt::LeftButton && openUrl) {
    if (websiteRect().contains(p))
      openUrl(QUrl(QString::fromLatin1(kWebsiteUrl)));
    else if (contactRect().contains(p))
      openUrl(QUrl(QString::fromLatin1(kContactUrl)));
  }
  QDialog::mousePressEvent(event);
}
