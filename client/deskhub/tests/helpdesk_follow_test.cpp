// The help desk's pages and windows following each other, as VexDeskhub builds them, against
// vexserverd and PostgreSQL: the Articles and Messages pages list their first node's rows after a
// help call's category picker or a mail sent from a call loaded their lists; a status chosen in a
// help call's window after the call was claimed from the list is saved; deleting a folder or the
// only message of a call that mail opened says what goes with it, and the lists drop what went.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "client/deskhub/desk_windows.h"
#include "client/helpdesk/common/category_box.h"
#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/mail/composer_window.h"
#include "client/helpdesk/mail/message_window.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

class HelpdeskFollow : public PageTest {
 protected:
  void SetUp() override {
    OpenWindow();
    RegisterDeskWindows(*desk_);
    // Every call listed, whatever its status.
    desk_->lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
  }

  static std::string Admin() { return Sql("SELECT min(ProfileId) FROM qmUserConfigs"); }

  // A call that a customer's mail opened: the call and its one message, in the folder given.
  static std::pair<std::string, std::string> CallOpenedByMail(const std::string& subject, const std::string& folder) {
    const std::string call = Sql(
        "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerEmail) VALUES "
        "(LOCALTIMESTAMP, " + Admin() + ", '" + subject + "', 0, 3, 'eve.fox@example.org') RETURNING Id");
    const std::string message = Sql(
        "INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateReceived, Sender, Subject, Status) VALUES (" +
        Admin() + ", " + folder + ", " + call + ", LOCALTIMESTAMP, 'eve.fox@example.org', '" + subject +
        "', 1) RETURNING Id");
    return {call, message};
  }

  // The keys of the grid's rows, smallest first, joined by commas: as string_agg ordered by Id
  // writes them.
  static std::string SortedKeys(ListGrid& grid) {
    QStringList keys = QString::fromStdString(Keys(grid)).split(',', Qt::SkipEmptyParts);
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return keys.join(',').toStdString();
  }

  static bool Lists(ListGrid& grid, const std::string& id) {
    return QString::fromStdString(Keys(grid)).split(',').contains(QString::fromStdString(id));
  }

  // The page's rows of these ids selected, as a user's clicks leave them.
  static void SelectIds(ListPage& page, const std::vector<std::string>& ids) {
    ListGrid& grid = page.Grid();
    grid.View()->clearSelection();
    for (const std::string& id : ids) {
      const auto row = grid.List().Model().Table().Locate("Id", data::Value(std::stoi(id)));
      ASSERT_TRUE(row) << "row " << id << " listed";
      grid.View()->selectionModel()->select(grid.Rows().IndexOfRow(static_cast<int>(*row)),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  static void FreeClosedWindows() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QPointer<HelpcallWindow> OpenCall(const std::string& call) {
    desk_->openers.Open("qmHelpcalls", std::stoi(call));
    return ShownWindow<HelpcallWindow>();
  }
};

TEST_F(HelpdeskFollow, TheArticlesPageListsTheUnpublishedArticlesAfterAHelpCallsCategoryPicker) {
  const std::string unpublished = Sql("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmArticles "
                                      "WHERE CategoryId = -1 AND IsArchived = 0");
  QPointer<HelpcallWindow> window = OpenCall(Sql("SELECT min(Id) FROM qmHelpcalls"));
  ASSERT_TRUE(window);
  auto* picker = window->findChild<CategoryBox*>("txtCategory");
  ASSERT_NE(picker, nullptr);
  QTest::mouseClick(picker, Qt::LeftButton);
  ASSERT_TRUE(picker->Tree().isVisible()) << "the picker's tree opened";
  picker->Tree().window()->hide();
  window->CancelAction()->trigger();
  FreeClosedWindows();

  ListPage& articles = Visit(DeskhubPage::kArticles);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kArticles).toStdString(), "Unpublished");
  EXPECT_EQ(SortedKeys(articles.Grid()), unpublished);
  articles.Command("actRefresh")->trigger();
  EXPECT_EQ(SortedKeys(articles.Grid()), unpublished) << "and after Refresh";
}

TEST_F(HelpdeskFollow, TheMessagesPageListsTheInboxAfterAMailSentFromACall) {
  const std::string call = CallOpenedByMail("Printer offline again", "-1").first;
  QPointer<HelpcallWindow> window = OpenCall(call);
  ASSERT_TRUE(window);
  window->findChild<QAction*>("actNewMessage")->trigger();
  QPointer<ComposerWindow> composer = ShownWindow<ComposerWindow>();
  ASSERT_TRUE(composer);
  Type(composer, "txtTo", "eve.fox@example.org");
  Type(composer, "txtSubject", "Is it plugged in?");
  ASSERT_TRUE(composer->Send());
  window->CancelAction()->trigger();
  FreeClosedWindows();

  const std::string inbox = Sql("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmMessages "
                                "WHERE FolderId = -1 AND IsArchived = 0");
  ListPage& messages = Visit(DeskhubPage::kMessages);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages).toStdString(), "Inbox");
  EXPECT_EQ(SortedKeys(messages.Grid()), inbox);
}

// Claim from the Help Calls page assigns the call open in its window: the window takes the
// server's call as read, and the status chosen there next is saved.
TEST_F(HelpdeskFollow, AStatusChosenInTheWindowAfterTheCallWasClaimedIsSaved) {
  const std::string call = Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES "
                               "(LOCALTIMESTAMP, 'Claimed while open', 0, 3) RETURNING Id");
  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  QPointer<HelpcallWindow> window = OpenCall(call);
  ASSERT_TRUE(window);
  SelectIds(calls, {call});
  window_->Command("actClaim")->trigger();
  EXPECT_EQ(Sql("SELECT AssignedToId || '|' || Status FROM qmHelpcalls WHERE Id = " + call), Admin() + "|2");
  EXPECT_FALSE(window->HasChanges());
  EXPECT_EQ(window->findChild<QComboBox*>("cboStatus")->currentText(), "Assigned");

  auto* status = window->findChild<QComboBox*>("cboStatus");
  const int chosen = status->findText("Awaiting Helpdesk");
  status->setCurrentIndex(chosen);
  emit status->activated(chosen);
  ModalAnswers answers;
  answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
  EXPECT_EQ(Sql("SELECT AssignedToId || '|' || Status FROM qmHelpcalls WHERE Id = " + call), Admin() + "|3");
}

TEST_F(HelpdeskFollow, DeleteFolderSaysItsMessagesGoAndTheListsDropWhatWent) {
  const std::string folder =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + Admin() + ", 'Replies') RETURNING Id");
  const auto [call, message] = CallOpenedByMail("Keyboard sticky", folder);
  Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateReceived, Subject, Status) VALUES (" + Admin() + ", " + folder +
      ", LOCALTIMESTAMP, 'Thanks', 1) RETURNING Id");
  const std::string empty =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + Admin() + ", 'Nothing yet') RETURNING Id");
  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  ASSERT_TRUE(Lists(calls.Grid(), call));
  Visit(DeskhubPage::kMessages);
  auto* tree = window_->findChild<FolderTree*>("treeFolders");
  ASSERT_NE(tree, nullptr);

  ModalAnswers answers;
  answers.ThenAnswer(false).ThenAnswer(true);
  tree->DeleteFolder(std::stoi(empty));
  tree->DeleteFolder(std::stoi(folder));
  EXPECT_EQ(answers.Said().join(" / ").toStdString(),
            "Are you sure you want to delete the empty folder \"Nothing yet\"? / Are you sure you want to delete the "
            "folder \"Replies\" and the 2 messages in it? A help call whose only message is among them is deleted too.");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE IsArchived = 0 AND Id = " + call), "0");
  EXPECT_FALSE(Lists(calls.Grid(), call)) << "the Help Calls page dropped the call without Refresh";
  EXPECT_EQ(tree->NodeOf(std::stoi(folder)), nullptr);
  EXPECT_NE(tree->NodeOf(std::stoi(empty)), nullptr) << "the answer No kept it";
}

// The message window's Delete and the Messages page's: the question names the help call that goes
// with its only message, and its tasks; the Help Calls page drops the call without Refresh.
TEST_F(HelpdeskFollow, DeletingTheOnlyMessageOfACallSaysTheCallGoesAndTheHelpCallsPageDropsIt) {
  const struct {
    const char* name;
    bool from_window;
    bool with_task;
    const char* question;
  } cases[] = {
      {"window", true, false, "Are you sure you want to delete this message? Help call %1 has no other message: it is "
                              "deleted too."},
      {"page", false, true, "Are you sure you want to delete the selected messages? Help call %1 has no other "
                            "message: it is deleted too, with its tasks."},
  };
  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto [call, message] = CallOpenedByMail(std::string("Mouse dead ") + row.name, "-1");
    // A call of two messages stays.
    const auto [kept_call, kept_message] = CallOpenedByMail(std::string("Screen dim ") + row.name, "-1");
    Sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateReceived, Subject, Status) VALUES (" + Admin() +
        ", -2, " + kept_call + ", LOCALTIMESTAMP, 'Re: Screen dim', 2) RETURNING Id");
    if (row.with_task) {
      const std::string task = Sql("INSERT INTO qmTasks (OwnerId, Description) VALUES (" + Admin() +
                                   ", 'Order a mouse') RETURNING Id");
      Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + call + ", 'qmHelpcalls', " + task +
          ", 'qmTasks'), (" + task + ", 'qmTasks', " + call + ", 'qmHelpcalls') RETURNING Id");
    }
    calls.Command("actRefresh")->trigger();
    ASSERT_TRUE(Lists(calls.Grid(), call));
    ModalAnswers answers;
    answers.ThenAnswer(true);
    if (row.from_window) {
      desk_->openers.Open("qmMessages", std::stoi(message));
      QPointer<MessageWindow> window = ShownWindow<MessageWindow>();
      ASSERT_TRUE(window);
      window->DeleteAction()->trigger();
      FreeClosedWindows();
    } else {
      ListPage& messages = Visit(DeskhubPage::kMessages);
      messages.Command("actRefresh")->trigger();
      SelectIds(messages, {message, kept_message});
      messages.Command("actDelete")->trigger();
    }
    EXPECT_EQ(answers.Said().join(" / ").toStdString(), QString(row.question).arg(QString::fromStdString(call)).toStdString());
    EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE IsArchived = 0 AND Id IN (" + call + ", " + kept_call + ")"),
              "1");
    EXPECT_FALSE(Lists(calls.Grid(), call)) << "the Help Calls page dropped the call without Refresh";
    EXPECT_TRUE(Lists(calls.Grid(), kept_call));
  }
}

}  // namespace
}  // namespace vex::client::testing
