#include "client/shell/session/database_setup.h"

namespace vex::client {

using contract::TResultCode;

DatabaseFields StoredDatabaseFields(const ClientSettings& settings) {
  return {settings.ReadString("DB Server", "(local)"), settings.ReadString("DB Catalog", "qm_vexillar"),
          settings.ReadString("DB UserId", "sa"), settings.ReadEncrypted("DB Password")};
}

QString LocalServerAddress(const QString& instance) {
  const QString name = instance.trimmed();
  return name.isEmpty() ? QStringLiteral("(local)") : QStringLiteral("(local)\\") + name;
}

QString DatabaseHelpPage() { return Text("DatabaseWizard", "https://www.example.org/vex/kb/database-connection"); }

bool ApplyDatabaseSettings(ServerAccess& access, Prompts& prompts, const DatabaseFields& fields) {
  TResultCode code{};
  try {
    prompts.SetStatus(Text("DatabaseWizard", "Initializing database settings"));
    code = access.Service().InitializeDatabaseSettings("MSSQL", fields.server.toStdString(), fields.catalog.toStdString(),
                                                       fields.user.toStdString(), fields.password.toStdString());
    prompts.SetStatus({});
  } catch (const std::exception& e) {
    prompts.SetStatus({});
    const QString text = Text("DatabaseWizard", "VEX Server was unable to establish a connection to your databases.") +
                         ' ' + Text("DatabaseWizard", "The following error was returned: %1.").arg(QString::fromUtf8(e.what()));
    ClientSettings& settings = access.Settings();
    if (settings.ReadBool("Suppress DB Wizard Assistant", false)) {
      prompts.ShowError(text);
      return false;
    }
    bool dont_ask_again = false;
    if (prompts.AskAssistant(text + "\n\n" + Text("DatabaseWizard", "Would you like to view the article in our Knowledge "
                                                                   "Base that describes some possible solutions to this problem?"),
                             dont_ask_again))
      prompts.OpenInBrowser(DatabaseHelpPage());
    settings.WriteBool("Suppress DB Wizard Assistant", dont_ask_again);
    return false;
  }
  switch (code) {
    case TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE:
      prompts.ShowError(Text("DatabaseWizard", "Authentication failure - Unable to establish VEX databases using "
                                               "specified login name and password.") +
                        ' ' + Text("DatabaseWizard", "We recommend you use the sa login for this part of the setup process."));
      return false;
    case TResultCode::VEX_RESULT_ACCESS_DENIED:
      prompts.ShowError(Text("DatabaseWizard", "Access denied"));
      return false;
    case TResultCode::VEX_RESULT_ERROR:
      prompts.ShowError(Text("DatabaseWizard", "Error - unable to verify database connection"));
      return false;
    default:
      break;
  }
  ClientSettings& settings = access.Settings();
  settings.WriteString("DB Type", "MSSQL");
  settings.WriteString("DB Server", fields.server);
  settings.WriteString("DB Catalog", fields.catalog);
  settings.WriteString("DB UserId", fields.user);
  settings.WriteEncrypted("DB Password", fields.password);
  return true;
}

}  // namespace vex::client
