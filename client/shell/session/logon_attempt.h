// The logon's rules: one attempt with the logon window's fields, what the window starts with,
// and the first-run check that brings an in-process server library into a usable state.
#pragma once

#include <QString>

#include "client/shell/session/prompts.h"
#include "client/shell/session/server_access.h"
#include "client/shell/session/server_status_wait.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

struct LogonFields {
  QString server;
  QString user;
  QString password;
  bool remember = false;
};

// The modules a technician's session needs: administration, calendar, help desk, inventory.
lib::ModuleSet DeskhubModules();

class LogonAttempt {
 public:
  LogonAttempt(ServerAccess& access, Prompts& prompts, lib::ModuleSet modules,
               contract::TSessionType session = contract::TSessionType::stWindows,
               StatusWaitLimits limits = {});

  // The fields as remembered for the session's server.
  LogonFields Remembered() const;
  bool HasSavedPassword() const;

  // One attempt: true when a session was opened, the user kept and the logon data stored. A
  // refusal is told and answers false; an unexpected answer or a failing Logon call raises.
  bool Run(const LogonFields& fields);

 private:
  bool ServerReady(const LogonFields& fields);
  void Remember(const LogonFields& fields, const contract::TUser& user);

  ServerAccess& access_;
  Prompts& prompts_;
  lib::ModuleSet modules_;
  contract::TSessionType session_;
  StatusWaitLimits limits_;
};

// UTC minus local time in minutes, as the server's Logon takes it.
int LocalTimeOffsetMinutes();

// Drops the remembered password of the session's server (log off).
void DropSavedPassword(ServerAccess& access);

class FirstRunWizards {
 public:
  virtual ~FirstRunWizards() = default;
  // True when the wizard closed with OK.
  virtual bool RunDatabaseWizard() = 0;
  virtual bool RunAdminWizard() = 0;
};

// Asks the server's status until it is usable, running the database and administrator wizards
// while it needs them; false when a wizard was cancelled or the server cannot be reached.
bool RunFirstTimeSetup(ServerAccess& access, Prompts& prompts, FirstRunWizards& wizards,
                       const StatusWaitLimits& limits = {});

}  // namespace vex::client
