/*
 * Pictures the shell's windows in one session. A sample group is made and the logon window saved
 * before logging on. Then come the About box, each database wizard page, the user page once more
 * in French, the admin wizard and two question boxes. Last come the list scenes, all through the
 * session's Save.
 */
#include <QCoreApplication>

#include "client/shell/listviews/tests/list_screenshots.h"
#include "client/shell/windows/about_box.h"
#include "client/shell/windows/admin_wizard.h"
#include "client/shell/windows/confirm_boxes.h"
#include "client/shell/windows/database_wizard.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

void ShellScreenshots(ScreenshotSession& session) {
  ServedServer& server = session.Server();
  ClientDesk& client = session.Client();
  if (server.Service().CreateGroup(server.AdminToken(), "Field team") != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the sample group was refused");
  client.settings.WriteString(client.access.ServerSetting("LastUserName"), kAdmin);

  LogonWindow logon(client.access, DeskhubModules(), false);
  session.Save(logon, "logon");
  // Logging on only after the logon window's picture leaves that window as it is before a logon;
  // the windows built below run in the logged-on session.
  session.LoggedOnDesk();

  AboutBox about(client.access);
  session.Save(about, "about");
  DatabaseWizard database(client.access);
  session.Save(database, "database-wizard");
  // ShowPage switches the wizard already built, so its pages are pictured in order on the same
  // window.
  database.ShowPage(DatabaseWizard::kLocation);
  session.Save(database, "database-wizard-location");
  database.ShowPage(DatabaseWizard::kUser);
  session.Save(database, "database-wizard-settings");
  // The French picture repeats the user page just saved in English; English is set back before the
  // admin wizard is built, so later pictures stay in English.
  SetLanguage(client.settings, kFrench);
  QCoreApplication::sendPostedEvents();  // the window hears of the change, then lays itself out again
  session.Save(database, "database-wizard-settings-fr");
  SetLanguage(client.settings, kEnglish);
  AdminWizard admin(client.access);
  session.Save(admin, "admin-wizard");
  QuestionBox confirm("Save changes before closing this window?", false, nullptr);
  session.Save(confirm, "confirm");
  QuestionBox assistant("Are you sure you wish to cancel any changes that you've made and close this dialog.", true, nullptr);
  session.Save(assistant, "assistant");

  // The list scenes go through the session's Save, so they land in the same folder with their
  // paths printed.
  SaveListScreenshots(server, client, session.Check(),
                      [&](QWidget& shown, const QString& name) { session.Save(shown, name); });
}

}  // namespace vex::client::testing
