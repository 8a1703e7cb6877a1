/*
 * Runs the options dialog from building its controls to saving them. The constructor creates the
 * controls, the first show fills them from settingsRecord, and the handlers then keep controls and
 * members in step. Check boxes and the sound path travel through UpdateData, while the play time
 * and speed are read straight from their controls. A handler must fetch the controls with
 * UpdateData(true) before it pushes members back, or the user's unsaved edits are lost. OK writes
 * a changed copy of the record to the file and leaves settingsRecord itself to the caller.
 */
#include "settings/CProgramOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSoundEffect>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/Engine.h"
#include "settings/Config.h"
#include "settings/ProgramFolder.h"
#include "settings/Settings.h"

namespace settings {
namespace {

// The list position is the value stored as PlayTime, so the order is part of the file format: "4
// hour" is stored as 2, and "Never Stop" must stay at options::kNeverStop (6).
const char* const kPlayTimes[] = {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
// Used by the Default button and in place of a stored speed outside 1 to 10.
constexpr int kDefaultSpeed = 2;

// Plays a wave file without waiting; the effect outlives the dialog and frees itself
// once it has played or failed. A failure found while loading shows on `status`, if
// the dialog is still open. Answers what went wrong before playing, or nothing.
QString playWaveAsync(const std::string& path, QPointer<QLabel> status) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isReadable())
    return QStringLiteral("Test: cannot read %1. Choose a wave file with the folder button.").arg(file);
  if (QMediaDevices::audioOutputs().isEmpty())
    return QStringLiteral("Test: no sound device found. Connect or switch on a sound output and try again.");
  // The application is the parent, so closing the dialog does not cut the sound off. The two
  // handlers below free the effect.
  auto* effect = new QSoundEffect(QCoreApplication::instance());
  // The signal also comes when playing starts, so only the change to "not playing" frees the
  // effect. deleteLater is needed because the effect is still emitting its own signal here.
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
    if (!effect->isPlaying()) effect->deleteLater();
  });
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, status, file] {
    if (effect->status() != QSoundEffect::Error) return;
    // The QPointer becomes null once the label is destroyed with the dialog.
    if (!status.isNull())
      status->setText(QStringLiteral("Test: %1 could not be played. Choose another wave file.").arg(file));
    effect->deleteLater();
  });
  // Set after the handlers are connected, so that an error reported while loading reaches them.
  effect->setSource(QUrl::fromLocalFile(file));
  effect->play();
  // Loading may still be under way, so an empty answer means only that nothing has gone wrong so
  // far.
  return {};
}

// Returns an empty text on Cancel, which OnBrowse takes as "keep the present file".
QString askForWaveFile() {
  QFileDialog dialog(nullptr);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("wav"));
  dialog.setNameFilter(QStringLiteral("*.wav"));
  dialog.selectFile(QStringLiteral("*.wav"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

CProgramOptions::CProgramOptions(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Program options"));
  // status_ is read when the test runs, not here: the label does not exist until Build has created
  // it.
  playSound = [this](const std::string& path) { return playWaveAsync(path, status_); };
  chooseSoundFile = askForWaveFile;
  Build();
}

CProgramOptions::~CProgramOptions() = default;

QString CProgramOptions::SpeedCaption(int position) {
  return QStringLiteral("Play Speed        %1  ").arg(position);
}

// Creates every control as a child of the dialog, which then owns it, and enters the numbered ones
// in items_ for GetDlgItem. Values and the slider's range come later, in OnInitDialog. Signals are
// connected last, so nothing done while building runs a handler.
void CProgramOptions::Build() {
  auto checkBox = [this](int id, const char* text) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    items_[id] = box;
    return box;
  };
  alwaysOnTop_ = checkBox(options::kAlwaysOnTop, "Always on top");
  alwaysHint_ = checkBox(options::kAlwaysHint, "Always hint");
  minimizeToTray_ = checkBox(options::kMinimizeToTray, "Minimize to tray");
  thoroughSolving_ = checkBox(options::kThoroughSolving, "Thorough solving");
  alwaysPlayAgain_ = checkBox(options::kAlwaysPlayAgain, "Always play again");
  playSoundOnStart_ = checkBox(options::kPlaySoundOnStart, "Play sound on startup");

  playTime_ = new QComboBox(this);
  for (const char* text : kPlayTimes) playTime_->addItem(QString::fromLatin1(text));
  items_[options::kPlayTime] = playTime_;
  soundFile_ = new QLineEdit(this);
  items_[options::kSoundFile] = soundFile_;
  testSound_ = new QToolButton(this);
  testSound_->setToolTip(QStringLiteral("Test"));
  items_[options::kTestSound] = testSound_;
  browseSound_ = new QToolButton(this);
  browseSound_->setToolTip(QStringLiteral("Browse"));
  items_[options::kBrowseSound] = browseSound_;
  speed_ = new QSlider(Qt::Horizontal, this);
  speed_->setTickPosition(QSlider::TicksBelow);
  items_[options::kSpeed] = speed_;

  auto* general = new QGroupBox(QStringLiteral("General"), this);
  auto* generalRows = new QVBoxLayout(general);
  for (QCheckBox* box : {alwaysOnTop_, alwaysHint_, minimizeToTray_, thoroughSolving_}) generalRows->addWidget(box);

  auto* autoPlay = new QGroupBox(QStringLiteral("Auto play"), this);
  auto* autoPlayRows = new QGridLayout(autoPlay);
  autoPlayRows->addWidget(alwaysPlayAgain_, 0, 0, 1, 2);
  autoPlayRows->addWidget(new QLabel(QStringLiteral("Play Time"), autoPlay), 1, 0);
  autoPlayRows->addWidget(playTime_, 1, 1);

  auto* sound = new QGroupBox(QStringLiteral("Sound"), this);
  auto* soundRows = new QGridLayout(sound);
  soundRows->addWidget(playSoundOnStart_, 0, 0, 1, 3);
  soundRows->addWidget(soundFile_, 1, 0);
  soundRows->addWidget(testSound_, 1, 1);
  soundRows->addWidget(browseSound_, 1, 2);

  speedGroup_ = new QGroupBox(SpeedCaption(kDefaultSpeed), this);
  items_[options::kSpeedGroup] = speedGroup_;
  auto* speedRow = new QHBoxLayout(speedGroup_);
  speedRow->addWidget(new QLabel(QStringLiteral("fast"), speedGroup_));
  speedRow->addWidget(speed_, 1);
  speedRow->addWidget(new QLabel(QStringLiteral("slow"), speedGroup_));

  // Kept from the dialog's earlier form; hidden and without effect.
  auto* gamePlay = new QGroupBox(QStringLiteral("Game play"), this);
  auto* gamePlayRows = new QVBoxLayout(gamePlay);
  gamePlayRows->addWidget(new QCheckBox(QStringLiteral("Reveal unknown cards during autoplay"), gamePlay));
  gamePlayRows->addWidget(new QLabel(QStringLiteral("(improves win rate, but takes more time at start of game)"), gamePlay));
  // A child hidden explicitly stays hidden when the dialog is shown.
  gamePlay->hide();

  status_ = new QLabel(this);
  status_->setWordWrap(true);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* defaults = new QPushButton(QStringLiteral("Default"), this);
  // A push button in a dialog normally takes Enter while it has the focus. This one gives that up,
  // so that Enter does not reset every value.
  defaults->setAutoDefault(false);
  items_[1] = ok;
  items_[2] = cancel;
  items_[options::kDefault] = defaults;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* rows = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(general);
  top->addWidget(autoPlay);
  rows->addLayout(top);
  rows->addWidget(sound);
  rows->addWidget(speedGroup_);
  rows->addWidget(gamePlay);
  rows->addWidget(status_);
  rows->addLayout(buttons);

  // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex, so
  // UpdateData(false) cannot start these rules again. The slider's valueChanged also follows
  // changes made by code.
  connect(playSoundOnStart_, &QCheckBox::clicked, this, [this] { OnSoundRule(); });
  connect(alwaysPlayAgain_, &QCheckBox::clicked, this, [this] { OnPlayAgainRule(); });
  connect(playTime_, &QComboBox::activated, this, [this] { OnPlayTimeChanged(); });
  connect(speed_, &QSlider::valueChanged, this, [this] { OnSpeedMoved(); });
  connect(browseSound_, &QToolButton::clicked, this, [this] { OnBrowse(); });
  connect(testSound_, &QToolButton::clicked, this, [this] { OnTest(); });
  connect(defaults, &QPushButton::clicked, this, [this] { OnDefault(); });
  connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
  connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
}

void CProgramOptions::SetSoundIcons(const QIcon& play, const QIcon& browse) {
  testSound_->setIcon(play);
  browseSound_->setIcon(browse);
}

QString CProgramOptions::statusText() const { return status_->text(); }

QWidget* CProgramOptions::GetDlgItem(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

// Loads the record just before the first show. Later shows of the same object keep what the
// controls hold.
void CProgramOptions::setVisible(bool visible) {
  if (visible && !initialised_) {
    initialised_ = true;
    OnInitDialog();
  }
  QDialog::setVisible(visible);
}

bool CProgramOptions::OnInitDialog() {
  // The range must come before the value, because a slider clamps setValue to its current range.
  speed_->setRange(1, 10);
  speed_->setTickInterval(1);
  SettingsRecord& r = settingsRecord;
  m_alwaysHint = r.AlwaysHint;
  m_minimizeToTray = r.MinimizeToTray;
  m_alwaysOnTop = r.AlwaysOnTop;
  m_alwaysPlayAgain = r.AlwaysPlayAgain;
  m_playSoundOnStart = r.PlaySoundOnStart;
  m_thoroughSolving = r.ThoroughSolving;
  // An index outside the list, such as 9, becomes -1 (no selection), which accept recognises and
  // leaves unsaved.
  playTime_->setCurrentIndex(r.PlayTime >= 0 && r.PlayTime <= options::kNeverStop ? r.PlayTime : -1);
  m_soundFile = QString::fromStdString(r.SoundFile);
  // r refers to the shared record, so a speed of 0 or 11 is corrected to 2 there as well, not just
  // in the dialog.
  if (r.PlaySpeed < 1 || r.PlaySpeed > 10) r.PlaySpeed = kDefaultSpeed;
  speed_->setValue(r.PlaySpeed);
  // setValue emits nothing when the slider already stands at that value, so the caption is set
  // directly too.
  speedGroup_->setTitle(SpeedCaption(speed_->value()));
  // Must come before the two rules: both start with UpdateData(true), which would overwrite the
  // loaded members with the still unfilled controls.
  UpdateData(false);
  OnSoundRule();
  OnPlayAgainRule();
  return true;
}

// Copies in one direction for all six check boxes and the sound field. A new check box needs an
// entry in this table as well as lines in OnInitDialog, OnDefault and accept.
void CProgramOptions::UpdateData(bool fromControls) {
  const std::pair<bool*, QCheckBox*> boxes[] = {{&m_alwaysOnTop, alwaysOnTop_},
                                                {&m_alwaysHint, alwaysHint_},
                                                {&m_minimizeToTray, minimizeToTray_},
                                                {&m_thoroughSolving, thoroughSolving_},
                                                {&m_alwaysPlayAgain, alwaysPlayAgain_},
                                                {&m_playSoundOnStart, playSoundOnStart_}};
  for (const auto& [value, box] : boxes) {
    if (fromControls)
      *value = box->isChecked();
    else
      box->setChecked(*value);
  }
  if (fromControls)
    m_soundFile = soundFile_->text();
  else
    soundFile_->setText(m_soundFile);
}

// Enables the path field and its two buttons only while the startup sound is on. The path itself
// is kept when they are disabled.
void CProgramOptions::OnSoundRule() {
  UpdateData(true);
  for (QWidget* w : {static_cast<QWidget*>(soundFile_), static_cast<QWidget*>(testSound_),
                     static_cast<QWidget*>(browseSound_)})
    w->setEnabled(m_playSoundOnStart);
}

void CProgramOptions::OnPlayAgainRule() {
  // Taken before UpdateData, while the member still holds the state from the last transfer. Only a
  // change from checked to unchecked resets the time to "Never Stop"; on loading, both states are
  // equal and the stored time stays.
  const bool wasChecked = m_alwaysPlayAgain;
  UpdateData(true);
  playTime_->setEnabled(m_alwaysPlayAgain);
  if (wasChecked && !m_alwaysPlayAgain) playTime_->setCurrentIndex(options::kNeverStop);
}

void CProgramOptions::OnPlayTimeChanged() {
  // Choosing a time limit implies playing one game after another.
  UpdateData(true);
  // Set between the two transfers, so that only this box changes and the other controls get back
  // what they just gave.
  m_alwaysPlayAgain = true;
  UpdateData(false);
}

void CProgramOptions::OnSpeedMoved() { speedGroup_->setTitle(SpeedCaption(speed_->value())); }

void CProgramOptions::OnBrowse() {
  const QString chosen = chooseSoundFile ? chooseSoundFile() : QString();
  if (chosen.isEmpty()) return;
  m_soundFile = chosen;
  soundFile_->setText(chosen);
}

void CProgramOptions::OnTest() {
  UpdateData(true);
  // Clears the previous message even when there is nothing to play.
  status_->clear();
  if (m_soundFile.isEmpty() || !playSound) return;
  // Tests the path as it stands in the field, saved or not. An empty answer leaves the status line
  // blank.
  status_->setText(playSound(ResolveSoundPath(programFolder(), m_soundFile.toStdString())));
}

// Takes the values from a freshly constructed record, except the play time and speed, which use
// this dialog's own constants. Nothing is saved until OK.
void CProgramOptions::OnDefault() {
  const SettingsRecord defaults;
  m_alwaysHint = defaults.AlwaysHint;
  m_minimizeToTray = defaults.MinimizeToTray;
  m_alwaysOnTop = defaults.AlwaysOnTop;
  m_alwaysPlayAgain = defaults.AlwaysPlayAgain;
  m_thoroughSolving = defaults.ThoroughSolving;
  playTime_->setCurrentIndex(options::kNeverStop);
  m_playSoundOnStart = defaults.PlaySoundOnStart;
  m_soundFile = QString::fromStdString(defaults.SoundFile);
  speed_->setValue(kDefaultSpeed);
  speedGroup_->setTitle(SpeedCaption(speed_->value()));
  // As in OnInitDialog, the controls must be filled before the rules read them back.
  UpdateData(false);
  OnSoundRule();
  OnPlayAgainRule();
}

void CProgramOptions::accept() {
  UpdateData(true);
  // Starting from a copy keeps the values of fields that are not assigned below, and leaves the
  // shared record unchanged.
  SettingsRecord values = settingsRecord;
  values.PlaySpeed = speed_->value();
  values.AlwaysHint = m_alwaysHint;
  values.MinimizeToTray = m_minimizeToTray;
  values.AlwaysOnTop = m_alwaysOnTop;
  values.ThoroughSolving = m_thoroughSolving;
  values.AlwaysPlayAgain = m_alwaysPlayAgain;
  // A stored value the list has no entry for (a hand-edited file) shows no
  // selection; it is written back as it was, not as "nothing selected".
  if (playTime_->currentIndex() >= 0) values.PlayTime = playTime_->currentIndex();
  values.PlaySoundOnStart = m_playSoundOnStart;
  values.SoundFile = m_soundFile.toStdString();
  CConfig config(settingsFile.empty() ? settingsFilePath() : settingsFile);
  // The dialog closes even when saving fails, so the caller has to ask saved() for the outcome.
  saved_ = SaveSettings(config, values);
  // Release order makes the writes before it visible to a thread that sees the flag through an
  // acquire read.
  engine::forceSolve.store(true, std::memory_order_release);
  QDialog::accept();
}

}  // namespace settings
