/*
 * Takes the administration screenshots. It first adds sample data through SQL and the service: a
 * profile, three technicians in one group, and mail settings. Each scene function then opens its
 * window through the desk or a static opener, finds it with Shown, moves it to each wanted page
 * and saves one image per page before closing it. AdminScreenshots runs every scene once in
 * English and once more in French with a "-fr" suffix, then sets the language back.
 */
#include "client/helpdesk/admin/tests/admin_screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "client/helpdesk/admin/admin_windows.h"
#include "client/helpdesk/admin/change_password_dialog.h"
#include "client/helpdesk/admin/group_window.h"
#include "client/helpdesk/admin/group_wizard.h"
#include "client/helpdesk/admin/profile_window.h"
#include "client/helpdesk/admin/system_settings_window.h"
#include "client/shell/windows/tests/shown_window.h"
#include "client/helpdesk/admin/user_window.h"
#include "client/helpdesk/admin/user_wizard.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/navigated_pages.h"
#include "server/service/tests/support/service_conversation.h"

namespace vex::client::testing {
namespace {

// Throws instead of returning null, so a window that failed to open stops the run with its class
// name in the message.
template <class W>
W* Shown() {
  W* window = ShownWindow<W>();
  if (window == nullptr) throw std::runtime_error(std::string("no window ") + W::staticMetaObject.className());
  return window;
}

// The administrator's profile, two technicians in a group and the mail settings of a small site.
std::int32_t AddSamples(ScreenshotSession& session) {
  // The Admin row's ProfileId is also the Id of its qmContacts row, and it is kept as a string to
  // splice into the later statements.
  const std::string admin = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
  session.Sql(
      "UPDATE qmContacts SET FileAs = 'Ada Admin', FirstName = 'Ada', LastName = 'Admin', JobTitle = 'IT "
      "manager', Organization = 'Northwind Traders', WorkPhone = '+44 20 7946 0001', Address = '12 Quay "
      "Street\nBristol BS1 4DJ' WHERE Id = " +
      admin);
  session.Sql(
      "UPDATE qmUserConfigs SET Signature = 'Ada Admin\nIT manager, Northwind Traders', SMS = "
      "'ada@sms.example.org' WHERE ProfileId = " +
      admin);
  ServedServer& server = session.Server();
  server.Service().CreateGroup(server.AdminToken(), "Service desk");
  // CreateGroup answers no id, so the new group's Id is read back by its name.
  const std::string group = session.Sql("SELECT Id FROM qmGroups WHERE GroupName = 'Service desk'");
  // Each technician's work phone ends in the next number: 11, 12, then 13 appended to the fixed
  // prefix.
  int extension = 11;
  for (const auto& [name, first, last] :
       {std::tuple{"bwilson", "Bea", "Wilson"}, {"cdunn", "Carl", "Dunn"}, {"efox", "Eve", "Fox"}}) {
    contract::TUser user;
    user.UserName = name;
    user.Email = std::string(name) + "@northwind.example.org";
    user.Access->AddItem(contract::TModuleCode::modHelpDesk);
    bool mailed = false;
    std::int32_t id = 0;
    // The id CreateUser answers is the user's qmContacts Id, which the UPDATE below targets.
    server.Service().CreateUser(server.AdminToken(), &user, mailed, id);
    session.Sql("UPDATE qmContacts SET FileAs = '" + std::string(first) + " " + last + "', FirstName = '" + first +
                "', LastName = '" + last +
                "', JobTitle = 'Technician', Organization = 'Northwind Traders', "
                "WorkPhone = '+44 20 7946 00" +
                std::to_string(extension++) + "' WHERE Id = " + std::to_string(id));
    // SetUserGroups takes the group id as text, which is why `group` stays a string until the
    // return.
    server.Service().SetUserGroups(server.AdminToken(), id, group);
  }
  // Sent to the server as one object, so what the settings window loads in SettingsScenes is
  // exactly these values.
  contract::TSystemSettings settings;
  settings.SMTPServer = "mail.northwind.example.org";
  settings.SMTPPort = 587;
  settings.SMTPUsername = "helpdesk";
  settings.SMTPPassword = "sample only";
  settings.WrapText = true;
  settings.LineLength = 76;
  settings.AlertsAddress = "it-team@northwind.example.org";
  settings.AlertsReturnTo = "alerts@northwind.example.org";
  settings.AlertsFromName = "VEX Alerts";
  settings.SMTPSenderName = "Northwind IT Help Desk";
  settings.SMTPOrganization = "Northwind Traders";
  settings.SMTPSenderAddress = "helpdesk@northwind.example.org";
  settings.POPServer = "pop.northwind.example.org";
  settings.POPPort = 995;
  settings.POPUserName = "helpdesk";
  settings.POPPassword = "sample only";
  settings.CheckMail = true;
  settings.CheckMailMinutes = 10;
  settings.DeleteMail = true;
  settings.DeleteMailMinutes = 30;
  settings.CallTrackingTag = "VEX Tracking No.";
  settings.CallTrackingTagMessage = "Please keep the tracking number in the subject of your replies.";
  settings.DefaultCurrency = "GBP";
  settings.CurrencySymbol = "£";
  settings.InitialPassword = service::testing::kInitialPasswordForTests;
  server.Service().SetSystemSettings(server.AdminToken(), &settings);
  return std::stoi(group);
}

void ProfileScenes(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  ShowProfile(desk);
  ProfileWindow* profile = Shown<ProfileWindow>();
  session.Save(*profile, "profile" + suffix);
  profile->show();  // a window shows its first page whenever it is shown
  profile->Pages()->ShowPage(1);
  session.Save(*profile, "profile-customize" + suffix);
  // Built on the stack with the profile as parent and saved without exec, so no modal loop blocks
  // the run.
  ChangePasswordDialog password(desk.access, desk.check, profile);
  session.Save(password, "profile-password" + suffix);
  profile->close();
}

void SettingsScenes(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  // Null means the settings could not be loaded, and nothing was shown to capture.
  SystemSettingsWindow* settings = SystemSettingsWindow::ShowSettings(desk);
  if (settings == nullptr) throw std::runtime_error("the system settings were refused");
  const char* pages[] = {"outgoing", "helpdesk", "helpcalls", "misc"};
  // The page index matches the order of `pages`, which names the images.
  for (int page = 0; page < 4; ++page) {
    settings->Pages()->ShowPage(page);
    // The diagnostics run on the last page only, so that image shows the server's report in the
    // memo.
    if (page == 3) settings->findChild<QPushButton*>("btnDiag")->click();
    session.Save(*settings, QString("system-settings-") + pages[page] + suffix);
  }
  settings->close();
}

void UserScenes(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  UserWizard wizard(desk, true);
  wizard.findChild<QLineEdit*>("txtUserName")->setText("gharris");
  wizard.findChild<QLineEdit*>("txtEmail")->setText("gharris@northwind.example.org");
  session.Save(wizard, "user-wizard" + suffix);
  // Opens the second sample technician by his ProfileId, read back by user name.
  desk.openers.Open("qmUsers", std::stoi(session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'cdunn'")));
  UserWindow* user = Shown<UserWindow>();
  session.Save(*user, "user-details" + suffix);
  user->show();
  user->Pages()->ShowPage(1);
  session.Save(*user, "user-rights" + suffix);
  user->close();
}

void GroupScenes(ScreenshotSession& session, Desk& desk, std::int32_t group, const QString& suffix) {
  GroupWizard* wizard = GroupWizard::ShowWizard(desk);
  wizard->findChild<QLineEdit*>("txtGroupName")->setText("Night shift");
  session.Save(*wizard, "group-wizard" + suffix);
  wizard->close();
  desk.openers.Open("qmGroups", group);
  GroupWindow* window = Shown<GroupWindow>();
  session.Save(*window, "group-details" + suffix);
  window->close();
}

}  // namespace

void AdminScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterAdminWindows(desk);
  const std::int32_t group = AddSamples(session);
  ProfileScenes(session, desk, "");
  SettingsScenes(session, desk, "");
  UserScenes(session, desk, "");
  GroupScenes(session, desk, group, "");
  // Every scene closed its windows, so the French pass builds them again with the new language's
  // captions.
  SetLanguage(session.Client().settings, kFrench);
  ProfileScenes(session, desk, "-fr");
  SettingsScenes(session, desk, "-fr");
  UserScenes(session, desk, "-fr");
  GroupScenes(session, desk, group, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Frees the windows closed with deferred deletion before the session goes on.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
