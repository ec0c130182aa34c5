// The logon window and the logon routine the client runs at start and after an authentication
// failure; an in-process server gets its first-run check (both set-up wizards) first.
#pragma once

#include <QDialog>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/dialog_prompts.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vex::client {

class LogonWindow : public QDialog {
  Q_OBJECT
 public:
  LogonWindow(ServerAccess& access, lib::ModuleSet modules, bool auto_logon,
              contract::TSessionType session = contract::TSessionType::stWindows, QWidget* parent = nullptr);

  // With automatic logon and a remembered password, tries at once; else (or when that fails)
  // shows the window modally. True when a session was opened.
  bool Execute();

  // One attempt with the window's fields; errors of the call are shown and answer false.
  bool DoLogon();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void LanguageChosen(int index);

  ServerAccess& access_;
  bool auto_logon_;
  QComboBox* language_;
  QLineEdit* server_;
  QLineEdit* user_;
  QLineEdit* password_;
  QCheckBox* remember_;
  QPushButton* logon_;
  QPushButton* cancel_;
  QPushButton* help_;
  QFormLayout* form_;
  QStatusBar* status_;
  DialogPrompts prompts_;
  LogonAttempt attempt_;
};

// The first-run check's wizards, shown as modal windows.
class WizardWindows : public FirstRunWizards {
 public:
  explicit WizardWindows(ServerAccess& access) : access_(access) {}
  bool RunDatabaseWizard() override;
  bool RunAdminWizard() override;

 private:
  ServerAccess& access_;
};

// The whole logon: the first-run check for an in-process server, then the logon window.
bool Logon(ServerAccess& access, lib::ModuleSet modules, bool auto_logon,
           contract::TSessionType session = contract::TSessionType::stWindows);

}  // namespace vex::client
