// The System Settings window: the server's mail, alert, call-tracking and currency settings,
// loaded afresh at each opening and written back in one call, and the server's self-test. One
// window at a time; the mail passwords arrive as the server's placeholder and go back unchanged
// unless retyped.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/windows/captions.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vex::client {

class KeptPassword;
class NavigatedPages;

class SystemSettingsWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The open window, else a new one, with the settings loaded afresh and its first page shown;
  // null when a new window could not load them (nothing is shown then). Opened from a modal
  // dialog, the window is application modal: the dialog would otherwise keep every input.
  static SystemSettingsWindow* ShowSettings(Desk& desk, Qt::WindowModality modality = Qt::NonModal);

  explicit SystemSettingsWindow(Desk& desk);

  // The server's settings into the controls; false when the check refused them, and the
  // controls keep what they held.
  bool Reload();
  // The controls as the settings object that OK sends.
  std::unique_ptr<contract::TSystemSettings> Shown() const;
  NavigatedPages* Pages() const { return pages_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* OutgoingPage();
  QWidget* PersonalityPage();
  QWidget* HelpcallPage();
  QWidget* MiscPage();
  QLineEdit* Line(QFormLayout& form, const char* editor, std::string contract::TSystemSettings::*field,
                  const char* caption, const char* hint = nullptr);
  // A password field, which shows the server's placeholder for a stored password.
  KeptPassword* Password(QFormLayout& form, const char* editor, std::string contract::TSystemSettings::*field,
                         const char* caption);
  QSpinBox* Number(const char* editor, std::int32_t contract::TSystemSettings::*field, int minimum, int maximum);
  QCheckBox* Flag(const char* editor, bool contract::TSystemSettings::*field, const char* caption);
  bool PopPasswordGiven();
  void Ok();
  void RunDiagnostics();
  void Retranslate();

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_{"Admin"};
  NavigatedPages* pages_;
  std::vector<std::pair<QLineEdit*, std::string contract::TSystemSettings::*>> texts_;
  std::vector<std::pair<QSpinBox*, std::int32_t contract::TSystemSettings::*>> numbers_;
  std::vector<std::pair<QCheckBox*, bool contract::TSystemSettings::*>> flags_;
  QPlainTextEdit* tag_message_;
  QPlainTextEdit* diagnosis_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  KeptPassword* pop_password_ = nullptr;
  QCheckBox* check_mail_ = nullptr;
  bool loading_ = false;  // the server's settings going into the controls
};

// What the diagnostics memo shows for the server's answer, line by line.
QStringList DiagnosisReport(bool working_folder_writable);

}  // namespace vex::client
