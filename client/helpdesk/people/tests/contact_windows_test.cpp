// The contact and organisation windows: New Contact asking the kind, a new contact filed by its names, its help-call
// history paged newest first, a save the server refuses keeping the window and its edits, the technician picked of a
// name two share, a name of no technician refused, a call's sender made an organisation by the Customer Wizard, and two
// organisations merged into a third with their calls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <tuple>
#include <utility>

#include "client/shell/windows/tests/shown_window.h"
#include "client/helpdesk/people/contact_type_dialog.h"
#include "client/helpdesk/people/contact_window.h"
#include "client/helpdesk/people/customer_activity_page.h"
#include "client/helpdesk/people/customer_history_model.h"
#include "client/helpdesk/people/customer_history_view.h"
#include "client/helpdesk/helpcalls/customer_wizard.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/organization_merge.h"
#include "client/helpdesk/people/organization_window.h"
#include "client/helpdesk/people/task_window.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/helpdesk/people/tests/people_test.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// Reads the text a cell shows through the grid's own model, so each check sees what the view
// displays rather than the record behind it.
QString Cell(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

// The Contact Wizard answering with its OK or Cancel button, after checking the kind it offers.
ModalAnswers::Step ContactKind(int offered, int chosen, QDialogButtonBox::StandardButton button) {
  // The step runs later, once the dialog is modal, so the lambda captures its three arguments by
  // value. An ASSERT here returns only from the lambda, so a dialog of another type is reported
  // and nothing is clicked.
  return [=](QWidget* modal) {
    auto* wizard = qobject_cast<ContactTypeDialog*>(modal);
    ASSERT_NE(wizard, nullptr);
    // Checking the preselected row before changing it is how the test proves that the dialog
    // remembers the kind chosen last time.
    EXPECT_EQ(wizard->Kinds()->currentRow(), offered);
    wizard->Kinds()->setCurrentRow(chosen);
    wizard->findChild<QDialogButtonBox*>()->button(button)->click();
  };
}

TEST_F(PeopleWindowsTest, NewContactAsksTheKindAndOffersTheLastOneNextTime) {
  {
    // Each answer queue lives in its own block, so its lifetime ends before the shown window is
    // looked up.
    ModalAnswers answers;
    // In the first run the dialog should offer Contact. Picking Organization with OK must open a
    // window on a new organisation record.
    answers.Then(ContactKind(ContactTypeDialog::kContact, ContactTypeDialog::kOrganization, QDialogButtonBox::Ok));
    AdminDesk().openers.Create("qmContacts");
  }
  // QPointer becomes null when the window is deleted. The EXPECT_FALSE after CancelAndClose
  // therefore proves that the window was destroyed, not merely hidden.
  QPointer<OrganizationWindow> organization = ShownWindow<OrganizationWindow>();
  ASSERT_TRUE(organization);
  EXPECT_TRUE(organization->Item().IsNew());
  CancelAndClose(organization);
  EXPECT_FALSE(organization);
  {
    ModalAnswers answers;
    // In the second run the dialog must preselect Organization, the kind picked before. Cancel is
    // pressed after switching to Contact, so neither kind of window may appear.
    answers.Then(ContactKind(ContactTypeDialog::kOrganization, ContactTypeDialog::kContact, QDialogButtonBox::Cancel));
    AdminDesk().openers.Create("qmContacts");
  }
  EXPECT_EQ(ShownWindow<OrganizationWindow>(), nullptr);
  EXPECT_EQ(ShownWindow<ContactWindow>(), nullptr) << "Cancel opens nothing";
}

TEST_F(PeopleWindowsTest, ANewContactFilesByItsNamesAndPagesItsHistory) {
  QPointer<ContactWindow> window = ContactWindow::CreateNew(AdminDesk());
  ASSERT_TRUE(window);
  Type(window, "txtFirstName", "Dora");
  // The last name keeps a trailing blank. The expected File As has none, so the name composed from
  // the two parts is trimmed.
  Type(window, "txtLastName", "Marsh ");
  window->SaveAndCloseAction()->trigger();
  // Closed windows are freed here, so the QPointer check below sees whether the save really closed
  // and deleted the window.
  FreeClosedWindows();
  EXPECT_FALSE(window);
  // The new row is found by its first name, because CreateNew gave the test no id.
  const std::int32_t contact = SqlId("SELECT Id FROM qmContacts WHERE FirstName = 'Dora'");
  EXPECT_EQ(Sql("SELECT FileAs FROM qmContacts WHERE Id = " + std::to_string(contact)), "Dora Marsh")
      << "a blank File As is made from the names";

  // 105 calls, one an hour: a first page of 100, the newest first; the last page is a full page
  // that ends with the oldest call.
  Sql("INSERT INTO qmHelpcalls (Subject, DateOpened, CustomerId, CustomerType) SELECT 'Call ' || n, "
      "timestamp '2030-01-01' + n * interval '1 hour', " +
      std::to_string(contact) + ", 'qmContacts' FROM generate_series(1, 105) n RETURNING Id");
  // Reopening by id reads the record back, and the title is expected to be the stored File As.
  window = ContactWindow::Open(AdminDesk(), contact);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Dora Marsh");
  // Row 1 of the navigation list is the activity page, which holds the history grid.
  window->Pages()->Navigation()->setCurrentRow(1);
  QTableView* grid = window->Activity()->History()->Grid();
  // With newest first, page one holds calls 105 down to 6, which is exactly 100 rows.
  ASSERT_EQ(grid->model()->rowCount(), 100);
  EXPECT_EQ(Cell(grid, 0, CustomerHistoryModel::kSubject), "Call 105");
  EXPECT_EQ(Cell(grid, 99, CustomerHistoryModel::kSubject), "Call 6");
  // The next page is again a full 100 rows, calls 100 down to 1. It overlaps the first page by 95
  // instead of showing the remaining 5, so the last page always ends at the oldest call.
  window->Activity()->History()->Paging()->NextButton()->click();
  ASSERT_EQ(grid->model()->rowCount(), 100);
  EXPECT_EQ(Cell(grid, 0, CustomerHistoryModel::kSubject), "Call 100");
  EXPECT_EQ(Cell(grid, 99, CustomerHistoryModel::kSubject), "Call 1");
  // Paging through the history must not mark the record dirty, or closing the window would prompt
  // for a save.
  EXPECT_FALSE(window->HasChanges()) << "reading the history changes nothing";
  window->close();
  FreeClosedWindows();
}

TEST_F(PeopleWindowsTest, ASaveTheServerRefusesKeepsTheWindowAndItsEdits) {
  // The user holds only the help-desk module. The server is expected to refuse his contact save
  // with one message, which the single queued OK answers.
  AddUser("deskonly", {contract::TModuleCode::modHelpDesk});
  const std::unique_ptr<PeopleDesk> clerk = LogOn("deskonly", kUserPassword);
  ModalAnswers answers;
  answers.ThenOk();
  QPointer<ContactWindow> window = ContactWindow::CreateNew(clerk->desk);
  ASSERT_TRUE(window);
  Type(window, "txtFirstName", "Refused");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_EQ(answers.Said(), QStringList{"Access denied."});
  // After the refusal the window must survive, keep the typed text and stay dirty, and no row may
  // reach the table.
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->findChild<QLineEdit*>("txtFirstName")->text(), "Refused");
  EXPECT_TRUE(window->HasChanges());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmContacts WHERE FirstName = 'Refused'"), "0");
  CancelAndClose(window);
}

// Two technicians of one name: that name typed is asked about and chooses neither, the one picked
// from the list is the one stored, and an emptied box stores none.
TEST_F(PeopleWindowsTest, TheTechnicianPickedOfANameTwoShareIsTheOneStored) {
  const std::string customer =
      Sql("INSERT INTO qmContacts (OwnerId, FileAs, IsCustomer) VALUES ((SELECT min(Id) FROM qmUsers), 'Lena Fisk', 1) "
          "RETURNING Id");
  // AddUser returns an id that is used here as a qmContacts row, the user's profile. Both profiles
  // get the same File As, so the look-up box lists two equal names.
  for (const char* name : {"patdoe1", "patdoe2"}) {
    Sql("UPDATE qmContacts SET FileAs = 'Pat Doe' WHERE Id = " +
        std::to_string(AddUser(name, {contract::TModuleCode::modHelpDesk})) + " RETURNING Id");
  }
  // coalesce turns a null technician into the text 'none', so an emptied box can be compared as a
  // string.
  const std::string stored =
      "SELECT coalesce(CustomerAutoAssignToId::text, 'none') FROM qmContacts WHERE Id = " + customer;
  // Each call reopens the customer on page 1, focuses the box and selects its text, so that typing
  // replaces whatever the box shows.
  const auto open_box = [this, &customer] {
    QPointer<ContactWindow> window = ContactWindow::Open(AdminDesk(), std::stoi(customer));
    EXPECT_TRUE(window);
    window->Pages()->Navigation()->setCurrentRow(1);
    auto* box = window->findChild<ListLookupBox*>("cboAutoAssignTo");
    box->setFocus();
    box->lineEdit()->selectAll();
    return std::pair{window, box};
  };

  auto [window, box] = open_box();
  {
    ModalAnswers answers;
    answers.ThenOk();
    // The shared name is typed in other letter case and Return is pressed. The box must not guess
    // between the two; it says that several entries share the name.
    QTest::keyClicks(box->lineEdit(), "pat doe");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(answers.Said().join('|').toStdString(),
              "Several entries are named \"Pat Doe\". Please choose one from the list.");
  }
  // After that message the box holds no key and shows an empty text.
  EXPECT_TRUE(box->Key().IsNull());
  EXPECT_EQ(box->currentText().toStdString(), "");
  // The later of the two in the box: a look-up of the name finds the earlier one.
  int second = box->count() - 1;
  while (second >= 0 && box->itemText(second) != "Pat Doe") --second;
  // Walking back from the end finds the later of the two names. The two checks prove the earlier
  // one sits in the row just before it. Picking the later one rules out a look-up by name, which
  // would find the earlier.
  ASSERT_GT(second, 0);
  ASSERT_EQ(box->itemText(second - 1), "Pat Doe");
  // The expected stored value is the Id read from the technicians list in the same row as the
  // picked entry.
  const QString picked =
      box->model()->index(second, AdminDesk().lists.List("refTechnicians").Model().FieldColumn("Id")).data().toString();
  // Some text is typed before picking, which proves that a pick from the list wins over typed
  // text.
  QTest::keyClicks(box->lineEdit(), "Pat");  // typed first, then picked from the list
  box->showPopup();
  // The current index is set in the column the box displays, so Return in the popup view selects
  // that row.
  box->view()->setCurrentIndex(box->model()->index(second, box->modelColumn()));
  QTest::keyClick(box->view(), Qt::Key_Return);
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql(stored), picked.toStdString());

  std::tie(window, box) = open_box();
  // Reopening shows the stored technician by name, which confirms the pick was saved.
  EXPECT_EQ(box->currentText().toStdString(), "Pat Doe");
  // Backspace deletes the selected text and empties the box. Saving then stores null, which reads
  // as 'none'.
  QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Sql(stored), "none");
}

// A name that no technician has, typed and left: the box says so and shows the customer's
// technician again, who is the one stored.
TEST_F(PeopleWindowsTest, ANameOfNoTechnicianIsRefusedSayingSoAndTheTechnicianStays) {
  // The user's profile contact is renamed, so the box shows that name for this technician.
  const std::string tia = std::to_string(AddUser("tia", {contract::TModuleCode::modHelpDesk}));
  Sql("UPDATE qmContacts SET FileAs = 'Tia Tech' WHERE Id = " + tia + " RETURNING Id");
  // The customer already has this technician assigned, so the box opens showing the name.
  const std::string customer =
      Sql("INSERT INTO qmContacts (OwnerId, FileAs, IsCustomer, CustomerAutoAssignToId) VALUES ((SELECT min(Id) FROM "
          "qmUsers), 'Rob Rowe', 1, " +
          tia + ") RETURNING Id");
  QPointer<ContactWindow> window = ContactWindow::Open(AdminDesk(), std::stoi(customer));
  ASSERT_TRUE(window);
  window->Pages()->Navigation()->setCurrentRow(1);
  auto* box = window->findChild<ListLookupBox*>("cboAutoAssignTo");
  ASSERT_EQ(box->currentText(), "Tia Tech");
  box->setFocus();
  box->lineEdit()->selectAll();
  {
    ModalAnswers answers;
    answers.ThenOk();
    // An unknown name confirmed with Return draws a message. Afterwards the box shows the previous
    // technician again, rather than the typed text or nothing.
    QTest::keyClicks(box->lineEdit(), "Nobody Here");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(answers.Said(), QStringList{"No entry is named \"Nobody Here\". Please choose one from the list."});
  }
  EXPECT_EQ(box->currentText(), "Tia Tech");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  // The stored technician is unchanged after the save.
  EXPECT_EQ(Sql("SELECT CustomerAutoAssignToId FROM qmContacts WHERE Id = " + customer), tia);
}

// A user whom the box's list does not offer (outside the task's team, without the help-desk right)
// shows by his name, and leaving the box keeps him.
TEST_F(PeopleWindowsTest, AUserTheBoxDoesNotOfferShowsByNameAndStays) {
  const std::string me = std::to_string(AdminDesk().access.CurrentUser().Id);
  // This user holds only the calendar module, so she lacks the help-desk right the technician box
  // looks for.
  const std::string vera = std::to_string(AddUser("vera", {contract::TModuleCode::modCalendar}));
  Sql("UPDATE qmContacts SET FileAs = 'Vera Vance' WHERE Id = " + vera + " RETURNING Id");
  // The task is private and does not inherit permissions, yet it is assigned to that user.
  const std::string task = Sql("INSERT INTO qmTasks (OwnerId, IsPublic, InheritsPermissions, AssignedToId, Description) "
                               "VALUES (" + me + ", 0, 0, " + vera + ", 'Count the chairs') RETURNING Id");
  const std::string customer = Sql("INSERT INTO qmContacts (OwnerId, FileAs, IsCustomer, CustomerAutoAssignToId) "
                                   "VALUES (" + me + ", 'Olga Orr', 1, " + vera + ") RETURNING Id");
  // Each case gives how to open a window, the box's object name, the text the box must show, and
  // the query that reads the stored id back.
  const struct {
    const char* name;
    std::function<RecordWindow*()> open;
    const char* box;
    QString shown;
    std::string stored;
  } cases[] = {
      {"a task's assignee outside its team", [&]() -> RecordWindow* { return TaskWindow::Open(AdminDesk(), std::stoi(task)); },
       "cboAssignedTo", "Vera Vance", "SELECT AssignedToId FROM qmTasks WHERE Id = " + task},
      {"a customer's technician without the right",
       [&]() -> RecordWindow* { return ContactWindow::Open(AdminDesk(), std::stoi(customer)); }, "cboAutoAssignTo",
       "Vera Vance (no help-desk right)", "SELECT CustomerAutoAssignToId FROM qmContacts WHERE Id = " + customer},
  };
  for (const auto& one : cases) {
    QPointer<RecordWindow> window = one.open();
    ASSERT_TRUE(window) << one.name;
    auto* box = window->findChild<ListLookupBox*>(one.box);
    EXPECT_EQ(box->currentText(), one.shown) << one.name;
    // Emitting editingFinished stands for leaving the box untouched. The unlisted user must stay,
    // even though the shown text, with its suffix in the second case, is no name in the list.
    emit box->lineEdit()->editingFinished();  // the user leaves the box as it shows
    window->SaveAndCloseAction()->trigger();
    FreeClosedWindows();
    EXPECT_FALSE(window) << one.name;
    // Both the task's assignee and the customer's technician must still be the same user after the
    // save.
    EXPECT_EQ(Sql(one.stored), vera) << one.name;
  }
}

TEST_F(PeopleWindowsTest, TheCustomerWizardMakesTheSenderAnOrganization) {
  // The call has only a sender address and no customer, so the wizard has something to attach it
  // to.
  const std::int32_t call = SqlId(
      "INSERT INTO qmHelpcalls (Subject, CustomerEmail) VALUES ('Forklift', 'desk@quayside.example.org') RETURNING Id");
  CustomerDetails customer{"Sam Pike", "Quayside Storage", "desk@quayside.example.org", ""};
  ModalAnswers answers;
  answers.Then([](QWidget* wizard) {
    ASSERT_NE(qobject_cast<CustomerWizard*>(wizard), nullptr);
    Click(wizard, "radOrganization");
    Click(wizard, "btnNext");
    // After choosing organisation, the person's name field must be hidden on the details page.
    EXPECT_FALSE(wizard->findChild<QLineEdit*>("txtCustomerName")->isVisible()) << "an organisation has no person's name";
    Type(wizard, "txtPhone", "+44 117 496 0456");
    Click(wizard, "btnOK");
  });
  // Execute runs the wizard modally and returns the key of the customer it made. The details are
  // passed by reference, so the typed phone comes back in them.
  const std::optional<CustomerKey> chosen = CustomerWizard::Execute(AdminDesk(), customer);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->type, "qmOrganizations");
  EXPECT_EQ(customer.phone, "+44 117 496 0456");
  // The new organisation's Description comes from the company field of the details.
  EXPECT_EQ(Sql("SELECT Description FROM qmOrganizations WHERE Id = " + std::to_string(chosen->id)), "Quayside Storage");
  // Joining type and id in one string checks both columns of the call at once: the call with the
  // sender's address now points at the new organisation.
  EXPECT_EQ(Sql("SELECT CustomerType || ' ' || CustomerId FROM qmHelpcalls WHERE Id = " + std::to_string(call)),
            "qmOrganizations " + std::to_string(chosen->id));
}

TEST_F(PeopleWindowsTest, OrganizationsMergeIntoTheOneChosenWithTheirCalls) {
  const auto organization = [](const std::string& name) {
    return SqlId("INSERT INTO qmOrganizations (Description) VALUES ('" + name + "') RETURNING Id");
  };
  const std::int32_t north = organization("North Depot");
  const std::int32_t south = organization("South Depot");
  const std::int32_t head = organization("Head Office");
  const std::int32_t call = SqlId("INSERT INTO qmHelpcalls (Subject, CustomerId, CustomerType) VALUES ('Printer', " +
                                  std::to_string(south) + ", 'qmOrganizations') RETURNING Id");

  // Three answers are queued in order. The first presses OK with no target; the second
  // acknowledges the wizard's complaint; the third picks the target and presses OK.
  ModalAnswers answers;
  answers.Then([](QWidget* modal) {
    auto* wizard = qobject_cast<OrganizationMergeWizard*>(modal);
    ASSERT_NE(wizard, nullptr);
    wizard->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  answers.ThenOk();  // no organisation chosen yet: the wizard says what it needs and stays
  answers.Then([](QWidget* modal) {
    auto* wizard = qobject_cast<OrganizationMergeWizard*>(modal);
    ASSERT_NE(wizard, nullptr);
    Choose(wizard->Target(), "Head Office");
    wizard->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  // The two selected organisations are merged into the one chosen in the wizard.
  AdminDesk().openers.Merge("qmOrganizations", {north, south});
  // No pending answers proves that all three ran, so the wizard stayed open after the complaint.
  EXPECT_EQ(answers.Pending(), 0u);
  // Both source rows are deleted, and the call that named one of them now names the target.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id IN (" + std::to_string(north) + ", " +
                std::to_string(south) + ")"),
            "0");
  EXPECT_EQ(Sql("SELECT CustomerId FROM qmHelpcalls WHERE Id = " + std::to_string(call)), std::to_string(head));

  ModalAnswers nothing;
  nothing.ThenOk();
  // With an empty selection no wizard opens; only the message is shown.
  AdminDesk().openers.Merge("qmOrganizations", {});
  EXPECT_EQ(nothing.Said(),
            QStringList{"You must select at least one organization in order to merge organizations."});
}

// Merging an organisation into itself would merge nothing: the wizard says so and stays for another
// choice.
TEST_F(PeopleWindowsTest, AnOrganizationIsNotMergedIntoItself) {
  const std::int32_t depot = SqlId("INSERT INTO qmOrganizations (Description) VALUES ('East Depot') RETURNING Id");
  const std::int32_t office = SqlId("INSERT INTO qmOrganizations (Description) VALUES ('East Office') RETURNING Id");
  const auto choose = [](const char* name) {
    return [name](QWidget* modal) {
      auto* wizard = qobject_cast<OrganizationMergeWizard*>(modal);
      ASSERT_NE(wizard, nullptr);
      Choose(wizard->Target(), name);
      wizard->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
  };
  ModalAnswers answers;
  // Then returns the queue, so the steps chain. Picking the selected organisation itself draws the
  // message, and then the other one is picked.
  answers.Then(choose("East Depot")).ThenOk().Then(choose("East Office"));
  AdminDesk().openers.Merge("qmOrganizations", {depot});
  EXPECT_EQ(answers.Said(), QStringList{"An organization cannot be merged into itself. Choose the organization into "
                                        "which the selected organization should be merged."});
  EXPECT_EQ(answers.Pending(), 0u);
  // The selected organisation is gone, merged away, and the target remains.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id = " + std::to_string(depot)), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id = " + std::to_string(office)), "1");
}

// A technician's contacts list shows another technician's contact, and each row he lists opens: a
// plain contact to be changed, another user's contact (his profile) read-only.
TEST_F(PeopleWindowsTest, EveryListedContactOpensReadOnlyWhereItIsAnotherUsersProfile) {
  // This user's id is also his profile contact's row, the second case below.
  const std::int32_t eve_owner = AddUser("Owner of Eve", {contract::TModuleCode::modCalendar});
  AddUser("Tom Tech", {contract::TModuleCode::modCalendar});
  const std::int32_t eve = SqlId("INSERT INTO qmContacts (OwnerId, FileAs, FirstName, LastName) VALUES (" +
                                 std::to_string(eve_owner) + ", 'Fox, Eve', 'Eve', 'Fox') RETURNING Id");
  std::unique_ptr<PeopleDesk> technician = LogOn("Tom Tech", kUserPassword);
  ServerList& contacts = technician->desk.lists.List("refContacts");
  // The list is loaded before the scan. `listed` checks every row for the id, so each case first
  // proves the technician sees the row he then opens.
  contacts.Subscriber().EnsureLoaded();
  const auto listed = [&](std::int32_t id) {
    for (int row = 0; row < contacts.Model().rowCount(); ++row)
      if (contacts.Model().Value(row, "Id") == data::Value(id)) return true;
    return false;
  };
  const struct {
    const char* name;
    std::int32_t id;
    bool changeable;
  } cases[] = {{"another technician's contact", eve, true}, {"another user's profile", eve_owner, false}};
  for (const auto& one : cases) {
    ASSERT_TRUE(listed(one.id)) << one.name;
    ModalAnswers answers;
    technician->desk.openers.Open("qmContacts", one.id);
    // On failure, any message shown while opening is joined into the report.
    EXPECT_TRUE(answers.Said().isEmpty()) << one.name << ": " << answers.Said().join(" / ").toStdString();
    QPointer<ContactWindow> window = ShownWindow<ContactWindow>();
    ASSERT_TRUE(window) << one.name;
    auto* first_name = window->findChild<QLineEdit*>("txtFirstName");
    EXPECT_EQ(first_name->isReadOnly(), !one.changeable) << one.name;
    EXPECT_EQ(window->SaveAndCloseAction()->isVisible(), one.changeable) << one.name;
    EXPECT_EQ(window->SaveAndNewAction()->isVisible(), one.changeable) << one.name;
    // isVisibleTo measures visibility relative to the window, so it does not depend on whether the
    // window itself is on screen.
    EXPECT_EQ(window->findChild<QWidget*>("pnlUserHint")->isVisibleTo(window), !one.changeable) << one.name;
    // Only the changeable case edits and saves, and then checks that the change reached the row.
    if (one.changeable) {
      Type(window, "txtJobTitle", "Buyer");
      window->SaveAndCloseAction()->trigger();
      FreeClosedWindows();
      EXPECT_FALSE(window) << one.name;
      EXPECT_EQ(Sql("SELECT JobTitle FROM qmContacts WHERE Id = " + std::to_string(one.id)), "Buyer");
    } else {
      window->close();
      FreeClosedWindows();
    }
  }
}

}  // namespace
}  // namespace vex::client::testing
