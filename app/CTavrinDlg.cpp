#include "app/CTavrinDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSoundEffect>
#include <QUrl>
#include <QWindow>
#include <cstdlib>
#include <utility>

#include "app/AutoPlayFlags.h"
#include "app/DialogKeeper.h"
#include "app/DialogPlacement.h"
#include "settings/ProgramFolder.h"
#include "tables/decks/InstalledDecks.h"
#include "tables/aisleriot/AisleriotProfile.h"
#include "tables/decks/ThemeFaces.h"
#include "tables/kpat/KPatProfile.h"
#include "tables/xpat2/Xpat2Profile.h"
#include "settings/Settings.h"
#include "support/SupportSources.h"
#include "ui/DialogItems.h"
#include "ui/ResourceImage.h"
#include "ui/SkinLayout.h"

namespace items = ui::items;
namespace layout = ui::layout;
using namespace app;

namespace {

constexpr const char* kTitle = "Freecell Mivex 3.7 - Pogo version";

QIcon iconFromResource(int number, int size = 0) {
  const QImage image = ui::loadResourceImage(number);
  if (image.isNull()) return {};
  if (size == 0) return QIcon(QPixmap::fromImage(image));
  return QIcon(QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QPoint pointOf(const engine::Point& p) { return QPoint(p.x, p.y); }

platform::WindowRect rectOf(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Between the window system's pixels and Qt's device-independent ones.
QRect logicalRect(const platform::WindowRect& r, qreal ratio) {
  return QRect(QPoint(qRound(r.left / ratio), qRound(r.top / ratio)),
               QSize(qRound(r.width() / ratio), qRound(r.height() / ratio)));
}

app::LocalTime localTimeOf(const QDateTime& t) {
  app::LocalTime local;
  local.when.date = {t.date().year(), t.date().month(), t.date().day()};
  local.when.hour = t.time().hour();
  local.when.minute = t.time().minute();
  local.when.second = t.time().second();
  local.millisecond = t.time().msec();
  return local;
}

}  // namespace

CTavrinDlg::CTavrinDlg(platform::Desktop& desktop, QWidget* parent)
    : CSkinDialog(items::kMainDialog, items::kSkinBitmap, parent),
      desktop_(desktop),
      loop_(desktop, *this),
      historyFile(loop_.historyFile),
      display(this),
      icon(iconFromResource(items::kAppIcon)),
      timers_([this](int id) { OnTimer(id); }) {
  historyFile = app::defaultHistoryFile();
  setWindowTitle(QString::fromLatin1(kTitle));
  SetClientSize(layout::kSkinWidth, layout::kSkinHeight);
  display.setGeometry(layout::kDisplayX, layout::kDisplayY, layout::kDisplayWidth, layout::kDisplayHeight);
  RegisterItem(items::kDisplay, &display);
  hiddenText_ = new QLabel(this);
  hiddenText_->hide();
  RegisterItem(items::kHiddenText, hiddenText_);
  testButton_ = new QPushButton(QStringLiteral("TEST"), this);
  testButton_->setAutoDefault(false);
  testButton_->hide();
  RegisterItem(items::kTest, testButton_);
  SetDefaultItem(items::kShowHint);

  connect(&autoPlayButton, &QAbstractButton::clicked, this, [this] { OnAutoPlay(); });
  connect(&showHintButton, &QAbstractButton::clicked, this, [this] { OnShowHint(); });
  connect(&playHintButton, &QAbstractButton::clicked, this, [this] { OnPlayHint(); });
  connect(&collapseButton, &QAbstractButton::clicked, this, [this] { OnCollapse(); });
  connect(testButton_, &QAbstractButton::clicked, this, [this] { OnTest(); });
  collapseButton.setText(QStringLiteral("Collapse"));
  SetUpKeys();

  gamescreen::GameScreen& screen = loop_.gameScreen();
  // Real games beside the web table: KPatience with the deck its user chose, xpat2, and
  // AisleRiot with the card theme and the way of moving its user chose.
  auto installedDecks = std::make_shared<decks::InstalledDecks>(decks::InstalledDecks::userSettingsFile(),
                                                                decks::InstalledDecks::userDecksRoots());
  screen.AddTableProfile(std::make_unique<kpat::KPatProfile>(
      [installedDecks](const platform::PixelView& picture, const kpat::TableLayout& layout,
                       kpat::CardTemplates& templates, std::string& why) {
        return installedDecks->learn(picture, layout, templates, why);
      }));
  screen.AddTableProfile(std::make_unique<xpat2::Xpat2Profile>());
  auto themeFaces = std::make_shared<decks::ThemeFaces>(aisleriot::userKeyFile(), std::getenv("XDG_DATA_DIRS"));
  screen.AddTableProfile(std::make_unique<aisleriot::AisleriotProfile>(
      [themeFaces](int width, int height, kpat::CardTemplates& faces, std::string& why) {
        return themeFaces->draw(width, height, faces, why);
      },
      [] { return aisleriot::readSettingsFile(aisleriot::userKeyFile()); }));

  // What the display shows: the reader's pictures, the move record and the hint setting.
  auto& shown = display.sources;
  shown.boardPicture = [&screen] { return &screen.boardPicture(); };
  shown.boardPictureRect = [&screen] {
    const gamescreen::Rect r = screen.boardPictureRect();
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  };
  shown.elementPicture = [&screen](int i) -> const platform::PixelView* {
    return i >= 0 && i < gamescreen::kElementCount ? &screen.elementPictures()[i] : nullptr;
  };
  shown.fromPoint = [] { return pointOf(engine::fromPoint.load()); };
  shown.toPoint = [] { return pointOf(engine::toPoint.load()); };
  shown.alwaysHint = [] { return settings::settingsRecord.AlwaysHint; };

  BuildMenus();
  support::sources().owner = this;
  support::sources().notice = [this](const QString& text) { ShowNotice(text); };
  new app::DialogKeeper(this);
}

CTavrinDlg::~CTavrinDlg() {
  // The support library's sources point into this dialog.
  support::sources().diagnostics = {};
  support::sources().notice = {};
}

void CTavrinDlg::SetUpKeys() {
  // Plain letters: they work only while this dialog has the keyboard, so they never
  // reach the game, whose browser keys are Ctrl+0, Ctrl+N and the F-keys; Alt+O, R and H
  // open the menus.
  struct Key {
    CBitmapBtn* button;
    Qt::Key key;
    const char* tip;
  };
  const Key keys[] = {
      {&showHintButton, Qt::Key_S, "Show Hint (S): shows the next move on the small table"},
      {&playHintButton, Qt::Key_P, "Play Hint (P): plays the next move"},
      {&autoPlayButton, Qt::Key_A,
       "AutoPlay (A): plays by itself until pressed again, or until you hold the mouse button 3 seconds"},
      {&collapseButton, Qt::Key_C, "Collapse / Expand (C): hides or shows the small table"},
  };
  QWidget* previous = nullptr;
  for (const Key& k : keys) {
    CBitmapBtn* button = k.button;
    button->setToolTip(QString::fromLatin1(k.tip));
    auto* shortcut = new QShortcut(QKeySequence(k.key), this);
    connect(shortcut, &QShortcut::activated, this, [button] {
      if (button->isEnabled() && button->isVisible()) button->animateClick();
    });
    // Tab goes down the left column, then down the right one.
    if (previous != nullptr) setTabOrder(previous, button);
    previous = button;
  }
}

void CTavrinDlg::ShowNotice(const QString& text, std::uint32_t ms) { loop_.ShowNotice(text.toStdString(), ms); }

void CTavrinDlg::ShowText(int slot, const std::string& text) { SetText(slot, QString::fromStdString(text), true); }
void CTavrinDlg::ShowAutoPlayOn(bool on) { SetAutoPlayLook(on); }
void CTavrinDlg::ShowReport(const std::string& report) { display.SetReport(report); }
void CTavrinDlg::ShowActions(const engine::ActionList& actions) { display.SetActions(actions); }
void CTavrinDlg::ClearMoveDisplay() { display.Clear(); }
void CTavrinDlg::ArmTimer(int id, int ms) { timers_.Arm(id, ms); }
void CTavrinDlg::KillTimer(int id) { timers_.Kill(id); }
app::LocalTime CTavrinDlg::LocalNow() { return localTimeOf(localNow()); }

bool CTavrinDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  setWindowIcon(icon);
  // The display is attached to item 1009 in the constructor.
  playSoundIcon_ = iconFromResource(items::kPlayIcon, 16);
  browseSoundIcon_ = iconFromResource(items::kFolderIcon, 16);
  settings::LoadSettings();

  setWindowFlag(Qt::WindowStaysOnTopHint, settings::settingsRecord.AlwaysOnTop);
  if (settings::settingsRecord.AlwaysOnTop) {
    raise();
    activateWindow();
  }
  // The start sound, the counters and the loop's first timers.
  loop_.Open();
  gamescreen::GameScreen& screen = loop_.gameScreen();
  screen.setOwnWindow(OwnDesktopWindow());
  screen.setOwnProcess(static_cast<std::uint32_t>(QCoreApplication::applicationPid()));

  hiddenText_->setGeometry(width() - 75, height() - 17, 71, 14);
  const std::pair<CBitmapBtn*, layout::Spot> places[] = {{&showHintButton, layout::kShowHintSpot},
                                                          {&playHintButton, layout::kPlayHintSpot},
                                                          {&autoPlayButton, layout::kAutoPlaySpot},
                                                          {&collapseButton, layout::kCollapseSpot}};
  for (const auto& [button, spot] : places)
    button->setGeometry(spot.x, spot.y, layout::kButtonWidth, layout::kButtonHeight);

  const int dpiSum = fontDpiSum ? fontDpiSum() : logicalDpiX() + logicalDpiY();
  const QSize skinSize = skin().isNull() ? QSize(layout::kSkinWidth, layout::kSkinHeight) : skin().size();
  if (const auto size = LargeFontDialogSize(dpiSum, skinSize.width(), skinSize.height())) {
    display.setGeometry(layout::kDisplayX, layout::kDisplayY, layout::kLargeFontDisplayWidth,
                        layout::kLargeFontDisplayHeight);
    SetClientSize(size->width, size->height);
  }

  // The menu bar goes above the skin; everything placed so far moves down with it.
  SetMenuBar(mainMenu_);
  // A window manager's title bar shows the caption between the window's icon and
  // its buttons: a dialog as narrow as the skin would show it cut short.
  QFont titleFont = font();
  titleFont.setBold(true);
  SetSideMargins(SideMarginForTitle(QFontMetrics(titleFont).horizontalAdvance(windowTitle()), ClientSize().width()));

  // Placed once its size is final.
  PlaceOnOpen();
  return true;
}

platform::WindowId CTavrinDlg::DesktopWindowOf(const QWidget* window) const {
  if (desktopWindowOf) return desktopWindowOf(window);
  if (!desktop_.hostsProgramWindows()) return platform::kNoWindow;
  return static_cast<platform::WindowId>(window == this ? winId() : window->internalWinId());
}

platform::WindowId CTavrinDlg::OwnDesktopWindow() const { return DesktopWindowOf(this); }

void CTavrinDlg::PlaceOnOpen() {
  if (!placeStore.load) return;
  if (const auto kept = placeStore.load()) {
    setGeometry(QRect(PlaceOnScreen(QPoint(kept->x, kept->y)), size()));
    return;
  }
  // First start: beside the game, if one shows, on the side of the screen with more
  // room; otherwise where the window system puts a new dialog.
  platform::WindowRect game;
  gamescreen::GameScreen& screen = loop_.gameScreen();
  if (!screen.FindGameWindow() || !desktop_.windowRect(screen.gameWindowId(), game)) return;
  const QScreen* shown = QWidget::screen();
  const QMargins frame = FrameMargins();
  const QSize outer = size().grownBy(frame);
  const QRect gameRect = logicalRect(game, shown->devicePixelRatio());
  const auto place = FirstPlaceAwayFrom(rectOf(gameRect), {outer.width(), outer.height()},
                                        rectOf(shown->availableGeometry()));
  if (place) setGeometry(QRect(QPoint(place->x + frame.left(), place->y + frame.top()), size()));
}

QMargins CTavrinDlg::FrameMargins() const {
  // Before the dialog is first shown the window manager has not told its frame yet.
  constexpr QMargins kUsualFrame(4, 30, 4, 4);
  const QMargins known = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  return known.isNull() ? kUsualFrame : known;
}

QPoint CTavrinDlg::PlaceOnScreen(QPoint place) const {
  const QMargins frame = FrameMargins();
  const QPoint corner = place - QPoint(frame.left(), frame.top());
  const QScreen* target = QGuiApplication::screenAt(corner);
  if (target == nullptr) target = QGuiApplication::primaryScreen();
  const QSize outer = size().grownBy(frame);
  const platform::ScreenPoint p = KeptOnScreen({corner.x(), corner.y()}, {outer.width(), outer.height()},
                                               rectOf(target->availableGeometry()));
  return QPoint(p.x + frame.left(), p.y + frame.top());
}

void CTavrinDlg::KeepPlace() {
  if (!placeStore.save) return;
  const QPoint place = trayPlace_.value_or(geometry().topLeft());
  placeStore.save({place.x(), place.y()});
}

void CTavrinDlg::BringToFront() {
  if (isHidden())
    OnRestore();
  else if (isMinimized())
    showNormal();
  raise();
  activateWindow();
  // Asked as a pager asks, which window managers obey even for a program in the background.
  desktop_.setForegroundWindow(OwnDesktopWindow());
}

std::vector<screen::KnownOwnWindow> CTavrinDlg::OwnWindowsShown() {
  std::vector<screen::KnownOwnWindow> known;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->isMinimized()) continue;
    screen::KnownOwnWindow k;
    k.id = DesktopWindowOf(w);
    // A window the desktop does not show lies on no screen that is read (as the
    // program's windows beside a table hosted in-process).
    if (k.id == platform::kNoWindow || !desktop_.windowRect(k.id, k.rect)) continue;
    known.push_back(k);
  }
  return known;
}

void CTavrinDlg::PlayStartSound() {
  const std::string path = settings::StartSoundPath(settings::settingsRecord, settings::programFolder());
  if (path.empty()) return;
  // A missing file or sound device simply plays nothing.
  startSound_ = new QSoundEffect(this);
  startSound_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  startSound_->play();
}

bool CTavrinDlg::CursorOnAutoPlayButton(const platform::ScreenPoint& p) {
  // Qt knows only this program's windows: another program's window over the button
  // is seen by the window system alone (when the dialog is one of its windows).
  const platform::WindowId own = OwnDesktopWindow();
  if (own != platform::kNoWindow && desktop_.topLevelWindowAt(p) != own) return false;
  const qreal ratio = autoPlayButton.devicePixelRatioF();
  const QPoint local = autoPlayButton.mapFromGlobal(QPoint(qRound(p.x / ratio), qRound(p.y / ratio)));
  return autoPlayButton.isVisible() && autoPlayButton.rect().contains(local);
}

void CTavrinDlg::OnAutoPlay() { loop_.OnAutoPlay(); }
void CTavrinDlg::OnPlayHint() { loop_.OnPlayHint(); }
void CTavrinDlg::OnShowHint() { loop_.OnShowHint(); }

void CTavrinDlg::OnCollapse() {
  collapseHeight = layout::kCollapseHeight;
  const int shift = isExpanded() ? -collapseHeight : collapseHeight;
  CBitmapBtn* buttons[] = {&autoPlayButton, &showHintButton, &playHintButton, &collapseButton};
  for (CBitmapBtn* b : buttons) b->move(b->x(), b->y() + shift);
  SetClientSize(ClientSize().width(), ClientSize().height() + shift);
  const bool nowExpanded = !isExpanded();
  display.setVisible(nowExpanded);
  showHintButton.setEnabled(nowExpanded && !autoPlayOn);
  collapseButton.setText(nowExpanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
  expanded = nowExpanded ? 1 : 0;
  SetExpandedLook(nowExpanded);
}
