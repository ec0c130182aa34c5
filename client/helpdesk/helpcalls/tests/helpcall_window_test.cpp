// The help call window against the real server: the main road of a new call with references to a
// machine and a task, saved in one call and opened again under the server's ids (the task then
// among its activity); a status changed elsewhere; Case Closed; a refused save that keeps the
// user's edits; the customer wizard; the Activity page of a new call, and New Task while the
// server cannot be reached or does not answer.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "client/helpdesk/common/tests/served_helpdesk.h"
#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/helpdesk/people/contact_window.h"
#include "client/helpdesk/people/people_windows.h"
#include "client/helpdesk/people/task_window.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/operation_gate.h"
#include "client/shell/windows/tests/shown_window.h"
#include "platform/rpc/tests/stalled_server.h"

namespace vex::client::testing {
namespace {

class HelpcallWindowTest : public ServedHelpdeskTest {
 protected:
  static std::string NewCall(const std::string& subject, const std::string& customer = "NULL") {
    return Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CustomerName, CustomerEmail) VALUES "
               "(LOCALTIMESTAMP, '" + subject + "', 0, 3, " + customer + ", " +
               (customer == "NULL" ? "NULL" : "'dora@example.org'") + ") RETURNING Id");
  }
  static void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
};

TEST_F(HelpcallWindowTest, ANewCallWithReferencesIsSavedOnceAndOpensAgainUnderTheServersIds) {
  const std::string machine = Sql("INSERT INTO qmMachines (MachineName) VALUES ('PC-7') RETURNING Id");
  const std::string task = Sql("INSERT INTO qmTasks (OwnerId, Description) VALUES (1, 'Reimage PC-7') RETURNING Id");
  contract::TReferences references;
  for (auto [id, type, description] : {std::tuple{machine, "qmMachines", "PC-7"}, {task, "qmTasks", "Reimage PC-7"}}) {
    contract::TReference& reference = references.Add();
    reference.RefId = std::stoi(id);
    reference.RefType = type;
    reference.Description = description;
    reference.Reciprocal = true;
  }
  QPointer<HelpcallWindow> window = HelpcallWindow::CreateWithReferences(desk_, references);
  ASSERT_TRUE(window);
  const std::int32_t temporary = window->ItemId();
  EXPECT_LT(temporary, 0);
  EXPECT_EQ(window->windowTitle(), "Helpcall Details");
  EXPECT_FALSE(window->findChild<QAction*>("actNewMessage")->isVisible()) << "no activity for a new call";
  EXPECT_EQ(window->findChild<ReferenceListView*>("lstReferences")->count(), 2);
  Type(window, "txtSubject", "Laptop will not boot");
  Choose(window->findChild<QComboBox*>("cboStatus"), "Awaiting Customer");
  Choose(window->findChild<QComboBox*>("cboPriority"), "High");

  window->SaveAndCloseAction()->trigger();
  ASSERT_TRUE(window) << "freed only once events run";
  const std::int32_t id = window->ItemId();
  EXPECT_GT(id, 0);
  const data::ClientTable& rows = window->Item().Detail("References");
  ASSERT_EQ(rows.RowCount(), 4u) << "two references and their ways back";
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    EXPECT_GT(rows.Get(row, "Id").AsInt32(), 0);
    const bool forward = rows.Get(row, "ItemType").AsString() == "qmHelpcalls";
    EXPECT_EQ(rows.Get(row, forward ? "ItemId" : "RefId").AsInt32(), id) << "row " << row;
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);

  const std::string call = std::to_string(id);
  EXPECT_EQ(Sql("SELECT Subject || '|' || Status || '|' || Priority FROM qmHelpcalls WHERE Id = " + call),
            "Laptop will not boot|4|2")
      << "the status as its value, not its place in the box";
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE ItemType = 'qmHelpcalls' AND ItemId = " + call), "2");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE RefType = 'qmHelpcalls' AND RefId = " + call), "2");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE ItemId = " + std::to_string(temporary) +
                " OR RefId = " + std::to_string(temporary)),
            "0");

  window = HelpcallWindow::Open(desk_, id);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), QString("Helpcall %1 - Laptop will not boot").arg(id));
  EXPECT_EQ(window->findChild<QComboBox*>("cboStatus")->currentText(), "Awaiting Customer");
  EXPECT_EQ(window->findChild<ReferenceListView*>("lstReferences")->count(), 1) << "the machine";
  const QTreeWidget* activity = window->findChild<QTreeWidget*>("vwActivity");
  ASSERT_EQ(activity->topLevelItemCount(), 1) << "the task is the call's activity";
  EXPECT_EQ(activity->topLevelItem(0)->text(2), "Reimage PC-7");
  EXPECT_TRUE(window->findChild<QAction*>("actNewMessage")->isVisible());
  EXPECT_FALSE(window->HasChanges());
}

TEST_F(HelpcallWindowTest, ACallClosedElsewhereShowsClosedAndCaseClosedSavesAnUnchangedCall) {
  const std::string open = NewCall("Closed from a message");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(open));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->findChild<QAction*>("actCaseClosed")->isVisible());
  ASSERT_EQ(server_->Service().CloseHelpcall(server_->AdminToken(), std::stoi(open)), contract::TResultCode::VEX_RESULT_OK);
  desk_.lists.Speaker("spkHelpcalls").Speak();
  EXPECT_EQ(window->findChild<QComboBox*>("cboStatus")->currentText(), "Closed") << "without a reload";
  EXPECT_FALSE(window->findChild<QAction*>("actCaseClosed")->isVisible());
  delete window;

  const std::string unchanged = NewCall("Nothing changed");
  window = HelpcallWindow::Open(desk_, std::stoi(unchanged));
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->HasChanges());
  window->findChild<QAction*>("actCaseClosed")->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql("SELECT Status || '|' || (DateClosed IS NOT NULL) FROM qmHelpcalls WHERE Id = " + unchanged), "1|true");
}

TEST_F(HelpcallWindowTest, ARefusedSaveKeepsTheWindowWithTheUsersEdits) {
  const std::string call = NewCall("Before");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  Type(window, "txtSubject", "After");
  const std::string token = client_.access.Token();
  UseSession(DeniedToken());
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Access denied."});
  }
  UseSession(token);
  FreeClosedWindows();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HasChanges());
  EXPECT_EQ(window->findChild<QLineEdit*>("txtSubject")->text(), "After");
  EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "Before");

  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "After") << "the kept edits saved later";
}

// A mail sent from the call's own window sets the call awaiting the customer: the window takes
// that status as read, so the status the technician chooses next is saved, not refused.
TEST_F(HelpcallWindowTest, AStatusChosenAfterAMailSentFromTheCallIsSaved) {
  const std::string call = NewCall("Printer offline", "'Dora Eck'");
  Sql("UPDATE qmHelpcalls SET Status = 2 WHERE Id = " + call + " RETURNING Id");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  window->ShowPage(HelpcallWindow::kActivityPage);
  window->findChild<QAction*>("actNewMessage")->trigger();
  QPointer<ComposerWindow> composer = ShownWindow<ComposerWindow>();
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->findChild<QLineEdit*>("txtTo")->text(), "dora@example.org");
  Type(composer, "txtSubject", "Is the printer on?");
  ASSERT_TRUE(composer->Send());
  EXPECT_EQ(Sql("SELECT Status FROM qmHelpcalls WHERE Id = " + call), "4");
  EXPECT_EQ(window->findChild<QComboBox*>("cboStatus")->currentText(), "Awaiting Customer");
  EXPECT_FALSE(window->HasChanges()) << "the server's status is what the window read";

  Choose(window->findChild<QComboBox*>("cboStatus"), "Awaiting Helpdesk");
  ModalAnswers answers;
  answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql("SELECT Status FROM qmHelpcalls WHERE Id = " + call), "3");
}

// Two programs with the same call open: the first saves a new subject; the second's save of its
// own subject is refused with the server's message in the program's language, and its window
// stays open with its edits.
TEST_F(HelpcallWindowTest, TheSecondOfTwoProgramsSavingOneCallIsToldAndKeepsItsWindow) {
  AddUser("second", contract::TModuleCode::modHelpDesk);
  ClientDesk second_client{server_->Address()};
  DialogPrompts second_prompts{nullptr, nullptr};
  ASSERT_TRUE(LogonAttempt(second_client.access, second_prompts, DeskhubModules())
                  .Run({QString::fromStdString(server_->Address()), "second",
                        QString::fromStdString(service::testing::kInitialPasswordForTests), false}));
  ResultCheck second_check{second_prompts, nullptr};
  Desk second_desk{second_client.access, second_check, second_prompts};

  const struct {
    Language language;
    QString said;
  } cases[] = {
      {kEnglish,
       "This help call was changed by another user since you opened it: reopen it and enter your changes again"},
      {kFrench,
       "Un autre utilisateur a modifié cet appel depuis son ouverture\u00a0: rouvrez la fenêtre et "
       "saisissez de nouveau vos modifications"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(LanguageName(row.language).toStdString());
    SetLanguage(second_client.settings, row.language);
    const std::string call = NewCall("Printer jams");
    QPointer<HelpcallWindow> first = HelpcallWindow::Open(desk_, std::stoi(call));
    ASSERT_TRUE(first);
    // The other program's window is none of this program's: hidden while this one opens its own.
    first->hide();
    QPointer<HelpcallWindow> second = HelpcallWindow::Open(second_desk, std::stoi(call));
    first->show();
    ASSERT_TRUE(second);
    Type(first, "txtSubject", "Printer jams daily");
    first->SaveAndCloseAction()->trigger();
    EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "Printer jams daily");

    Type(second, "txtSubject", "Paper jam");
    {
      ModalAnswers answers;
      answers.ThenOk();
      second->SaveAndCloseAction()->trigger();
      EXPECT_EQ(answers.Said().join(" / "), row.said);
    }
    FreeClosedWindows();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->HasChanges());
    EXPECT_EQ(second->findChild<QLineEdit*>("txtSubject")->text(), "Paper jam");
    EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "Printer jams daily");
    delete second;
  }
  SetLanguage(second_client.settings, kEnglish);
}

// A save refused for another user's change leaves the window following its call: a task made
// for the call afterwards shows in its activity, and the user's edit, read again, is still refused.
TEST_F(HelpcallWindowTest, AfterARefusedSaveTheWindowStillFollowsItsCall) {
  RegisterPeopleWindows(desk_);
  const std::string call = NewCall("Scanner");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  Type(window, "txtSubject", "Scanner jams");
  Sql("UPDATE qmHelpcalls SET Subject = 'Scanner offline' WHERE Id = " + call + " RETURNING Id");
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    ASSERT_EQ(answers.Said().size(), 1);
  }
  window->ShowPage(HelpcallWindow::kActivityPage);
  window->findChild<QAction*>("actNewTask")->trigger();
  QPointer<TaskWindow> task = ShownWindow<TaskWindow>();
  ASSERT_TRUE(task);
  Type(task, "txtDescription", "Clean the feeder");
  task->SaveAndCloseAction()->trigger();
  const QTreeWidget* activity = window->findChild<QTreeWidget*>("vwActivity");
  ASSERT_EQ(activity->topLevelItemCount(), 1);
  EXPECT_EQ(activity->topLevelItem(0)->text(2), "Clean the feeder");
  EXPECT_EQ(window->findChild<QLineEdit*>("txtSubject")->text(), "Scanner jams") << "the user's edit stays";
  // Read again, the edit still meets the other user's change: saved again, it is refused again.
  ModalAnswers answers;
  answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(answers.Said().size(), 1);
  EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "Scanner offline");
}

// The category picker's choice of the category the call already has is no change: closing asks
// nothing; another category is one.
TEST_F(HelpcallWindowTest, ChoosingTheCallsOwnCategoryIsNoChange) {
  const std::string category = Sql("INSERT INTO qmCategories (Category) VALUES ('Scanners') RETURNING Id");
  const std::string call = NewCall("Scanner");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  auto* picker = window->findChild<CategoryBox*>("txtCategory");
  emit picker->CategoryChosen(-2, "Unassigned");
  EXPECT_FALSE(window->HasChanges());
  emit picker->CategoryChosen(std::stoi(category), "Scanners");
  EXPECT_TRUE(window->HasChanges());
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(Sql("SELECT CategoryId FROM qmHelpcalls WHERE Id = " + call), category);
}

TEST_F(HelpcallWindowTest, TheCustomerWizardMakesTheCallerACustomerOfTheCall) {
  const std::string call = NewCall("Printer jams", "'Dora Eck'");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  auto* add = window->findChild<QPushButton*>("btnAddCustomer");
  EXPECT_TRUE(add->isVisibleTo(window)) << "a caller not in the address book";
  EXPECT_EQ(window->findChild<QLineEdit*>("txtCustomerName")->text(), "Dora Eck");
  ModalAnswers answers;
  answers.Then([](QWidget* wizard) {
    EXPECT_EQ(wizard->findChild<QLineEdit*>("txtEmail")->text(), "dora@example.org");
    Click(wizard, "btnNext");
    Click(wizard, "btnOK");
  });
  window->AddCustomer();
  EXPECT_FALSE(add->isVisibleTo(window));
  EXPECT_TRUE(window->findChild<QPushButton*>("btnViewCustomer")->isVisibleTo(window));
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(Sql("SELECT h.CustomerType || '|' || c.FileAs FROM qmHelpcalls h JOIN qmContacts c ON c.Id = h.CustomerId "
                "WHERE h.Id = " + call),
            "qmContacts|Dora Eck");
}

// The wizard's OK without the customer's name (an individual's, or his organisation's) is refused
// saying which it needs, and makes no customer; the wizard stays for the name.
TEST_F(HelpcallWindowTest, TheCustomerWizardRefusesACustomerWithoutAName) {
  const struct {
    const char* kind;
    const char* radio;
    const char* name_box;  // emptied
    const char* said;
  } cases[] = {{"individual", "radIndividual", "txtCustomerName", "You must enter the customer's name"},
               {"organization", "radOrganization", "cboOrganization",
                "You must enter the name of the customer's organization"}};
  const std::string nameless =
      "SELECT (SELECT count(*) FROM qmContacts WHERE coalesce(trim(FileAs), '') = '') + "
      "(SELECT count(*) FROM qmOrganizations WHERE coalesce(trim(Description), '') = '')";
  for (const auto& one : cases) {
    const std::string before = Sql(nameless);
    QPointer<HelpcallWindow> window = HelpcallWindow::NewHelpcall(desk_);
    ASSERT_TRUE(window) << one.kind;
    Type(window, "txtSubject", "Who is calling?");
    bool stayed = false;
    ModalAnswers answers;
    answers
        .Then([&](QWidget* wizard) {
          wizard->findChild<QAbstractButton*>(one.radio)->click();
          Click(wizard, "btnNext");
          if (auto* line = wizard->findChild<QLineEdit*>(one.name_box)) line->clear();
          if (auto* box = wizard->findChild<QComboBox*>(one.name_box)) box->setEditText("  ");
          Type(wizard, "txtEmail", "nameless@example.org");
          Click(wizard, "btnOK");
          stayed = wizard->isVisible();
          Click(wizard, "btnCancel");
        })
        .ThenOk();
    window->AddCustomer();
    EXPECT_EQ(answers.Said(), QStringList{one.said}) << one.kind;
    EXPECT_TRUE(stayed) << one.kind;
    EXPECT_EQ(Sql(nameless), before) << one.kind;
    delete window.data();
  }
}

// The contact the wizard makes for an individual is its maker's, who opens it from the call with
// the first and last names he typed.
TEST_F(HelpcallWindowTest, TheCustomerWizardsContactOpensForItsMakerWithItsNames) {
  QPointer<HelpcallWindow> window = HelpcallWindow::NewHelpcall(desk_);
  ASSERT_TRUE(window);
  Type(window, "txtSubject", "Laptop will not charge");
  ModalAnswers answers;
  answers.Then([](QWidget* wizard) {
    Click(wizard, "btnNext");
    wizard->findChild<QLineEdit*>("txtCustomerName")->setText("Zoë O'Brien");
    Type(wizard, "txtEmail", "zoe@example.org");
    Click(wizard, "btnOK");
  });
  window->AddCustomer();
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  ASSERT_FALSE(window);
  const std::string contact = Sql("SELECT Id FROM qmContacts WHERE Email = 'zoe@example.org'");
  answers.ThenOk();
  RegisterPeopleWindows(desk_);
  QPointer<ContactWindow> opened = ContactWindow::Open(desk_, std::stoi(contact));
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->findChild<QLineEdit*>("txtFirstName")->text(), "Zoë");
  EXPECT_EQ(opened->findChild<QLineEdit*>("txtLastName")->text(), "O'Brien");
  delete opened.data();
}

// Organisations the server refused to list: the wizard's details step says so in place of an empty
// list, and lists them once the user has them read again.
TEST_F(HelpcallWindowTest, TheCustomerWizardSaysItsOrganizationsWereNotReadAndReadsThemAgain) {
  Sql("INSERT INTO qmOrganizations (Description) VALUES ('Acme Ltd') RETURNING Id");
  QPointer<HelpcallWindow> window = HelpcallWindow::NewHelpcall(desk_);
  ASSERT_TRUE(window);
  OperationGate gate(server_->Address());
  gate.Route(client_.access);
  gate.When("GetOrganizationList", [] { return false; });
  QStringList listed;
  bool noted = false;
  ModalAnswers answers;
  answers
      .Then([&](QWidget* wizard) {
        Click(wizard, "btnNext");
        auto* note = wizard->findChild<QWidget*>("noteListFailure");
        noted = note != nullptr && note->isVisibleTo(wizard);
        gate.When("GetOrganizationList", {});
        if (note != nullptr) Click(wizard, "btnTryAgain");
        auto* box = wizard->findChild<QComboBox*>("cboOrganization");
        for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
        noted = noted && !note->isVisibleTo(wizard);
        Click(wizard, "btnCancel");
      })
      .ThenOk();
  window->AddCustomer();
  EXPECT_EQ(answers.Said(), QStringList{"The connection to the server failed. Try again; if it keeps happening, "
                                        "check the server address with your administrator."});
  EXPECT_TRUE(noted) << "the step said the list was not read, until it was";
  EXPECT_TRUE(listed.contains("Acme Ltd")) << listed.join(", ").toStdString();
  delete window.data();
}

// New Message and New Task need the call's number, so a new call's Activity page says why they
// are not there yet.
TEST_F(HelpcallWindowTest, ANewCallsActivityPageSaysItsCommandsComeOnceTheCallIsSaved) {
  QPointer<HelpcallWindow> window = HelpcallWindow::NewHelpcall(desk_);
  ASSERT_TRUE(window);
  window->ShowPage(HelpcallWindow::kActivityPage);
  const QLabel* hint = window->findChild<QLabel*>("lblActivityHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisibleTo(window));
  EXPECT_EQ(hint->text(), "New messages and tasks can be added once this helpcall has been saved.");
  EXPECT_FALSE(window->findChild<QAction*>("actNewTask")->isVisible());
  delete window;

  window = HelpcallWindow::Open(desk_, std::stoi(NewCall("Saved before")));
  ASSERT_TRUE(window);
  window->ShowPage(HelpcallWindow::kActivityPage);
  EXPECT_FALSE(window->findChild<QLabel*>("lblActivityHint")->isVisibleTo(window));
  EXPECT_TRUE(window->findChild<QAction*>("actNewTask")->isVisible());
}

// A call assigned to a user whose help-desk right was taken away since: he is no longer offered,
// and shows by his name and why, never by his number; a save keeps him.
TEST_F(HelpcallWindowTest, AnAssigneeWithoutTheHelpDeskRightShowsByNameAndStays) {
  DeniedToken();
  const std::string clerk = Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'calendar-only'");
  Sql("UPDATE qmContacts SET FileAs = 'Carl Clerk' WHERE Id = " + clerk + " RETURNING Id");
  const std::string call = NewCall("Scanner jammed");
  Sql("UPDATE qmHelpcalls SET AssignedToId = " + clerk + " WHERE Id = " + call + " RETURNING Id");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  auto* box = window->findChild<QComboBox*>("cboAssignedTo");
  EXPECT_EQ(box->currentText(), "Carl Clerk (no help-desk right)");
  Type(window, "txtSubject", "Scanner jammed again");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql("SELECT Subject || ' ' || AssignedToId FROM qmHelpcalls WHERE Id = " + call),
            "Scanner jammed again " + clerk);
}

// A call assigned to a technician archived since shows him as archived, not as lacking the right
// he still holds.
TEST_F(HelpcallWindowTest, AnArchivedAssigneeShowsAsArchived) {
  const std::int32_t archie = AddUser("archie", contract::TModuleCode::modHelpDesk);
  Sql("UPDATE qmContacts SET FileAs = 'Archie Tech', IsArchived = 1 WHERE Id = " + std::to_string(archie) +
      " RETURNING Id");
  const std::string call = NewCall("Monitor flickers");
  Sql("UPDATE qmHelpcalls SET AssignedToId = " + std::to_string(archie) + " WHERE Id = " + call + " RETURNING Id");
  QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(call));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->findChild<QComboBox*>("cboAssignedTo")->currentText(), "Archie Tech (archived)");
  window->close();
  FreeClosedWindows();
}

// A server that cannot be reached, and one that takes the call and never answers: New Task says so
// once and opens no task window.
TEST_F(HelpcallWindowTest, NewTaskWithoutTheServerSaysSoOnceAndOpensNoWindow) {
  RegisterPeopleWindows(desk_);
  static const auto* stalled = new rpc::testing::StalledServer;  // never closed: a call may still wait on it
  const struct {
    const char* name;
    std::string server;
    QString said;
  } cases[] = {
      {"unreachable", "http://127.0.0.1:1",
       "The server cannot be reached. Check that it is running and that this computer is connected to the "
       "network, then try again."},
      {"stalled", stalled->Address(),
       "The server did not answer in time. Try again in a moment; if it keeps happening, tell your administrator."},
  };
  const std::string reachable = client_.access.Server();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    QPointer<HelpcallWindow> window = HelpcallWindow::Open(desk_, std::stoi(NewCall("Server gone")));
    ASSERT_TRUE(window);
    window->ShowPage(HelpcallWindow::kActivityPage);
    client_.settings.WriteInteger("Server Transfer Timeout", 1000);
    client_.access.SetServer(row.server);
    {
      ModalAnswers answers;
      answers.ThenOk().ThenOk().ThenOk();
      window->findChild<QAction*>("actNewTask")->trigger();
      EXPECT_EQ(answers.Said(), QStringList{row.said}) << answers.Said().join(" / ").toStdString();
    }
    client_.access.SetServer(reachable);
    EXPECT_EQ(ShownWindow<TaskWindow>(), nullptr);
    delete window;
  }
}

}  // namespace
}  // namespace vex::client::testing
