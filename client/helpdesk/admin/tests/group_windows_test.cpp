// The group windows: a group's record window (opened, edited, saved, cancelled with its question,
// opened again, previewed, deleted), its members paged, ordered and opened, and New Group.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "client/helpdesk/admin/group_window.h"
#include "client/helpdesk/admin/group_wizard.h"
#include "client/helpdesk/admin/tests/admin_desk.h"
#include "client/helpdesk/admin/user_window.h"
#include "client/shell/listviews/list_grid.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// Looks the new group's Id up by name, so each test gives its groups names no other test uses on
// the shared server.
std::int32_t NewGroup(const std::string& name) {
  ServedServer& server = SharedServer();
  EXPECT_EQ(server.Service().CreateGroup(server.AdminToken(), name), contract::TResultCode::VEX_RESULT_OK);
  return std::stoi(Sql("SELECT Id FROM qmGroups WHERE GroupName = '" + name + "'"));
}

// Reads the stored name straight from the table, so the check does not go through the client under
// test.
std::string StoredName(std::int32_t group) {
  return Sql("SELECT GroupName FROM qmGroups WHERE Id = " + std::to_string(group));
}

TEST(GroupWindow, OpenEditSaveCancelAndReopen) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Field team");
  // A QPointer becomes null once the window is freed, which the EXPECT_FALSE checks after
  // FreeClosedWindows rely on.
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Field team");
  EXPECT_FALSE(window->HasChanges());
  Type(window, "txtGroupName", "Road team");
  EXPECT_TRUE(window->HasChanges());
  // The window is only scheduled for deletion here; it goes when FreeClosedWindows runs the
  // deferred deletes.
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window) << "closed and freed after the save";
  EXPECT_EQ(StoredName(group), "Road team");

  window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  // While a window for the group is open, Open answers null instead of making a second one.
  EXPECT_EQ(GroupWindow::Open(admin.desk, group), nullptr) << "the open window comes forward";
  Type(window, "txtGroupName", "Never kept");
  {
    // Scoped so the queued answer is used, and the question said, inside this block;
    // ThenAnswer(false) answers No to the cancel question.
    ModalAnswers answers;
    answers.ThenAnswer(false);
    window->CancelAction()->trigger();
    EXPECT_EQ(answers.Said(),
              QStringList{"Are you sure you wish to cancel any changes that you've made and close this dialog."});
  }
  EXPECT_TRUE(window->isVisible()) << "No keeps the window and its changes";
  EXPECT_TRUE(window->HasChanges());
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    window->CancelAction()->trigger();
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(StoredName(group), "Road team");
  // The default true would make an absent key fail the check, so this passes only when the setting
  // was stored as false.
  EXPECT_FALSE(admin.client.settings.ReadBool("Suppress prompt on cancel", true)) << "the question was not silenced";

  window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->findChild<QLineEdit*>("txtGroupName")->text(), "Road team");
  window->SaveAndNewAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  QPointer<GroupWizard> wizard = ShownWindow<GroupWizard>();
  ASSERT_TRUE(wizard) << "Save and New opens the New Group window";
  wizard->close();
  FreeClosedWindows();
}

TEST(GroupWindow, ClosingWithChangesAsksWhetherToSaveThem) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Closing team");
  // The cases run in order against one group, each starting from what the last stored. Case 1
  // saves "Kept on closing". Case 2 is then asked with that name in the title, answers No, and the
  // name stays. Case 3 changes nothing and is not asked at all.
  struct Case {
    const char* typed;  // null: nothing changed
    bool save;
    std::string stored;
    const char* asked;  // the window named by its title, the stored name
  } cases[] = {{"Kept on closing", true, "Kept on closing", "Closing team"},
               {"Dropped on closing", false, "Kept on closing", "Kept on closing"},
               {nullptr, false, "Kept on closing", nullptr}};
  for (const Case& c : cases) {
    QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
    ASSERT_TRUE(window);
    if (c.typed != nullptr) Type(window, "txtGroupName", c.typed);
    ModalAnswers answers;
    if (c.typed != nullptr) answers.ThenAnswer(c.save);
    window->close();
    EXPECT_EQ(answers.Said(), c.typed ? QStringList{QString("Save changes to \"%1\" before closing this window?").arg(c.asked)}
                                      : QStringList{})
        << (c.typed ? c.typed : "unchanged");
    FreeClosedWindows();
    EXPECT_FALSE(window);
    EXPECT_EQ(StoredName(group), c.stored);
  }
}

TEST(GroupWindow, PreviewShowsTheGroupAndItsMembers) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Preview team");
  const std::int32_t member = AddUser("Previewed", {});
  ASSERT_EQ(SharedServer().Service().SetUserGroups(SharedServer().AdminToken(), member, std::to_string(group)),
            contract::TResultCode::VEX_RESULT_OK);
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  int pages = -1;
  ModalAnswers answers;
  // Called with the modal preview. It renders the preview, counts its pages, and closes it so that
  // trigger returns.
  answers.Then([&](QWidget* preview) {
    ASSERT_TRUE(qobject_cast<QPrintPreviewDialog*>(preview)) << preview->metaObject()->className();
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    view->updatePreview();
    pages = view->pageCount();
    preview->close();
  });
  window->findChild<QAction*>("actPreview")->trigger();
  // One group with one member fits on a single page.
  EXPECT_EQ(pages, 1);
  // Zero pending shows the queued handler was used, so the preview did open.
  EXPECT_EQ(answers.Pending(), 0u);
  window->close();
  FreeClosedWindows();
}

// The member list comes from the server a page at a time, in the order the grid asks, without
// the members' secrets; a double click opens the member's own window.
TEST(GroupWindow, MembersArePagedOrderedAndOpenTheirUser) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Paged team");
  std::vector<std::int32_t> members;
  for (const char* name : {"Pia", "Quentin", "Rosa", "Sam", "Tess"}) {
    members.push_back(AddUser(name, {contract::TModuleCode::modHelpDesk}));
    SharedServer().Service().SetUserGroups(SharedServer().AdminToken(), members.back(), std::to_string(group));
  }
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  ServerList& list = window->Members();
  EXPECT_EQ(list.Model().rowCount(), 5);
  // The secret fields are absent from the model itself, not just hidden in the grid.
  EXPECT_EQ(list.Model().FieldColumn("Password"), -1);
  EXPECT_EQ(list.Model().FieldColumn("WinSession"), -1);

  // A new page size takes effect only when the page size button is clicked.
  window->MemberPaging()->PageSizeBox()->setValue(2);
  window->MemberPaging()->PageSizeButton()->click();
  QTreeView* grid = window->MemberGrid()->View();
  auto names = [&] {
    QStringList shown;
    for (int row = 0; row < list.Model().rowCount(); ++row)
      shown << QString::fromStdString(list.Model().Value(row, "UserName").AsString());
    return shown;
  };
  // The default order is by name, descending: Tess, Sam | Rosa, Quentin | Pia.
  EXPECT_EQ(names(), (QStringList{"Tess", "Sam"})) << "by name, last first";
  EXPECT_EQ(window->MemberPaging()->RightCaption(), "Rows 1 to 2 of 5 total");
  window->MemberPaging()->NextButton()->click();
  EXPECT_EQ(names(), (QStringList{"Rosa", "Quentin"}));
  window->MemberGrid()->SortBy("UserName", false);
  // Re-sorting ascending keeps page 2, so it shows the 3rd and 4th of Pia, Quentin, Rosa, Sam,
  // Tess.
  EXPECT_EQ(names(), (QStringList{"Rosa", "Sam"})) << "the second page of the new order";
  int shown_columns = 0;
  for (int column = 0; column < list.Model().columnCount(); ++column)
    shown_columns += grid->isColumnHidden(column) ? 0 : 1;
  EXPECT_EQ(shown_columns, 3);
  EXPECT_EQ(grid->model()->headerData(list.Model().FieldColumn("UserName"), Qt::Horizontal).toString(), "User Name");

  // Row 1 of the page now showing Rosa and Sam is Sam, whose id is members[3]; the single click
  // first selects the row under the double click.
  const QRect cell = grid->visualRect(window->MemberGrid()->Rows().IndexOfRow(1, list.Model().FieldColumn("FileAs")));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QPointer<UserWindow> user = ShownWindow<UserWindow>();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->ItemId(), members[3]) << "Sam";
  user->close();
  window->close();

  const std::int32_t empty = NewGroup("Empty team");
  window = GroupWindow::Open(admin.desk, empty);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->MemberPaging()->RightCaption(), "No users defined");
  window->close();
  FreeClosedWindows();
}

TEST(GroupWindow, NewGroupCreatesTheGroupAndRefreshesTheGroupList) {
  AdminDesk admin;
  ServerList& groups = admin.desk.lists.List("refGroups");
  // Loaded first so that `listed` is the count before the create, and the row added can be seen.
  ASSERT_TRUE(groups.Subscriber().EnsureLoaded());
  const int listed = groups.Model().rowCount();
  admin.desk.openers.Create("qmGroups");
  QPointer<GroupWizard> wizard = ShownWindow<GroupWizard>();
  ASSERT_TRUE(wizard);
  Type(wizard, "txtGroupName", "Night shift");
  // Return in the name field submits the wizard, as an OK would.
  QTest::keyClick(wizard->findChild<QLineEdit*>("txtGroupName"), Qt::Key_Return);
  FreeClosedWindows();
  EXPECT_FALSE(wizard) << "closed and freed";
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroups WHERE GroupName = 'Night shift'"), "1");
  // The group list shows the new group without being reloaded.
  EXPECT_EQ(groups.Model().rowCount(), listed + 1);
  EXPECT_EQ(ShownWindow<GroupWindow>(), nullptr) << "no group window opens";
}

TEST(GroupWindow, DeleteAsksThenRemovesTheGroup) {
  AdminDesk admin;
  const std::int32_t group = NewGroup("Short-lived");
  QPointer<GroupWindow> window = GroupWindow::Open(admin.desk, group);
  ASSERT_TRUE(window);
  {
    ModalAnswers answers;
    answers.ThenAnswer(false);
    // Answering No keeps the window and the group.
    window->DeleteAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete this group?"});
  }
  EXPECT_TRUE(window->isVisible());
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    window->DeleteAction()->trigger();
  }
  FreeClosedWindows();
  // No answer is queued after the one that confirms the delete, so the window closes without
  // asking anything more.
  EXPECT_FALSE(window) << "closed without the save question";
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroups WHERE Id = " + std::to_string(group)), "0");
}

}  // namespace
}  // namespace vex::client::testing
