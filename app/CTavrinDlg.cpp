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
#include <ctime>
#include <utility>

#include "app/AutoPlayFlags.h"
#include "app/DialogKeeper.h"
#include "app/DialogPlacement.h"
#include "app/GameHistory.h"
#include "engine/DesktopMoveClicker.h"
#include "gamescreen/ReaderState.h"
#include "input/Mouse.h"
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
constexpr const char* kCoveredText = "Move me off the table";
constexpr const char* kHoldText = "Holding the button 3 seconds stops AutoPlay";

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

// Seconds between two local date-times read as wall-clock values, as a difference
// of day counts would give them.
long long wallClockSeconds(const QDateTime& from, const QDateTime& to) {
  const QDateTime a(from.date(), from.time(), Qt::UTC);
  const QDateTime b(to.date(), to.time(), Qt::UTC);
  return a.secsTo(b);
}

}  // namespace

CTavrinDlg::CTavrinDlg(platform::Desktop& desktop, QWidget* parent)
    : CSkinDialog(items::kMainDialog, items::kSkinBitmap, parent),
      desktop_(desktop),
      screen(desktop),
      display(this),
      icon(iconFromResource(items::kAppIcon)),
      runStart(QDateTime::fromMSecsSinceEpoch(0)),
      timers_([this](int id) { OnTimer(id); }) {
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

  // What the screen reader needs from the loop and the engine.
  auto& links = screen.links;
  links.autoPlayOn = [] { return autoPlayOn; };
  links.playHintPending = [] { return playHintPending; };
  links.alwaysPlayAgain = [] { return settings::settingsRecord.AlwaysPlayAgain; };
  links.playSpeed = [] { return settings::settingsRecord.PlaySpeed; };
  links.resetFailedSolves = [] { engine::failedSolves = 0; };
  links.resetRepeatClicks = [] { engine::repeatClicks = 0; };
  links.clearMovePoints = [] {
    engine::fromPoint = engine::kNoPoint;
    engine::toPoint = engine::kNoPoint;
  };
  engine.SetMovableCardsOnly([this] { return screen.ActiveProfile() != nullptr; });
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
  links.playMove = [this] {
    CountMove();
    if (screen.ActiveProfile() != nullptr) {
      engine.PlayMoveRecordWith(
          [this](engine::Point from, engine::Point to) { return screen.PlayMoveOnTable({from.x, from.y}, {to.x, to.y}); });
      return;
    }
    engine::DesktopMoveClicker clicker(desktop_, screen.gameWindowId());
    const gamescreen::Point origin = screen.GetOrigin();
    engine.PlayMoveRecord(clicker, origin.x, origin.y);
  };

  // What the display shows: the reader's pictures, the move record and the hint setting.
  auto& shown = display.sources;
  shown.boardPicture = [this] { return &screen.boardPicture(); };
  shown.boardPictureRect = [this] {
    const gamescreen::Rect r = screen.boardPictureRect();
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
  };
  shown.elementPicture = [this](int i) -> const platform::PixelView* {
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
  // The screen reader's links and the support library's sources point into this dialog.
  screen.links = {};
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

void CTavrinDlg::ShowNotice(const QString& text, std::uint32_t ms) {
  noticeStart_ = desktop_.tickCount();
  noticeMs_ = ms;
  SetText(0, text, true);
}

void CTavrinDlg::SetStatus(const char* text) {
  if (holding_) return;
  if (noticeMs_ != 0 && static_cast<std::uint32_t>(desktop_.tickCount() - noticeStart_) < noticeMs_) return;
  noticeMs_ = 0;
  SetText(0, QString::fromLatin1(text), true);
}

bool CTavrinDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  setWindowIcon(icon);
  // The display is attached to item 1009 in the constructor.
  playSoundIcon = iconFromResource(items::kPlayIcon, 16);
  browseSoundIcon = iconFromResource(items::kFolderIcon, 16);
  emptyReportTemplate = std::string(gamescreen::kScreenReportLength, '.');
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  settings::LoadSettings();

  setWindowFlag(Qt::WindowStaysOnTopHint, settings::settingsRecord.AlwaysOnTop);
  if (settings::settingsRecord.AlwaysOnTop) {
    raise();
    activateWindow();
  }
  PlayStartSound();

  clockEnabled_ = false;
  stepReady_ = true;
  SetText(2, QStringLiteral("Games: 0"), true);
  SetText(4, QStringLiteral("Wins: 0"), true);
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

  timers_.Arm(TIMER_WATCH, kWatchMs);
  timers_.Arm(TIMER_CLOCK_ENABLE, kClockEnableMs);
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

std::vector<screen::KnownOwnWindow> CTavrinDlg::OwnWindowsShown() const {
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

bool CTavrinDlg::TableCoveredByMe() {
  if (!screen.CoveredByOwnWindow(OwnWindowsShown())) return false;
  SetStatus(kCoveredText);
  return true;
}

void CTavrinDlg::PlayStartSound() {
  const std::string path = settings::StartSoundPath(settings::settingsRecord, settings::programFolder());
  if (path.empty()) return;
  // A missing file or sound device simply plays nothing.
  startSound_ = new QSoundEffect(this);
  startSound_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  startSound_->play();
}

void CTavrinDlg::OnTimer(int id) {
  switch (id) {
    case TIMER_TRAY_HIDE:
      timers_.Kill(TIMER_TRAY_HIDE);
      HideToTray();
      break;
    case TIMER_WATCH: OnWatchTick(); break;
    case TIMER_AUTOPLAY_STEP: OnAutoPlayTick(); break;
    case TIMER_PLAY_TIME:
      timers_.Kill(TIMER_PLAY_TIME);
      settings::settingsRecord.AlwaysPlayAgain = false;
      break;
    case TIMER_CLOCK: OnClockTick(); break;
    case TIMER_CLOCK_ENABLE:
      timers_.Kill(TIMER_CLOCK_ENABLE);
      clockEnabled_ = true;
      break;
    case TIMER_KEEP_FRONT: OnKeepFrontTick(); break;
    case TIMER_SHOW_WHEN_SOLVED: OnShowWhenSolved(); break;
    case TIMER_PLAY_WHEN_SOLVED: OnPlayWhenSolved(); break;
  }
}

bool CTavrinDlg::BugReportOpen() {
  for (const platform::ListedWindow& listed : desktop_.topLevelWindowFacts())
    if (listed.facts.windowClass == "libBRDlg" && listed.facts.title == "Send Bug Report") return true;
  return false;
}

void CTavrinDlg::OnWatchTick() {
  timers_.Kill(TIMER_WATCH);
  if (!BugReportOpen()) {
    if (screen.IsGameAreaKnown() || screen.LocateGame()) {
      if (!TableCoveredByMe()) RefreshFromScreen();
    } else if (!screen.IsGameWindowFound()) {
      SetStatus("Game Not Found");
      display.Clear();
    } else if (!screen.otherGameShown().empty() && screen.ActiveProfile() != nullptr) {
      const std::string status = "Searching for game area: " + screen.ActiveProfile()->gameName() + " shows " +
                                 screen.otherGameShown() + ", not FreeCell";
      SetStatus(status.c_str());
    } else if (!screen.IsGameAreaKnown()) {
      SetStatus(screen.zoomResetPending() ? "searching for game area" : "Searching for game area");
    }
  }
  timers_.Arm(TIMER_WATCH, kWatchMs);
}

void CTavrinDlg::RefreshFromScreen() {
  if (!autoPlayOn) {
    watchReport_ = screen.ReadScreen();
    UpdateStatistics(watchReport_);
    display.SetReport(watchReport_);
    if (settings::settingsRecord.AlwaysHint) display.SetActions(engine.GetNextActions(watchReport_));
  }
  const std::string& unread = screen.tableReadProblem();
  if (!unread.empty())
    SetStatus(("Cannot read the table: " + unread).c_str());
  else if (engine::solverBusy.load(std::memory_order_acquire))
    SetStatus("Thinking...");
  else if (autoPlayOn)
    SetStatus("Playing...");
  else
    SetStatus("Monitoring game...");
}

bool CTavrinDlg::CursorOnAutoPlayButton(const platform::ScreenPoint& p) const {
  // Qt knows only this program's windows: another program's window over the button
  // is seen by the window system alone (when the dialog is one of its windows).
  const platform::WindowId own = OwnDesktopWindow();
  if (own != platform::kNoWindow && desktop_.topLevelWindowAt(p) != own) return false;
  const qreal ratio = autoPlayButton.devicePixelRatioF();
  const QPoint local = autoPlayButton.mapFromGlobal(QPoint(qRound(p.x / ratio), qRound(p.y / ratio)));
  return autoPlayButton.isVisible() && autoPlayButton.rect().contains(local);
}

void CTavrinDlg::OnAutoPlayTick() {
  timers_.Kill(TIMER_AUTOPLAY_STEP);
  // A covered table is left alone; the run goes on once it is clear.
  if (stepReady_ && !TableCoveredByMe()) AutoPlayStep();
  // Only a running auto-play is stopped here; a run that the step has just ended
  // must not start again.
  if (autoPlayOn && !screen.IsGameWindowFound()) {
    OnClockTick();  // the clock keeps the time played up to the loss
    OnAutoPlay();
    display.Clear();
  }

  const bool down = input::isMouseButtonDown(desktop_);
  const platform::ScreenPoint cursor = down && autoPlayOn ? desktop_.cursorPosition() : platform::ScreenPoint{};
  const bool onButton = down && autoPlayOn && CursorOnAutoPlayButton(cursor);
  // Tells the user holding the button what it does, until they let go.
  const bool holding = down && autoPlayOn && !onButton;
  if (holding) SetText(0, QString::fromLatin1(kHoldText), true);
  holding_ = holding;
  if (holdToStop_.Tick(down, autoPlayOn, cursor.x, cursor.y, desktop_.tickCount(), onButton)) OnAutoPlay();

  if (autoPlayOn) timers_.Arm(TIMER_AUTOPLAY_STEP, AutoPlayStepMs(settings::settingsRecord.PlaySpeed));
}

void CTavrinDlg::AutoPlayStep() {
  stepReport_ = screen.ReadScreen();
  UpdateStatistics(stepReport_);
  display.SetReport(stepReport_);
  if (!settings::settingsRecord.AlwaysPlayAgain && stepReport_.size() > 12 && stepReport_[12] == 'X') {
    OnAutoPlay();
    return;
  }
  stepReady_ = false;
  const engine::ActionList actions = engine.GetNextActions(stepReport_);
  if (engine::solverBusy.load(std::memory_order_acquire)) {
    timers_.Arm(TIMER_PLAY_WHEN_SOLVED, kSolverPollMs);
    return;
  }
  stepReady_ = screen.PerformActions(actions);
  if (playHintPending &&
      (!actions.empty() || static_cast<std::uint32_t>(desktop_.tickCount() - playHintTick) >= kPlayHintGiveUpMs))
    OnAutoPlay();
}

void CTavrinDlg::OnPlayWhenSolved() {
  if (engine::solverBusy.load(std::memory_order_acquire)) return;
  timers_.Kill(TIMER_PLAY_WHEN_SOLVED);
  const engine::ActionList actions{engine::kActionPlayMove};
  screen.ReadScreen();  // read for its side effects; only the list is used
  const engine::Point from = engine::fromPoint.load();
  // Over a covered table the move waits, and a move worked out for a table that has
  // moved on since is never played: the next step reads the table again.
  if (from.x > -1 && from.y > -1 && !TableCoveredByMe() && engine.MoveFitsTable()) {
    if (autoPlayOn) screen.PerformActions(actions);
    if (playHintPending) OnAutoPlay();
  }
  stepReady_ = true;
  if (autoPlayOn) timers_.Arm(TIMER_AUTOPLAY_STEP, AutoPlayStepMs(settings::settingsRecord.PlaySpeed));
}

void CTavrinDlg::OnShowWhenSolved() {
  if (engine::solverBusy.load(std::memory_order_acquire)) return;
  timers_.Kill(TIMER_SHOW_WHEN_SOLVED);
  if (TableCoveredByMe()) return;
  const engine::ActionList actions{engine::kActionPlayMove};
  const std::string report = screen.ReadScreen();
  const engine::Point from = engine::fromPoint.load();
  if (from.x > -1 && from.y > -1) {
    display.SetReport(report);
    display.SetActions(actions);
  }
}

void CTavrinDlg::ArmPlayTimeLimit() {
  const PlayTimeLimit limit = PlayTimeLimitFor(settings::settingsRecord.PlayTime);
  if (limit.kind == PlayTimeLimit::Kind::Arm)
    timers_.Arm(TIMER_PLAY_TIME, limit.ms);
  else if (limit.kind == PlayTimeLimit::Kind::Kill)
    timers_.Kill(TIMER_PLAY_TIME);
}

void CTavrinDlg::OnClockTick() {
  if (!clockEnabled_) return;
  const long long elapsed = wallClockSeconds(runStart, localNow());
  SetText(1, QString::fromStdString(FormatRunClock(elapsed)), true);
}

void CTavrinDlg::OnKeepFrontTick() {
  timers_.Kill(TIMER_KEEP_FRONT);
  const KeepFrontStep step =
      NextKeepFront(screen.IsGameInForeground(), input::isMouseButtonDown(desktop_), frontWait_);
  if (step.bringToFront) screen.BringGameToFront();
  timers_.Arm(TIMER_KEEP_FRONT, step.nextMs);
}

void CTavrinDlg::OnAutoPlay() {
  if (!autoPlayOn && !screen.LocateGame()) return;
  autoPlayOn = !autoPlayOn;
  if (autoPlayOn && !playHintPending) {
    const platform::ScreenPoint p = desktop_.cursorPosition();
    input::sendAbsoluteMove(desktop_, p.x, p.y - 25);  // off the button just pressed
  }
  if (!autoPlayOn) {
    playHintPending = false;
    holding_ = false;
  }

  if (autoPlayOn) {
    timers_.Arm(TIMER_AUTOPLAY_STEP, kFirstStepMs);
    ArmPlayTimeLimit();
    runStart = localNow();
    timers_.Arm(TIMER_CLOCK, kClockMs);
  } else {
    timers_.Kill(TIMER_AUTOPLAY_STEP);
    timers_.Kill(TIMER_PLAY_TIME);
    timers_.Kill(TIMER_CLOCK);
    engine.CancelSolve();  // a long thorough search ends with the run
  }
  if (settings::settingsRecord.PlayTime < 6) settings::settingsRecord.AlwaysPlayAgain = true;
  if (autoPlayOn && !screen.IsGameInForeground()) screen.BringGameToFront();
  if (autoPlayOn)
    timers_.Arm(TIMER_KEEP_FRONT, kKeepFrontMs);
  else
    timers_.Kill(TIMER_KEEP_FRONT);
  SetAutoPlayLook(autoPlayOn);
}

void CTavrinDlg::OnPlayHint() {
  if (!screen.IsGameAreaKnown() || autoPlayOn || !stepReady_ || TableCoveredByMe()) return;
  playHintTick = desktop_.tickCount();
  playHintPending = true;
  OnAutoPlay();
}

void CTavrinDlg::OnShowHint() {
  if (!screen.IsGameAreaKnown() || autoPlayOn || !stepReady_ || TableCoveredByMe()) return;
  hintReport_ = screen.ReadScreen();
  display.SetReport(hintReport_);
  UpdateStatistics(hintReport_);
  const engine::ActionList actions = engine.GetNextActions(hintReport_);
  if (engine::solverBusy.load(std::memory_order_acquire)) {
    timers_.Arm(TIMER_SHOW_WHEN_SOLVED, kSolverPollMs);
    return;
  }
  display.SetActions(actions);
  // A solve started by this press may already have ended before solverBusy was
  // looked at; the engine then answered nothing yet, and the poll shows its move.
  if (actions.empty()) timers_.Arm(TIMER_SHOW_WHEN_SOLVED, kSolverPollMs);
}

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

void CTavrinDlg::UpdateStatistics(const std::string& report) {
  if (report.size() > 12 && report[12] == 'X') {
    if (!gameInProgress_) return;
    gameInProgress_ = false;
    ++gamesPlayed_;
    SetText(2, QStringLiteral("Games: %1").arg(gamesPlayed_), true);
    if (gamescreen::gameWon) ++gamesWon_;
    SetText(4, QStringLiteral("Won: %1").arg(gamesWon_), true);
    RecordGame(gamescreen::gameWon);
    gamescreen::gameWon = false;
  } else if (report.size() > 13 && report[13] == 'X' && screen.IsGameInForeground()) {
    // Only the card table in play starts a game: the welcome page before the ready
    // screen, whose deal button reads like play again, is no game to count. Moves
    // played before the table was seen in front (the program brings it there) belong
    // to this game: the count starts at 0 when a game is recorded.
    gameInProgress_ = true;
  }
}
