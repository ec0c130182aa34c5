#include "client/deskhub/tests/desk_screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "client/deskhub/desk_windows.h"
#include "client/helpdesk/admin/tests/admin_screenshots.h"
#include "client/helpdesk/articles/tests/article_screenshots.h"
#include "client/helpdesk/common/category_box.h"
#include "client/helpdesk/common/tests/helpdesk_screenshots.h"
#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/helpcalls/tests/helpcall_screenshots.h"
#include "client/helpdesk/htmleditor/tests/htmleditor_screenshots.h"
#include "client/helpdesk/mail/tests/mail_screenshots.h"
#include "client/helpdesk/people/tests/people_screenshots.h"
#include "client/inventory/machines/tests/machine_screenshots.h"
#include "client/inventory/networks/tests/networks_screenshots.h"
#include "client/inventory/software/tests/software_screenshots.h"
#include "client/inventory/stock/tests/stock_screenshots.h"
#include "client/shell/pages/deskhub_window.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/pages/tests/page_screenshots.h"
#include "client/shell/pages/tests/tree_calendar_screenshots.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/shown_window.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "vex/lib/paths.h"

namespace vex::client::testing {
namespace {

// The Tools menu open over the main window, as the administrator sees it: a picture of the
// window with the menu's own drawn where it opened.
void ToolsMenuScreenshot(ScreenshotSession& session) {
  const std::unique_ptr<MainWindow> window = MakeDeskhubWindow(session.LoggedOnDesk());
  window->resize(1280, 800);
  window->show();
  QApplication::processEvents();
  auto* tools = window->findChild<QMenu*>("mnuTools");
  const QRect title = window->menuBar()->actionGeometry(tools->menuAction());
  tools->popup(window->menuBar()->mapToGlobal(title.bottomLeft()));
  QApplication::processEvents();
  QPixmap picture = window->grab();
  QPainter(&picture).drawPixmap(window->mapFromGlobal(tools->pos()), tools->grab());
  tools->hide();
  QLabel shown;
  shown.setPixmap(picture);
  shown.resize(picture.size());
  session.Save(shown, "tools-menu");
  window->close();
}

// The help-call page of a window narrowed to 1000 pixels: the spare-width column gives its room
// back, so every column still shows. The Messages page likewise, in Sent Items.
void NarrowScreenshot(ScreenshotSession& session) {
  const std::unique_ptr<MainWindow> window = MakeDeskhubWindow(session.LoggedOnDesk());
  window->resize(1280, 800);
  window->show();
  window->GoTo(DeskhubPage::kHelpcalls);
  QApplication::processEvents();
  window->resize(1000, 800);
  session.Save(*window, "page-helpcalls-narrow");
  window->GoTo(DeskhubPage::kMessages);
  session.Save(*window, "page-messages-narrow");
  window->close();
}

// The session's client, the administrator logged on.
ServerAccess& LoggedOnAccess(ScreenshotSession& session) {
  session.LoggedOnDesk();
  return session.Client().access;
}

// A program just started on the session's logon: a desk of its own, none of its lists loaded,
// with every family's windows, and its main window shown.
struct StartedProgram {
  explicit StartedProgram(ScreenshotSession& session) : desk(LoggedOnAccess(session), session.Check(), prompts) {
    RegisterDeskWindows(desk);
    window = MakeDeskhubWindow(desk);
    window->resize(1280, 800);
    window->show();
  }

  DialogPrompts prompts{nullptr, nullptr};
  Desk desk;
  std::unique_ptr<MainWindow> window;
};

// The Articles page first shown in a program just started, after a help call's category picker
// read the categories: the unpublished articles listed under "Unpublished".
void ArticlesAfterPickerScreenshot(ScreenshotSession& session) {
  StartedProgram program(session);
  Desk& desk = program.desk;
  const std::unique_ptr<MainWindow>& window = program.window;
  desk.openers.Open("qmHelpcalls", std::stoi(session.Sql("SELECT min(Id) FROM qmHelpcalls")));
  auto* call = ShownWindow<HelpcallWindow>();
  if (call == nullptr) throw std::runtime_error("the help call did not open");
  auto* picker = call->findChild<CategoryBox*>("txtCategory");
  picker->OpenTree();
  picker->Tree().window()->hide();
  call->close();
  window->GoTo(DeskhubPage::kArticles);
  session.Save(*window, "articles-after-picker");
  window->close();
}

// The Networks page first shown in a program just started, after the Machine Wizard read the
// networks (New Machine on the Machines page, Next, Cancel): the machines on no network listed
// under "Disconnected Machines", in English and in French.
void NetworksAfterWizardScreenshot(ScreenshotSession& session) {
  StartedProgram program(session);
  MainWindow& window = *program.window;
  window.GoTo(DeskhubPage::kMachines);
  {
    ModalAnswers answers;
    answers.Then([](QWidget* wizard) {
      Click(wizard, "btnNext");
      Click(wizard, "btnCancel");
    });
    window.Command("actNewMachine")->trigger();
  }
  window.GoTo(DeskhubPage::kNetworks);
  session.Save(window, "networks-after-wizard");
  SetLanguage(program.desk.access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  window.GoTo(DeskhubPage::kNetworks);  // the toolbar takes the page's commands in French
  session.Save(window, "networks-after-wizard-fr");
  SetLanguage(program.desk.access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  window.close();
}

// The user logs on in the session's client, as the logon window does.
void LogOn(ScreenshotSession& session, const char* user, const char* password) {
  DialogPrompts prompts(nullptr, nullptr);
  if (!LogonAttempt(session.Client().access, prompts, DeskhubModules())
           .Run({QString::fromStdString(session.Server().Address()), user, password, false}))
    throw std::runtime_error(std::string("the logon of ") + user + " was refused");
}

// The main window right after a technician of the calendar and the inventory logged on over the
// administrator's pages (users, help calls, his private folder) and windows (a help call, a user):
// only the technician's navigation and home page show. The administrator then takes it back.
void UserChangeScreenshot(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  ServedServer& server = session.Server();
  const std::string admin = session.Sql("SELECT min(ProfileId) FROM qmUserConfigs");
  const std::string folder =
      session.Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + admin + ", 'Personal') RETURNING Id");
  setting::WriteSetting(SettingsFile(lib::WithTrailingSlash(server.Folder().Path()) + "settings.ini"),
                        service::kInitialPassword, service::testing::kInitialPasswordForTests);
  service::testing::CreateUser(server.Service(), server.AdminToken(), "calendar.tech",
                               {contract::TModuleCode::modCalendar, contract::TModuleCode::modInventory});
  const std::unique_ptr<MainWindow> window = MakeDeskhubWindow(desk);
  window->resize(1280, 800);
  window->show();
  for (DeskhubPage page : {DeskhubPage::kUsers, DeskhubPage::kHelpcalls, DeskhubPage::kMessages}) window->GoTo(page);
  window->findChild<FolderTree*>()->SelectFolder(std::stoi(folder));
  desk.openers.Open("qmHelpcalls", std::stoi(session.Sql("SELECT min(Id) FROM qmHelpcalls")));
  desk.openers.Open("qmUsers", std::stoi(admin));
  LogOn(session, "calendar.tech", service::testing::kInitialPasswordForTests);
  window->FollowLogon();
  session.Save(*window, "main-window-after-user-change");
  LogOn(session, kAdmin, kAdminPassword);
  window->FollowLogon();
  window->close();
}

}  // namespace

// A family's scenes are one line here.
const std::vector<std::function<void(ScreenshotSession&)>>& DeskScreenshotScenes() {
  static const std::vector<std::function<void(ScreenshotSession&)>> scenes = {
      ShellScreenshots,
      PageScreenshots,
      ToolsMenuScreenshot,
      NarrowScreenshot,
      TreeCalendarScreenshots,
      AdminScreenshots,
      HtmlEditorScreenshots,
      PeopleScreenshots,
      HelpcallScreenshots,
      MailScreenshots,
      ArticleScreenshots,
      HelpdeskScreenshots,
      MachineScreenshots,
      NetworksScreenshots,
      SoftwareScreenshots,
      StockScreenshots,
      ArticlesAfterPickerScreenshot,
      NetworksAfterWizardScreenshot,
      UserChangeScreenshot,
  };
  return scenes;
}

}  // namespace vex::client::testing
