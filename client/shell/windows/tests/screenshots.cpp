// Renders every window of the client offscreen into PNG files for review: a private vexserverd
// with a small sample set (its administrator, a group) serves the windows that show data.
// Usage (under scripts/with-postgres): vex_client_screenshots DIR
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/about_box.h"
#include "client/shell/windows/admin_wizard.h"
#include "client/shell/windows/confirm_boxes.h"
#include "client/shell/windows/database_wizard.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/listviews/tests/list_screenshots.h"
#include "client/shell/windows/group_window.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/main_window.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

// Shows the window, lets pending events run so it paints, grabs it into <name>.png in the folder
// and hides it again; a failed write throws, which ends the run.
void Save(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString file = folder.filePath(name + ".png");
  if (!window.grab().save(file)) throw std::runtime_error("cannot write " + file.toStdString());
  std::cout << file.toStdString() << '\n';
  window.hide();
}

// Builds the sample data and then every scene in order, returning 0; a failing step throws instead
// of returning.
int Run(const QDir& folder) {
  ServedServer server;
  // The group made here is the one whose id the group window's scene reads back from qmGroups.
  if (server.Service().CreateGroup(server.AdminToken(), "Field team") != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the sample group was refused");
  ClientDesk desk(server.Address());
  // The setting is written before the logon window is built, so that window starts from it.
  desk.settings.WriteString(desk.access.ServerSetting("LastUserName"), kAdmin);

  // The logon window is pictured before the logon below, as a user meets it first.
  LogonWindow logon(desk.access, DeskhubModules(), false);
  Save(logon, folder, "logon");

  DialogPrompts quiet(nullptr, nullptr);
  // The windows built after this run in a logged-on session; a refused logon throws.
  if (!LogonAttempt(desk.access, quiet, DeskhubModules()).Run({QString::fromStdString(server.Address()), kAdmin, kAdminPassword, false}))
    throw std::runtime_error("the sample logon was refused");

  AboutBox about(desk.access);
  Save(about, folder, "about");
  DatabaseWizard database(desk.access);
  Save(database, folder, "database-wizard");
  // The same wizard is saved twice, first on the page it opens with and then on its user page.
  database.ShowPage(DatabaseWizard::kUser);
  Save(database, folder, "database-wizard-settings");
  AdminWizard admin(desk.access);
  Save(admin, folder, "admin-wizard");
  QuestionBox confirm("Save changes before closing this window?", false, nullptr);
  Save(confirm, folder, "confirm");
  QuestionBox assistant("Are you sure you wish to cancel any changes that you've made and close this dialog.", true, nullptr);
  Save(assistant, folder, "assistant");

  const ResultCheck check(quiet, nullptr);
  // QueryValue gives the id as text; std::stoi throws on text that is no number, and main reports
  // that like any other failure.
  const int group = std::stoi(service::testing::QueryValue(server.Catalog(), "SELECT Id FROM qmGroups"));
  GroupWindow* window = GroupWindow::Open(desk.access, check, group);
  window->resize(800, 300);
  Save(*window, folder, "group");
  // The window from Open is deleted here once its picture is written.
  delete window;

  MainWindow main(desk.access, check);
  main.resize(1280, 800);
  Save(main, folder, "main");
  // Save hid the window, so it is shown again before the Groups command is triggered.
  main.show();
  main.Command("actGoGroups")->trigger();
  Save(main, folder, "main-groups");
  main.close();
  // The list scenes reuse this server, desk and check, and write through the same Save into the
  // folder.
  SaveListScreenshots(server, desk, check, [&](QWidget& shown, const QString& name) { Save(shown, folder, name); });
  return 0;
}

}  // namespace
}  // namespace vex::client::testing

int main(int argc, char** argv) {
  // The platform must be set before QApplication is made; the size gives every grab a 1280x800
  // screen.
  qputenv("QT_QPA_PLATFORM", "offscreen:size=1280x800");
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("VEX Desk Hub");
  // Exits with 2 on wrong usage, and with 1 when the folder cannot be made or a scene fails.
  if (argc != 2) {
    std::cerr << "usage: vex_client_screenshots DIR\n";
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  // mkpath makes the folder with any missing parents and also succeeds when it already exists.
  if (!folder.mkpath(".")) {
    std::cerr << "cannot make " << argv[1] << '\n';
    return 1;
  }
  try {
    return vex::client::testing::Run(folder);
  } catch (const std::exception& e) {
    std::cerr << "screenshots: " << e.what() << '\n';
    return 1;
  }
}
