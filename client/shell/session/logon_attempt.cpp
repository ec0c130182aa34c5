/*
 * Carries out a logon with the logon window's fields and keeps what a later run starts with.
 * LogonAttempt first makes sure the server is usable, offering its setup page when it is not. It
 * then calls Logon, checks that the user has one of the required modules, and stores the server,
 * the user name, the authentication code and, if asked, the encrypted password under that server's
 * settings. Remembered and HasSavedPassword read the same settings back. RunFirstTimeSetup instead
 * loops on the server status, running the database or administrator wizard until the server is OK
 * or a wizard is cancelled.
 */
#include "client/shell/session/logon_attempt.h"

#include <QDateTime>
#include <cmath>

#include "client/shell/session/error_text.h"
#include "vex/lib/credential_cipher.h"
#include "vex/lib/server_url.h"

namespace vex::client {

using contract::TResultCode;
using contract::TServerStatus;

namespace {

// Total number of tries, the first included, when asking the status fails in transport;
// CallAbandoned is rethrown at once and never retried.
constexpr int kStatusTransportAttempts = 3;

// The busy text is cleared on every way out.
class StatusText {
 public:
  // Run later puts "Authenticating" through Prompts directly; the destructor clears whatever text
  // stands at that point.
  StatusText(Prompts& prompts, const QString& text) : prompts_(prompts) { prompts_.SetStatus(text); }
  ~StatusText() { prompts_.SetStatus({}); }

 private:
  Prompts& prompts_;
};

}  // namespace

lib::ModuleSet DeskhubModules() {
  using contract::TModuleCode;
  // Run admits a user whose access includes any one of these modules, not necessarily all of them.
  return lib::ModuleSetOf({TModuleCode::modAdmin, TModuleCode::modCalendar, TModuleCode::modHelpDesk,
                           TModuleCode::modInventory});
}

int LocalTimeOffsetMinutes() {
  // offsetFromUtc is local minus UTC in seconds, so negating it and dividing by 60 gives UTC minus
  // local in minutes. At UTC+02:00 the offset is 7200 s and the result is -120. lround rounds
  // offsets that are not whole minutes.
  return static_cast<int>(std::lround(-QDateTime::currentDateTime().offsetFromUtc() / 60.0));
}

LogonAttempt::LogonAttempt(ServerAccess& access, Prompts& prompts, lib::ModuleSet modules,
                           contract::TSessionType session, StatusWaitLimits limits)
    : access_(access), prompts_(prompts), modules_(modules), session_(session), limits_(limits) {}

// Every key is made per server through ServerSetting. The user name is read in any case; the
// password is read only when the stored remember flag is true, and a missing flag counts as false.
LogonFields LogonAttempt::Remembered() const {
  const ClientSettings& settings = access_.Settings();
  LogonFields fields;
  fields.server = QString::fromStdString(access_.Server());
  fields.user = settings.ReadString(access_.ServerSetting("LastUserName"));
  fields.remember = settings.ReadBool(access_.ServerSetting("RememberLogonInformation"), false);
  if (fields.remember) fields.password = settings.ReadEncrypted(access_.ServerSetting("LastUserPassword"));
  return fields;
}

bool LogonAttempt::HasSavedPassword() const {
  // Tests only that the key exists, not that it decrypts.
  return access_.Settings().Exists(access_.ServerSetting("LastUserPassword"));
}

void DropSavedPassword(ServerAccess& access) { access.Settings().Delete(access.ServerSetting("LastUserPassword")); }

bool LogonAttempt::ServerReady(const LogonFields& fields) {
  std::optional<TServerStatus> status;
  // The loop ends as soon as a status arrives. Failures on tries 1 and 2 are logged and retried; a
  // failure on try 3 tells the user that no server was found at the typed address.
  for (int attempt = 1; !status; ++attempt) {
    try {
      status = ActionableServerStatus(access_.Service(), prompts_, limits_);
      // An empty status ends the attempt here without a message of its own.
      if (!status) return false;
    } catch (const CallAbandoned&) {
      throw;
    } catch (const std::exception& e) {
      LogErrorDetail(e);
      if (attempt < kStatusTransportAttempts) continue;
      prompts_.ShowError(Text("Logon", "Deskhub was unable to locate an VEX Server at %1").arg(fields.server));
      return false;
    }
  }
  // Any status other than OK and a database failure is treated as a missing administrator. Even
  // after Yes opens the server's setup page the attempt answers false, so the user logs on again
  // after setup.
  if (*status == TServerStatus::SERVER_STATUS_OK) return true;
  const QString question =
      *status == TServerStatus::SERVER_STATUS_DATABASE_FAILED
          ? Text("Logon", "Server failed to initialize VEX databases.") + ' ' +
                Text("Logon", "Do you want to run the database setup wizard?")
          : Text("Logon", "No administrative user found for this server.") + ' ' +
                Text("Logon", "Do you want to run the administrator setup wizard?");
  if (prompts_.AskConfirm(question))
    prompts_.OpenAddress(QString::fromStdString(lib::GetServerBaseURL(fields.server.toStdString())));
  return false;
}

bool LogonAttempt::Run(const LogonFields& fields) {
  StatusText busy(prompts_, Text("Logon", "Connecting to server"));
  // The server string is this session's; it is kept for later runs only once a logon succeeded.
  access_.SetServer(fields.server.toStdString());
  if (!ServerReady(fields)) return false;

  // Replaces the busy text; StatusText still clears it on the way out.
  prompts_.SetStatus(Text("Logon", "Authenticating"));
  std::unique_ptr<contract::TUser> user;
  // The offset is taken at call time, so it follows a clock change between attempts.
  const TResultCode code = access_.Service().Logon(session_, fields.user.toStdString(),
                                                   fields.password.toStdString(), LocalTimeOffsetMinutes(), user);
  switch (code) {
    case TResultCode::VEX_RESULT_OK:
      // An OK answer without a user object, or with a user lacking all the modules, counts as
      // denied: nothing is stored and the current user stays as it was.
      if (!user || !lib::AccessIncludesAny(*user->Access, modules_)) {
        prompts_.ShowMessage(Text("Logon", "Access denied."));
        return false;
      }
      // Must come before SetCurrentUser, because Remember reads the user's authentication code and
      // the user is moved away on the next line.
      Remember(fields, *user);
      access_.SetCurrentUser(std::move(user));
      return true;
    case TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE:
      // A remembered password the server refuses is not offered again.
      if (HasSavedPassword() &&
          access_.Settings().ReadEncrypted(access_.ServerSetting("LastUserPassword")) == fields.password)
        DropSavedPassword(access_);
      prompts_.ShowMessage(Text("Logon", "Invalid user name or password - please try again"));
      return false;
    case TResultCode::VEX_RESULT_ACCESS_DENIED:
      prompts_.ShowMessage(Text("Logon", "Access denied by server."));
      return false;
    default:
      // Any other code raises; UserErrorText then shows the message as it stands.
      throw std::runtime_error(Text("Logon", "Unexpected error during logon").toStdString());
  }
}

// SaveServer is what makes this session's server string last beyond the run. The password is
// stored only when remember is set and encryption succeeds. In every other case an earlier saved
// password is deleted, so unticking remember removes it.
void LogonAttempt::Remember(const LogonFields& fields, const contract::TUser& user) {
  ClientSettings& settings = access_.Settings();
  access_.SaveServer();
  settings.WriteString(access_.ServerSetting("AuthenticationCode"), QString::fromStdString(user.AuthenticationCode));
  settings.WriteString(access_.ServerSetting("LastUserName"), fields.user);
  settings.WriteBool(access_.ServerSetting("RememberLogonInformation"), fields.remember);
  bool stored = false;
  if (fields.remember) {
    try {
      settings.WriteEncrypted(access_.ServerSetting("LastUserPassword"), fields.password);
      stored = true;
    } catch (const lib::CredentialError&) {
      // Too long to be kept whole: a cut password would only fail the next automatic logon.
    }
  }
  if (!stored) DropSavedPassword(access_);
}

// Unlike ServerReady, there is no retry: any std::exception while asking is logged, shown in
// UserErrorText's words, and ends setup. After a wizard closes with OK the status is asked again,
// so the database wizard can be followed by the administrator wizard on the next pass.
bool RunFirstTimeSetup(ServerAccess& access, Prompts& prompts, FirstRunWizards& wizards,
                       const StatusWaitLimits& limits) {
  for (;;) {
    std::optional<TServerStatus> status;
    try {
      status = ActionableServerStatus(access.Service(), prompts, limits);
    } catch (const std::exception& e) {
      LogErrorDetail(e);
      prompts.ShowError(UserErrorText(e));
      return false;
    }
    if (!status) return false;
    switch (*status) {
      case TServerStatus::SERVER_STATUS_OK:
        return true;
      case TServerStatus::SERVER_STATUS_DATABASE_FAILED:
        if (!wizards.RunDatabaseWizard()) return false;
        break;
      default:
        if (!wizards.RunAdminWizard()) return false;
        break;
    }
  }
}

}  // namespace vex::client
