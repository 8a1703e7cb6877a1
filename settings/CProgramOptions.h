#pragma once
// The "Program options" dialog (130): shows the settings record, lets the user
// change it, and on OK writes the settings file and asks the engine to solve again.
// The caller reloads the record from the file afterwards.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "settings/OptionItems.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

namespace settings {

class CProgramOptions : public QDialog {
  Q_OBJECT

 public:
  explicit CProgramOptions(QWidget* parent = nullptr);
  ~CProgramOptions() override;

  // Icons of the test and browse buttons (the main dialog's 16 x 16 icons 133, 134).
  void SetSoundIcons(const QIcon& play, const QIcon& browse);

  // The control with a dialog item number, or nullptr.
  QWidget* GetDlgItem(int id) const;

  // Where OK writes the settings; empty means the program's settings file.
  std::string settingsFile;
  // Starts playing a resolved wave file; the text of what went wrong when it cannot
  // (default: asynchronously through the sound device; a failure found while it
  // plays shows on the status line later).
  std::function<QString(const std::string& path)> playSound;
  // Asks the user for a wave file; an empty text means the user cancelled.
  std::function<QString()> chooseSoundFile;

  // After OK: whether every value reached the settings file.
  bool saved() const { return saved_; }
  // The dialog's status line: what went wrong with the sound test and what to do.
  QString statusText() const;

  // The group caption for a slider position: "Play Speed", eight spaces, the number,
  // two spaces.
  static QString SpeedCaption(int position);

  // Handlers, public so that a test can run them as the controls do.
  void OnSoundRule();
  void OnPlayAgainRule();
  void OnPlayTimeChanged();
  void OnSpeedMoved();
  void OnBrowse();
  void OnTest();
  void OnDefault();

 protected:
  bool OnInitDialog();
  void accept() override;
  void setVisible(bool visible) override;

 private:
  // true: controls -> members; false: members -> controls.
  void UpdateData(bool fromControls);
  void Build();

  // Members bound to the check boxes and the sound field.
  bool m_alwaysOnTop = false;
  bool m_alwaysHint = false;
  bool m_minimizeToTray = false;
  bool m_alwaysPlayAgain = false;
  bool m_playSoundOnStart = false;
  bool m_thoroughSolving = false;
  QString m_soundFile;

  QCheckBox* alwaysOnTop_ = nullptr;
  QCheckBox* alwaysHint_ = nullptr;
  QCheckBox* minimizeToTray_ = nullptr;
  QCheckBox* thoroughSolving_ = nullptr;
  QCheckBox* alwaysPlayAgain_ = nullptr;
  QComboBox* playTime_ = nullptr;
  QCheckBox* playSoundOnStart_ = nullptr;
  QLineEdit* soundFile_ = nullptr;
  QToolButton* testSound_ = nullptr;
  QToolButton* browseSound_ = nullptr;
  QGroupBox* speedGroup_ = nullptr;
  QSlider* speed_ = nullptr;
  QLabel* status_ = nullptr;
  std::map<int, QWidget*> items_;
  bool initialised_ = false;
  bool saved_ = false;
};

}  // namespace settings
