/*
 * Reads the database choices the client last stored, builds the address of a local server and
 * hands the wizard's fields to the server. ApplyDatabaseSettings stores the fields in the client
 * settings only when the server's answer is none of three refusals. When the call fails, it either
 * shows the error or offers the help page, depending on the stored "Suppress DB Wizard Assistant"
 * flag.
 */
#include "client/shell/session/database_setup.h"

#include "client/shell/session/error_text.h"

namespace vex::client {

using contract::TResultCode;

namespace {

// The server on this machine, as the server's database layer reads it.
const QString kLocalServer = QStringLiteral("(local)");

}  // namespace

DatabaseFields StoredDatabaseFields(const ClientSettings& settings) {
  // Only the password has no wizard default: it falls back to an empty text, and a password that
  // fails to decipher reads as empty too.
  return {settings.ReadString("DB Server", kLocalServer), settings.ReadString("DB Catalog", "qm_vexillar"),
          settings.ReadString("DB UserId", "postgres"), settings.ReadEncrypted("DB Password")};
}

QString LocalServerAddress(const QString& instance) {
  const QString name = instance.trimmed();
  // For example, " 5433 " gives "(local)\5433", and a blank instance gives "(local)" alone.
  return name.isEmpty() ? kLocalServer : kLocalServer + '\\' + name;
}

QString DatabaseHelpPage() {
  return Text("DatabaseWizard", "https://www.postgresql.org/docs/15/server-start.html#CLIENT-CONNECTION-PROBLEMS");
}

bool ApplyDatabaseSettings(ServerAccess& access, Prompts& prompts, const DatabaseFields& fields) {
  TResultCode code{};
  try {
    prompts.SetStatus(Text("DatabaseWizard", "Initializing database settings"));
    code = access.Service().InitializeDatabaseSettings("MSSQL", fields.server.toStdString(), fields.catalog.toStdString(),
                                                       fields.user.toStdString(), fields.password.toStdString());
    prompts.SetStatus({});
  } catch (const CallAbandoned&) {
    throw;
  } catch (const std::exception& e) {
    prompts.SetStatus({});
    LogErrorDetail(e);
    const QString text = Text("DatabaseWizard", "VEX Server was unable to establish a connection to your databases.") +
                         ' ' + Text("DatabaseWizard", "The following error was returned: %1.").arg(UserErrorText(e));
    ClientSettings& settings = access.Settings();
    // Once the flag is set, the error is only shown and no help page is offered.
    if (settings.ReadBool("Suppress DB Wizard Assistant", false)) {
      prompts.ShowError(text);
      return false;
    }
    bool dont_ask_again = false;
    if (prompts.AskAssistant(text + "\n\n" + Text("DatabaseWizard", "Would you like to view the page of the PostgreSQL "
                                                                   "documentation that describes some possible solutions to this problem?"),
                             dont_ask_again))
      prompts.OpenAddress(DatabaseHelpPage());
    // The check box's state is written whatever the answer, so leaving it unticked turns the
    // assistant back on.
    settings.WriteBool("Suppress DB Wizard Assistant", dont_ask_again);
    return false;
  }
  switch (code) {
    case TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE:
      prompts.ShowError(Text("DatabaseWizard", "Authentication failure - Unable to establish VEX databases using "
                                               "specified login name and password.") +
                        ' ' + Text("DatabaseWizard", "We recommend you use the postgres login for this part of the setup process."));
      return false;
    case TResultCode::VEX_RESULT_ACCESS_DENIED:
      prompts.ShowError(Text("DatabaseWizard", "Access denied"));
      return false;
    case TResultCode::VEX_RESULT_ERROR:
      prompts.ShowError(Text("DatabaseWizard", "Error - unable to verify database connection"));
      return false;
    // Any other code, success among them, falls through to storing the fields.
    default:
      break;
  }
  ClientSettings& settings = access.Settings();
  // The type written matches the one sent to the server above; only the password is stored
  // enciphered.
  settings.WriteString("DB Type", "MSSQL");
  settings.WriteString("DB Server", fields.server);
  settings.WriteString("DB Catalog", fields.catalog);
  settings.WriteString("DB UserId", fields.user);
  settings.WriteEncrypted("DB Password", fields.password);
  return true;
}

}  // namespace vex::client
