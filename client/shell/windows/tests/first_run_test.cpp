// The single-user form: VexServer.so loaded into the client's process, an empty database taken
// through both set-up wizards to a logged-on administrator.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>

#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

TEST(FirstRun, TakesAnEmptyDatabaseThroughBothWizardsToALoggedOnAdministrator) {
  // A copy of the library of its own: it keeps its data folder (settings.ini, token key) beside it.
  vex::testing::TempFolder program;
  // Copying the library into a fresh folder gives this run its own settings.ini, which the last
  // check reads back.
  std::filesystem::copy_file(VEX_SERVER_LIBRARY, program.Path() + "VexServer.so");
  // The server URL names the library file rather than an address, so the access loads it
  // in-process.
  ClientDesk desk("VexServer.so", program.Path());
  ASSERT_FALSE(desk.access.IsRemoteServer());
  // A fresh catalog name, so the wizard has to create a new database.
  const std::string catalog = service::testing::NewCatalogName();

  // Each Then answers the next modal window to open, in order. Pending counts the answers that
  // were never reached.
  ModalAnswers answers;
  answers
      .Then([](QWidget* wizard) {
        EXPECT_EQ(wizard->objectName(), "frmDBWizard");
        Click(wizard, "btnHaveServer");
        wizard->findChild<QRadioButton*>("radDBNetwork")->setChecked(true);
        Click(wizard, "btnLocationNext");
        Type(wizard, "txtDBServerAddress", "127.0.0.1:1");  // nobody listens: refused, the wizard stays
        Type(wizard, "txtDBCatalogue", "nowhere");
        Click(wizard, "btnOK");
      })
      .Then([](QWidget* assistant) {
        EXPECT_EQ(assistant->objectName(), "frmAssistant");
        Click(assistant, "chkDontShowAgain");
        // Declining the assistant returns to the same database wizard, so the next answer fills
        // that wizard again. The ticked box is checked later as a stored setting.
        Click(assistant, "btnNo");
      })
      .Then([&](QWidget* wizard) {
        Type(wizard, "txtDBServerAddress", QString::fromStdString(service::testing::ClusterServer()));
        Type(wizard, "txtDBCatalogue", QString::fromStdString(catalog));
        Type(wizard, "txtDBUsername", QString::fromStdString(service::testing::ClusterUser()));
        Type(wizard, "txtDBPassword", "");
        Click(wizard, "btnOK");
      })
      .Then([](QWidget* wizard) {
        EXPECT_EQ(wizard->objectName(), "frmAdminWizard");
        Type(wizard, "txtAdminPassword", "Pw");
        // Differs from "Pw" only by case, so the wizard must reject it as a mismatch; Said checks
        // the message.
        Type(wizard, "txtConfirm", "pw");
        Click(wizard, "btnOK");
      })
      .ThenOk()  // the confirmation differs in case
      .Then([](QWidget* wizard) {
        Type(wizard, "txtConfirm", "Pw");
        Click(wizard, "btnOK");
      })
      .Then([](QWidget* logon) {
        // The logon window comes once the administrator has been created.
        EXPECT_EQ(logon->windowTitle(), "VEX Logon");
        EXPECT_FALSE(logon->findChild<QLineEdit*>("txtServerURL")->isVisible()) << "no server field in-process";
        Type(logon, "txtUserName", "admin");
        Type(logon, "txtPassword", "Pw");
        Click(logon, "btnLogon");
      });
  // Logon drives the whole chain of modal windows above and returns true here once the last window
  // logs the administrator on.
  EXPECT_TRUE(Logon(desk.access, DeskhubModules(), false));
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(answers.Said(), QStringList{"Confirmation password does not match password!"});
  EXPECT_EQ(desk.access.CurrentUser().UserName, "admin");
  EXPECT_TRUE(desk.settings.ReadBool("Suppress DB Wizard Assistant", false));
  // The first, refused catalog "nowhere" would fail this check if it had been saved.
  EXPECT_EQ(desk.settings.ReadString("DB Catalog").toStdString(), catalog) << "only the accepted values are kept";
  EXPECT_EQ(desk.settings.ReadString("Server URL"), "VexServer.so");
  // Reads the file itself, to show that the setting reached the copied library's own settings.ini.
  EXPECT_NE(program.ReadFile("settings.ini").find("DB Catalog=" + catalog), std::string::npos);
}

TEST(FirstRun, TheDatabaseWizardsDefaultChoiceCreatesTheDatabaseOnThisMachinesPostgreSql) {
  vex::testing::TempFolder program;
  std::filesystem::copy_file(VEX_SERVER_LIBRARY, program.Path() + "VexServer.so");
  ClientDesk desk("VexServer.so", program.Path());
  const std::string catalog = service::testing::NewCatalogName();  // the default name is any run's

  ModalAnswers answers;
  answers
      .Then([&](QWidget* wizard) {
        Click(wizard, "btnHaveServer");
        // The local choice is preselected. It fixes the server as "(local)" and the user as
        // postgres, so only the catalog name is typed.
        EXPECT_TRUE(wizard->findChild<QRadioButton*>("radDBLocal")->isChecked());
        Click(wizard, "btnLocationNext");
        auto* server = wizard->findChild<QLineEdit*>("txtDBServerAddress");
        EXPECT_EQ(server->text(), "(local)");
        EXPECT_FALSE(server->isEnabled());
        EXPECT_EQ(wizard->findChild<QLineEdit*>("txtDBUsername")->text(), "postgres");
        Type(wizard, "txtDBCatalogue", QString::fromStdString(catalog));
        Click(wizard, "btnOK");
      })
      .Then([](QWidget* wizard) {
        EXPECT_EQ(wizard->objectName(), "frmAdminWizard") << "the database is made: the administrator comes next";
        // Rejecting the administrator wizard ends the run before logon. That is why Logon must
        // fail here while the database still exists.
        qobject_cast<QDialog*>(wizard)->reject();
      });
  EXPECT_FALSE(Logon(desk.access, DeskhubModules(), false));
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(answers.Said(), QStringList{});
  // The schema table has rows, so the wizard created and filled the database even though logon was
  // abandoned.
  EXPECT_EQ(service::testing::QueryValue(catalog, "SELECT count(*) > 0 FROM qmSchemaVersion"), "t");
  EXPECT_EQ(desk.settings.ReadString("DB Server"), "(local)");
  EXPECT_NE(program.ReadFile("settings.ini").find("DB Server=(local)"), std::string::npos);
}

}  // namespace
}  // namespace vex::client::testing
