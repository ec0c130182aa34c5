// The main window as VexDeskhub builds it, every family's openers registered, against vexserverd
// and PostgreSQL: messages and articles dropped on the trees move, folders and categories are
// renamed and deleted, Delete after a click in the grid deletes the rows and not the folder or
// category shown, Tools opens the profile and the settings, a user's new group counts him at once,
// Exit closes every window and ends the program, each merge and a claim are stored, the
// calendar shows the month's appointments and makes one from a slot, and another user logging on
// after an authentication failure finds nothing of the previous user's.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <optional>

#include "client/deskhub/desk_windows.h"
#include "client/helpdesk/admin/profile_window.h"
#include "client/helpdesk/admin/system_settings_window.h"
#include "client/helpdesk/admin/user_window.h"
#include "client/helpdesk/helpcalls/helpcall_window.h"
#include "client/helpdesk/people/appointment_window.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/organization_merge.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/pages/calendar_page.h"
#include "client/shell/pages/category_tree.h"
#include "client/shell/pages/day_view.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/pages/home_page.h"
#include "client/shell/pages/mail_check.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/shell/windows/record_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/operation_gate.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

class MainWindowPages : public PageTest {
 protected:
  void Open() {
    OpenWindow();
    RegisterDeskWindows(*desk_);
  }

  // The main window opened on the Appointments page, tall enough for a day's hours.
  CalendarPage* OpenAppointments() {
    Open();
    window_->resize(1200, 900);
    window_->GoTo(DeskhubPage::kAppointments);
    return window_->findChild<CalendarPage*>();
  }

  static std::string Admin() { return Sql("SELECT min(ProfileId) FROM qmUserConfigs"); }

  struct Appointment {
    const char* description;
    QDate day;
    const char* start;
    const char* end;
  };
  // The administrator's appointments, stored behind the program's back.
  static void AddAppointments(std::initializer_list<Appointment> appointments) {
    const auto stamp = [](QDate day, const char* time) {
      return "'" + day.toString(Qt::ISODate).toStdString() + " " + time + "'";
    };
    std::string values;
    for (const Appointment& a : appointments) {
      values += std::string(values.empty() ? "(" : ", (") + Admin() + ", '" + a.description + "', " +
                stamp(a.day, a.start) + ", " + stamp(a.day, a.end) + ")";
    }
    Sql("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES " + values);
  }

  // The page's rows of these ids selected, as a user's clicks leave them.
  static void SelectIds(ListPage& page, const std::vector<std::string>& ids, const char* field = "Id") {
    ListGrid& grid = page.Grid();
    grid.View()->clearSelection();
    for (const std::string& id : ids) {
      const auto row = grid.List().Model().Table().Locate(field, data::Value(std::stoi(id)));
      ASSERT_TRUE(row) << "row " << id << " listed";
      grid.View()->selectionModel()->select(grid.Rows().IndexOfRow(static_cast<int>(*row)),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  static void FreeClosedWindows() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // A user's click on the row of this id.
  static void ClickId(ListPage& page, const std::string& id) {
    const auto row = page.Grid().List().Model().Table().Locate("Id", data::Value(std::stoi(id)));
    ASSERT_TRUE(row) << "row " << id << " listed";
    ClickRow(page.Grid(), static_cast<int>(*row));
  }

  // Whether the grid lists the row of this id.
  static bool Lists(ListGrid& grid, const std::string& id) {
    return QString::fromStdString(Keys(grid)).split(',').contains(QString::fromStdString(id));
  }

  // The keys of the grid's rows in their order by value, joined by commas.
  static std::string SortedKeys(ListGrid& grid) {
    QStringList keys = QString::fromStdString(Keys(grid)).split(',', Qt::SkipEmptyParts);
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return keys.join(',').toStdString();
  }

  // The main window's command, as the user gives it.
  static std::function<void(MainWindowPages&)> Command(const char* name) {
    return [name](MainWindowPages& test) { test.window_->Command(name)->trigger(); };
  }
  // The command chosen in the menu bar's menu, as a user's clicks choose it: the menu opened by a
  // click, each submenu on its way opened as the pointer resting on it does, the command's item
  // clicked.
  static std::function<void(MainWindowPages&)> FromMenu(const char* menu, const char* command) {
    return [menu, command](MainWindowPages& test) {
      QMenuBar* bar = test.window_->menuBar();
      QList<QMenu*> path;
      for (auto* open = test.window_->findChild<QMenu*>(menu); open != nullptr;
           open = qobject_cast<QMenu*>(open->parent()))
        path.prepend(open);
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path.front()->menuAction()).center());
      for (int i = 1; i < path.size(); ++i) path[i - 1]->setActiveAction(path[i]->menuAction());
      QAction* item = test.window_->Command(command);
      QTest::mouseClick(path.back(), Qt::LeftButton, {}, path.back()->actionGeometry(item).center());
    };
  }
  // The first row of the page activated, as a double click on it does.
  static std::function<void(MainWindowPages&)> FirstRow(DeskhubPage page) {
    return [page](MainWindowPages& test) { emit test.Visit(page).Grid().RowActivated(0); };
  }

  QAction* ToolbarDelete() const { return window_->findChild<QAction*>("miDelete"); }

  // The administrator's session ends elsewhere, and the page shown is refreshed (F5): the
  // authentication failure brings the logon window, as the program's own check does.
  void SessionEndsThenRefresh() {
    std::unique_ptr<contract::TUser> elsewhere;
    ASSERT_EQ(server_->Service().Logon(contract::TSessionType::stWindows, kAdmin, kAdminPassword, 0, elsewhere),
              contract::TResultCode::VEX_RESULT_OK);
    relogon_ = [this] { LogonAgain(client_->access, DeskhubModules(), window_.get()); };
    window_->findChild<QAction*>("miRefresh")->trigger();
  }
  // What the user does in the logon window.
  static ModalAnswers::Step LogonAs(const char* user, const char* password) {
    return [user, password](QWidget* logon) {
      Type(logon, "txtUserName", user);
      Type(logon, "txtPassword", password);
      Click(logon, "btnLogon");
    };
  }

  // The help call's window open with its subject typed over, not saved.
  QPointer<HelpcallWindow> EditedCall(const std::string& call) {
    desk_->openers.Open("qmHelpcalls", std::stoi(call));
    QPointer<HelpcallWindow> window = ShownWindow<HelpcallWindow>();
    if (window) Type(window, "txtSubject", "Printer on fire, smoke everywhere");
    return window;
  }

  // The windows shown beside the main window, by name.
  QStringList OtherWindows() const {
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != window_.get() && window->isVisible()) shown << window->objectName();
    return shown;
  }

  // The main window's command is enabled and shows its window, which is closed again.
  template <class Window>
  void CommandOpens(const char* command) {
    QAction* action = window_->Command(command);
    EXPECT_TRUE(action->isEnabled()) << command;
    action->trigger();
    const QPointer<Window> opened = ShownWindow<Window>();
    ASSERT_TRUE(opened) << command;
    opened->close();
    FreeClosedWindows();
  }
};

ModalAnswers::Step TypeAndOk(const QString& name) {
  return [name](QWidget* dialog) {
    Type(dialog, "txtName", name);
    Click(dialog, "btnOK");
  };
}

TEST_F(MainWindowPages, MessagesDroppedOnAFolderMoveThereAndTheFolderIsRenamedAndDeleted) {
  const std::string folder =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + Admin() + ", 'Suppliers') RETURNING Id");
  const std::string unread = Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -1 AND Status = 0");
  Open();
  ListPage& messages = Visit(DeskhubPage::kMessages);
  auto* tree = window_->findChild<FolderTree*>("treeFolders");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->topLevelItemCount(), 4);
  QTreeWidgetItem* inbox = tree->NodeOf(kInboxFolder);
  EXPECT_EQ(inbox->text(0), QString("Inbox (%1)").arg(QString::fromStdString(unread)));
  EXPECT_TRUE(inbox->font(0).bold()) << "a folder with pending messages is bold";
  EXPECT_FALSE(tree->NodeOf(kDraftsFolder)->font(0).bold());
  EXPECT_EQ(tree->currentItem(), inbox);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Inbox");

  // Three messages onto Drafts, one onto the user's folder.
  const std::string three =
      Sql("SELECT string_agg(Id::text, ',') FROM (SELECT Id FROM qmMessages WHERE FolderId = -1 "
          "ORDER BY Id LIMIT 3) m");
  std::vector<std::string> ids;
  for (const QString& id : QString::fromStdString(three).split(',')) ids.push_back(id.toStdString());
  SelectIds(messages, ids);
  const int before = messages.Grid().List().Model().rowCount();
  tree->DropMessages(kDraftsFolder);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMessages WHERE FolderId = -3 AND Id IN (" + three + ")"), "3");
  EXPECT_EQ(messages.Grid().List().Model().rowCount(), before - 3) << "the Inbox reloaded without them";
  SelectIds(messages, {Sql("SELECT min(Id) FROM qmMessages WHERE FolderId = -1")});
  const std::string moved = Sql("SELECT min(Id) FROM qmMessages WHERE FolderId = -1");
  tree->DropMessages(std::stoi(folder));
  EXPECT_EQ(Sql("SELECT FolderId FROM qmMessages WHERE Id = " + moved), folder);

  tree->SelectFolder(std::stoi(folder));
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Suppliers");
  EXPECT_EQ(Keys(messages.Grid()), moved);

  ModalAnswers answers;
  answers.Then(TypeAndOk("Vendors"));
  desk_->openers.Open("rename-folder", std::stoi(folder));
  EXPECT_EQ(Sql("SELECT Description FROM qmFolders WHERE Id = " + folder), "Vendors");
  EXPECT_EQ(tree->NodeOf(std::stoi(folder))->text(0), "Vendors") << "the tree follows the reloaded folders";

  tree->DeleteFolder(kDraftsFolder);
  EXPECT_TRUE(answers.Said().isEmpty()) << "a fixed folder is not deleted";
  answers.ThenAnswer(true);
  tree->DeleteFolder(std::stoi(folder));
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the folder \"Vendors\" and the message in "
                                        "it? When it is the only message of a help call, the call is deleted too."});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmFolders WHERE IsArchived = 0 AND Id = " + folder), "0");
  EXPECT_EQ(tree->NodeOf(std::stoi(folder)), nullptr);
  EXPECT_EQ(desk_->lists.selections.message_folder, kInboxFolder);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Inbox");
}

TEST_F(MainWindowPages, AFolderClickShowsItsAddressAndDateColumns) {
  Open();
  ListPage& messages = Visit(DeskhubPage::kMessages);
  auto* tree = window_->findChild<FolderTree*>("treeFolders");
  ASSERT_NE(tree, nullptr);
  const auto click = [&](std::int32_t folder) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->NodeOf(folder)).center());
  };
  const auto shown = [&] {
    QStringList fields;
    const ListTableModel& model = messages.Grid().List().Model();
    for (const char* field : {"Recipients", "DateSent", "Sender", "DateReceived"})
      if (!messages.Grid().View()->header()->isSectionHidden(model.FieldColumn(field))) fields << field;
    return fields;
  };
  const QStringList outgoing{"Recipients", "DateSent"};
  const QStringList incoming{"Sender", "DateReceived"};
  click(kSentItemsFolder);
  EXPECT_EQ(shown(), outgoing);
  click(kInboxFolder);
  EXPECT_EQ(shown(), incoming);
  click(kDraftsFolder);
  EXPECT_EQ(shown(), outgoing) << "the columns follow every click, not the first only";
}

TEST_F(MainWindowPages, ArticlesDroppedOnACategoryMoveThereAndTheCategoryIsRenamedAndDeleted) {
  const std::string printing = Sql("INSERT INTO qmCategories (Category) VALUES ('Printing') RETURNING Id");
  const std::string empty = Sql("INSERT INTO qmCategories (Category) VALUES ('Old things') RETURNING Id");
  const std::string article = Sql("SELECT Id FROM qmArticles WHERE Subject = 'How to clear a paper jam'");
  Open();
  ListPage& articles = Visit(DeskhubPage::kArticles);
  auto* tree = window_->findChild<ArticleCategoryTree*>("treeArticles");
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->NodeOf(std::stoi(printing)), nullptr);
  EXPECT_EQ(tree->NodeOf(kUnpublishedCategory)->text(0), "Unpublished");

  SelectIds(articles, {article});
  tree->DropArticles(std::stoi(printing));
  EXPECT_EQ(Sql("SELECT CategoryId FROM qmArticles WHERE Id = " + article), printing);
  tree->ChooseCategory(std::stoi(printing), "Printing");
  EXPECT_EQ(Keys(articles.Grid()), article);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kArticles), "Printing");

  ModalAnswers answers;
  answers.Then(TypeAndOk("Printers"));
  desk_->openers.Open("rename-category", std::stoi(printing));
  EXPECT_EQ(Sql("SELECT Category FROM qmCategories WHERE Id = " + printing), "Printers");
  EXPECT_EQ(tree->NodeOf(std::stoi(printing))->text(0), "Printers");
  EXPECT_EQ(tree->currentItem(), tree->NodeOf(std::stoi(printing))) << "the chosen category stays chosen";

  answers.ThenAnswer(true);
  tree->DeleteCategory(std::stoi(empty));
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the selected category?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmCategories WHERE IsArchived = 0 AND Id = " + empty), "0");
  EXPECT_EQ(tree->NodeOf(std::stoi(empty)), nullptr);
  EXPECT_EQ(desk_->lists.selections.article_category, kUnpublishedCategory);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kArticles), "Unpublished");
}

// A node clicked after the session ended elsewhere: once the user has logged on again when told,
// the grid holds the rows of the node its title names, not those of the node before.
TEST_F(MainWindowPages, AfterALogonAgainTheTreesNodeShowsItsOwnRows) {
  const std::string admin = Admin();
  const std::string category = Sql("INSERT INTO qmCategories (Category) VALUES ('Plotters') RETURNING Id");
  const std::string folder =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + admin + ", 'Carriers') RETURNING Id");
  const struct {
    const char* name;
    DeskhubPage page;
    const char* tree;
    const char* title;
    std::string rows;  // the node's rows, as a statement that makes them
  } cases[] = {
      {"a category", DeskhubPage::kArticles, "treeArticles", "Plotters",
       "INSERT INTO qmArticles (OwnerId, CategoryId, Subject) SELECT " + admin + ", " + category +
           ", 'Plotter ' || n FROM generate_series(1, 2) n RETURNING Id"},
      {"a folder", DeskhubPage::kMessages, "treeFolders", "Carriers",
       "INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Subject, Status) SELECT " + admin + ", " + folder +
           ", now(), 'Carrier ' || n, 1 FROM generate_series(1, 2) n RETURNING Id"},
  };
  for (const auto& one : cases) {
    const std::string rows = Sql("WITH made AS (" + one.rows + ") SELECT string_agg(Id::text, ',' ORDER BY Id) FROM made");
    Open();
    relogon_ = [this] {
      LogonAttempt(client_->access, *prompts_, DeskhubModules())
          .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false});
    };
    ListPage& page = Visit(one.page);
    ASSERT_NE(SortedKeys(page.Grid()), rows) << one.name;
    std::unique_ptr<contract::TUser> elsewhere;
    ASSERT_EQ(server_->Service().Logon(contract::TSessionType::stWindows, kAdmin, kAdminPassword, 0, elsewhere),
              contract::TResultCode::VEX_RESULT_OK);
    auto* tree = window_->findChild<QTreeWidget*>(one.tree);
    ASSERT_NE(tree, nullptr) << one.name;
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator item(tree); *item != nullptr && node == nullptr; ++item)
      if ((*item)->text(0) == one.title) node = *item;
    ASSERT_NE(node, nullptr) << one.name;
    ModalAnswers answers;
    answers.ThenOk();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_EQ(answers.Said(), QStringList{"Authentication Failure - please login."}) << one.name;
    EXPECT_EQ(window_->HeaderText(one.page), one.title) << one.name;
    EXPECT_EQ(SortedKeys(page.Grid()), rows) << one.name;
  }
}

// A window whose call fails at the gate, whichever of its calls it is and however the window was
// asked for (a key, a menu): while the window waits on it, the main window shows the hourglass and
// what is being fetched, also once the pointer has crossed a button with a hint; then the failure
// is told once and no window opens.
TEST_F(MainWindowPages, AWindowWhoseCallFailsDoesNotOpenAndShowedWhatItFetched) {
  const struct {
    const char* name;
    std::function<void(MainWindowPages&)> open;
    const char* operation;
    QString status;  // empty: a call made while the window is built, under the hourglass alone
    // Where the user works: the active window, or (no window manager gave the main window the
    // focus) the window the pointer rests over after the click.
    bool active = true;
  } cases[] = {
      {"New Task's shares", Command("actNewTask"), "GetTaskSharesDA", "Getting shares"},
      {"New Task's projects", Command("actNewTask"), "GetProjectList", "Getting list of projects"},
      {"New Task's team", Command("actNewTask"), "GetUsersInGroups", "Getting list of team members"},
      {"New Task's team from File > New", FromMenu("mnuNew", "actNewTask"), "GetUsersInGroups",
       "Getting list of team members"},
      {"New Task's team from File > New, the main window not active", FromMenu("mnuNew", "actNewTask"),
       "GetUsersInGroups", "Getting list of team members", false},
      {"New Helpcall's technicians", Command("actNewHelpcall"), "GetTechnicianList", "Getting list of technicians"},
      {"New Helpcall's customers", Command("actNewHelpcall"), "GetCustomerList", "Getting customers"},
      {"New Software's currencies", Command("actNewSoftware"), "GetCurrencies", ""},
      {"a user's rights", FirstRow(DeskhubPage::kUsers), "GetUserAccess", "Getting user rights"},
      {"a message's open calls", FirstRow(DeskhubPage::kMessages), "GetOpenHelpcallSummary", "Getting helpcalls"},
      {"a contact's technicians", FirstRow(DeskhubPage::kContacts), "GetTechnicianList", "Getting list of technicians"},
  };
  // One gate for every case: its end waits out the connections its clients kept.
  OperationGate gate(server_->Address());
  for (const auto& one : cases) {
    Open();
    gate.Route(client_->access);
    QApplication::setActiveWindow(one.active ? window_.get() : nullptr);
    QCursor::setPos(window_->mapToGlobal(window_->rect().center()));
    QString status;
    bool busy = false;
    gate.When(one.operation, [&] {
      // The user's hand on the mouse meanwhile: the pointer enters a toolbar button, which shows its
      // hint, and leaves it again, as the window system tells the button.
      QWidget* button = window_->findChild<QToolBar*>("barMain")->widgetForAction(window_->Command("actGoWelcome"));
      QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button->mapToGlobal(QPointF(1, 1)));
      QApplication::sendEvent(button, &enter);
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(button, &leave);
      status = window_->statusBar()->currentMessage();
      busy = QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      return false;
    });
    ModalAnswers answers;
    answers.ThenOk().ThenOk();
    one.open(*this);
    EXPECT_EQ(answers.Said(), QStringList{"The connection to the server failed. Try again; if it keeps happening, "
                                          "check the server address with your administrator."})
        << one.name;
    EXPECT_EQ(status, one.status) << one.name;
    EXPECT_TRUE(busy) << one.name;
    for (QWidget* shown : QApplication::topLevelWidgets())
      EXPECT_FALSE(qobject_cast<RecordWindow*>(shown) != nullptr && shown->isVisible())
          << one.name << ": " << shown->objectName().toStdString() << " opened";
    gate.When(one.operation, nullptr);  // its step reads this case's values
  }
}

// New Task chosen again and again in File > New with the mouse, the pointer resting over the main
// window, the task windows opened before left open over it: whichever window is active (none, as
// without a window manager; the task window opened last; the main window), what the new window
// fetches shows in the main window's status bar and in no other, while its answer is held.
TEST_F(MainWindowPages, ATaskWindowAskedForFromTheMenuShowsWhatItFetchesInTheMainWindow) {
  Open();
  OperationGate gate(server_->Address());
  gate.Route(client_->access);
  QCursor::setPos(window_->mapToGlobal(window_->rect().center()));
  // The task windows opened; they go with the test, whatever it found: a later test's Exit would
  // close them.
  struct Opened : std::vector<QPointer<QWidget>> {
    ~Opened() {
      for (const QPointer<QWidget>& task : *this)
        if (task) task->close();
      FreeClosedWindows();
    }
  } opened;
  const struct {
    const char* name;
    std::function<QWidget*()> active;
  } cases[] = {
      {"no window active", [] { return nullptr; }},
      {"the task window opened before active", [&] { return opened.back(); }},
      {"the main window active", [this] { return window_.get(); }},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& one : cases) {
      const std::string name = one.name + std::string(", round ") + std::to_string(round);
      QApplication::setActiveWindow(one.active());
      QString status;
      QStringList elsewhere;
      gate.When("GetUsersInGroups", [&] {
        status = window_->statusBar()->currentMessage();
        for (const QPointer<QWidget>& other : opened) {
          const QString text = static_cast<QMainWindow*>(other.data())->statusBar()->currentMessage();
          if (!text.isEmpty()) elsewhere << text;
        }
        return true;
      });
      FromMenu("mnuNew", "actNewTask")(*this);
      EXPECT_EQ(status.toStdString(), "Getting list of team members") << name;
      EXPECT_EQ(elsewhere.join(" | ").toStdString(), "") << name << ": in the status bar of a task window";
      QWidget* task = nullptr;
      for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->objectName() == "frmTaskDetails" && shown->isVisible() &&
            std::find(opened.begin(), opened.end(), shown) == opened.end())
          task = shown;
      ASSERT_NE(task, nullptr) << name << ": the task window opened";
      opened.push_back(task);
    }
  }
  gate.When("GetUsersInGroups", nullptr);
}

// A merge of messages' calls whose list of calls cannot be fetched says so once, and no wizard
// opens.
TEST_F(MainWindowPages, AMergeWhoseCallsCannotBeFetchedSaysSoOnce) {
  const std::string call =
      Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, 'Unmerged', 0, 3) "
          "RETURNING Id");
  const std::string message =
      Sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateSent, Subject, Status) VALUES (" + Admin() +
          ", -1, " + call + ", LOCALTIMESTAMP, 'Merge me later', 1) RETURNING Id");
  Open();
  SelectIds(Visit(DeskhubPage::kMessages), {message});
  OperationGate gate(server_->Address());
  gate.Route(client_->access);
  gate.When("GetHelpCallsSummary", [] { return false; });
  ModalAnswers answers;
  answers.ThenOk().ThenOk();
  window_->Command("actMergeMessageHelpcalls")->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"The connection to the server failed. Try again; if it keeps happening, "
                                        "check the server address with your administrator."});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE Id = " + call), "1");
}

// The tree's choice of a user folder or a category gives Delete to the node; a click on a row of
// the grid beside it gives Delete back to the rows.
TEST_F(MainWindowPages, DeleteAfterAClickInTheGridDeletesTheRowNotTheFolderOrCategoryShown) {
  const std::string folder =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + Admin() + ", 'Invoices') RETURNING Id");
  const std::string message = Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Subject, Status) VALUES (" +
                                  Admin() + ", " + folder + ", LOCALTIMESTAMP, 'Invoice 17', 1) RETURNING Id");
  const std::string category = Sql("INSERT INTO qmCategories (Category) VALUES ('Scanners') RETURNING Id");
  const std::string article = Sql("INSERT INTO qmArticles (OwnerId, CategoryId, Subject) VALUES (" + Admin() + ", " +
                                  category + ", 'Scanner driver') RETURNING Id");
  Open();
  ModalAnswers answers;

  ListPage& messages = Visit(DeskhubPage::kMessages);
  window_->findChild<FolderTree*>("treeFolders")->SelectFolder(std::stoi(folder));
  EXPECT_EQ(ToolbarDelete()->text(), "Delete Folder");
  ClickId(messages, message);
  EXPECT_EQ(ToolbarDelete()->text(), "Delete");
  answers.ThenAnswer(true);
  ToolbarDelete()->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the selected messages?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMessages WHERE IsArchived = 0 AND Id = " + message), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmFolders WHERE IsArchived = 0 AND Id = " + folder), "1");

  ListPage& articles = Visit(DeskhubPage::kArticles);
  window_->findChild<ArticleCategoryTree*>("treeArticles")->ChooseCategory(std::stoi(category), "Scanners");
  EXPECT_EQ(ToolbarDelete()->text(), "Delete Category");
  ClickId(articles, article);
  answers.ThenAnswer(true);
  ToolbarDelete()->trigger();
  EXPECT_EQ(answers.Said().back(), "Are you sure you want to delete the selected articles?");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmArticles WHERE IsArchived = 0 AND Id = " + article), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmCategories WHERE IsArchived = 0 AND Id = " + category), "1");
}

TEST_F(MainWindowPages, ClaimAssignsTheSelectedCallsAndLeavesMessagesWithoutACallOut) {
  const std::string call =
      Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, "
          "'Claim me', 0, 3) RETURNING Id");
  const std::string other =
      Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, "
          "'Claim me through a message', 0, 3) RETURNING Id");
  const std::string with_call =
      Sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateSent, Subject, Status) "
          "VALUES (" +
          Admin() + ", -1, " + other + ", LOCALTIMESTAMP, 'About it', 1) RETURNING Id");
  const std::string without = Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Subject, Status) VALUES (" +
                                  Admin() + ", -1, LOCALTIMESTAMP, 'No call', 1) RETURNING Id");
  Open();
  ModalAnswers answers;
  answers.ThenOk();
  window_->GoTo(DeskhubPage::kContacts);
  window_->Command("actClaim")->trigger();
  ASSERT_EQ(answers.Said().size(), 1);
  EXPECT_TRUE(answers.Said()[0].startsWith("Invalid active view.")) << answers.Said()[0].toStdString();

  desk_->lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
  SelectIds(Visit(DeskhubPage::kHelpcalls), {call});
  window_->Command("actClaim")->trigger();
  EXPECT_EQ(Sql("SELECT AssignedToId FROM qmHelpcalls WHERE Id = " + call), Admin());

  SelectIds(Visit(DeskhubPage::kMessages), {with_call, without});
  answers.ThenOk();
  window_->Command("actClaim")->trigger();
  EXPECT_EQ(Sql("SELECT AssignedToId FROM qmHelpcalls WHERE Id = " + other), Admin());
  ASSERT_EQ(answers.Said().size(), 2);
  EXPECT_EQ(answers.Said()[1], "1 of the selected messages belong to no helpcall and were left out.");
}

TEST_F(MainWindowPages, EachMergeIsStored) {
  const auto call = [](const char* subject) {
    return Sql(
        std::string("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (LOCALTIMESTAMP, '") +
        subject + "', 0, 3) RETURNING Id");
  };
  const std::string target = call("Merged into"), merged = call("Merged away"), by_message = call("Merged by message");
  const std::string message =
      Sql("INSERT INTO qmMessages (OwnerId, FolderId, HelpcallId, DateSent, Subject, Status) VALUES (" + Admin() +
          ", -1, " + by_message + ", LOCALTIMESTAMP, 'Merge my call', 1) RETURNING Id");
  const std::string north =
      Sql("INSERT INTO qmOrganizations (OwnerId, Description) VALUES (" + Admin() + ", 'Northwind East') RETURNING Id");
  const std::string acme = Sql("SELECT Id FROM qmOrganizations WHERE Description = 'Acme Supplies'");
  const std::string editor = Sql("SELECT Id FROM qmSoftware WHERE Product = 'Photo editor'");
  const std::string office = Sql("SELECT Id FROM qmSoftware WHERE Product = 'Office suite'");
  Open();
  desk_->lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
  auto choose_call = [&](QWidget* wizard) {
    auto* box = wizard->findChild<QComboBox*>("cboHelpcall");
    box->setCurrentIndex(box->findText(QString::fromStdString(target)));
    Click(wizard, "btnOK");
  };
  ModalAnswers answers;

  // Helpcalls: a cancelled wizard merges nothing.
  SelectIds(Visit(DeskhubPage::kHelpcalls), {merged});
  answers.Then([](QWidget* wizard) { Click(wizard, "btnCancel"); });
  window_->Command("actMergeHelpcalls")->trigger();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE Id = " + merged), "1");
  answers.Then(choose_call);
  window_->Command("actMergeHelpcalls")->trigger();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE Id = " + merged), "0");

  // Messages: their calls merge.
  SelectIds(Visit(DeskhubPage::kMessages), {message});
  answers.Then(choose_call);
  window_->Command("actMergeMessageHelpcalls")->trigger();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmHelpcalls WHERE Id = " + by_message), "0");
  EXPECT_EQ(Sql("SELECT HelpcallId FROM qmMessages WHERE Id = " + message), target);

  // Contacts: only organisations merge; contacts alone are told and merge nothing.
  ListPage& contacts = Visit(DeskhubPage::kContacts);
  SelectIds(contacts, {Sql("SELECT min(Id) FROM qmContacts WHERE FileAs = 'Fox, Eve'")});
  answers.ThenOk();
  window_->Command("actMergeOrganizations")->trigger();
  EXPECT_EQ(answers.Said().back(), "You must select at least one organization in order to merge organizations.");
  SelectIds(contacts, {north});
  answers.Then([&](QWidget* modal) {
    auto* wizard = qobject_cast<OrganizationMergeWizard*>(modal);
    ASSERT_NE(wizard, nullptr);
    wizard->Target()->ShowKey(data::Value(std::stoi(acme)));
    wizard->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  window_->Command("actMergeOrganizations")->trigger();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id = " + north), "0");

  // Software: the product chosen in the product dialog.
  SelectIds(Visit(DeskhubPage::kSoftwareLicensing), {editor});
  answers.Then([&](QWidget* picker) {
    auto* grid = picker->findChild<QTableView*>("grdProductList");
    ASSERT_NE(grid, nullptr);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (grid->model()->index(row, column).data().toString() == "Office suite") grid->selectRow(row);
    Click(picker, "btnOK");
  });
  window_->Command("actMergeSoftware")->trigger();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmSoftware WHERE Id = " + editor), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmSoftware WHERE Id = " + office), "1");
  EXPECT_EQ(answers.Pending(), 0u);
}

// Tools > Profile Editor opens the user's own profile for every user; Tools > Settings the
// server's settings, for administrators alone.
TEST_F(MainWindowPages, ToolsOpensTheProfileEditorForEveryUserAndTheSettingsForAdministrators) {
  Open();
  EXPECT_TRUE(window_->Command("actOptions")->isVisible());
  CommandOpens<ProfileWindow>("actProfileManager");
  CommandOpens<SystemSettingsWindow>("actOptions");

  AddUser("tools.tech", {contract::TModuleCode::modHelpDesk});
  OpenWindow("tools.tech", kInitialPassword);
  RegisterDeskWindows(*desk_);
  EXPECT_FALSE(window_->Command("actOptions")->isVisible());
  CommandOpens<ProfileWindow>("actProfileManager");
}

// A user's window that puts him into a group updates the Groups page's count of members at once.
TEST_F(MainWindowPages, SavingAUsersGroupsUpdatesTheGroupsMemberCounts) {
  const std::string group = Sql("INSERT INTO qmGroups (GroupName) VALUES ('Night shift') RETURNING Id");
  AddUser("night.owl", {contract::TModuleCode::modHelpDesk});
  const std::string user = Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'night.owl'");
  Open();
  ListPage& groups = Visit(DeskhubPage::kGroups);
  const auto members = [&] {
    const ListTableModel& rows = groups.Grid().List().Model();
    const auto row = rows.Table().Locate("Id", data::Value(std::stoi(group)));
    return row ? rows.Value(static_cast<int>(*row), "CountUsers").AsInt32() : -1;
  };
  ASSERT_EQ(members(), 0);
  desk_->openers.Open("qmUsers", std::stoi(user));
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  window->Pages()->ShowPage(1);
  const QList<QListWidgetItem*> night =
      window->findChild<QListWidget*>("lstGroups")->findItems("Night shift", Qt::MatchExactly);
  ASSERT_EQ(night.size(), 1);
  night.front()->setCheckState(Qt::Checked);
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_EQ(members(), 1);
}

// Neither a toolbar nor the menu bar offers a pop-up menu: the one their window would give names
// no toolbar and only hides the window's commands.
TEST_F(MainWindowPages, RightClickingAToolbarOrTheMenuBarOpensNoMenu) {
  // Each menu that opens is noted and closed again once its own loop runs.
  class Menus : public QObject {
   public:
    QStringList opened;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr && event->type() == QEvent::Show) {
        opened << QString::number(menu->actions().size());
        QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
      }
      return false;
    }
  } menus;
  qApp->installEventFilter(&menus);
  Open();
  desk_->openers.Create("qmAppointments");
  QPointer<AppointmentWindow> appointment = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(appointment);
  for (QMainWindow* window : std::initializer_list<QMainWindow*>{window_.get(), appointment.data()}) {
    QList<QWidget*> bars;
    for (QToolBar* toolbar : window->findChildren<QToolBar*>()) bars << toolbar;
    ASSERT_FALSE(bars.isEmpty()) << window->objectName().toStdString();
    bars << window->menuBar();
    for (QWidget* bar : bars) {
      QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(bar, &click);
      QCoreApplication::sendPostedEvents();
    }
  }
  qApp->removeEventFilter(&menus);
  EXPECT_EQ(menus.opened, QStringList()) << "actions of the menus opened: " << menus.opened.join(", ").toStdString();
  ModalAnswers answers;
  answers.ThenAnswer(true);
  appointment->CancelAction()->trigger();
  FreeClosedWindows();
}

// Exit with a record window open, minimized: the window comes back and asks about its changes,
// naming itself, as its own close does; every window closes and the program's loop ends.
TEST_F(MainWindowPages, ExitClosesEveryWindowAndEndsTheProgram) {
  Open();
  desk_->openers.Create("qmAppointments");
  QPointer<AppointmentWindow> appointment = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(appointment);
  Type(appointment, "txtDescription", "Left open");
  appointment->showMinimized();
  bool shown_when_asked = false;
  QString asked;
  ModalAnswers answers;
  answers.Then([&](QWidget* question) {
    shown_when_asked = question->parentWidget() == appointment && !appointment->isMinimized();
    asked = question->findChild<QLabel*>("txtConfirm")->text();
    Click(question, "btnNo");
  });
  QTimer::singleShot(0, window_.get(), [this] { window_->Command("actClose")->trigger(); });
  QTimer bound;  // a program left running fails the test rather than hanging it
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QApplication::exit(1); });
  bound.start(30000);
  EXPECT_EQ(QApplication::exec(), 0);
  bound.stop();
  EXPECT_EQ(asked, "Save changes to \"Appointment Details\" before closing this window?");
  EXPECT_TRUE(shown_when_asked) << "the question stands over its window, no longer minimized";
  FreeClosedWindows();
  EXPECT_FALSE(appointment);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAppointments WHERE Description = 'Left open'"), "0");
}

// Cancel in the question about a window's changes calls the Exit off: that window and the program
// stay, the changes with them.
TEST_F(MainWindowPages, CancelInTheChangesQuestionCallsExitOff) {
  Open();
  desk_->openers.Create("qmAppointments");
  QPointer<AppointmentWindow> appointment = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(appointment);
  Type(appointment, "txtDescription", "Still typing");
  ModalAnswers answers;
  answers.Then([](QWidget* question) {
    auto* cancel = question->findChild<QAbstractButton*>("btnCancel");
    if (cancel == nullptr) {
      ADD_FAILURE() << "the question offers no Cancel";
      return Click(question, "btnNo");
    }
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  window_->Command("actClose")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  FreeClosedWindows();
  ASSERT_TRUE(appointment) << "the window stays";
  EXPECT_TRUE(appointment->isVisible());
  EXPECT_EQ(appointment->findChild<QLineEdit*>("txtDescription")->text(), "Still typing");
  EXPECT_TRUE(window_->isVisible()) << "and so does the program";
  answers.ThenAnswer(true);
  appointment->CancelAction()->trigger();
  FreeClosedWindows();
}

// An appointment over several days names its dates, on its first, middle and last day alike; one
// within a day shows its hours alone.
TEST_F(MainWindowPages, AnAppointmentOverSeveralDaysShowsItsDatesOnEachDay) {
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 10);
  const QDateTime start(first, QTime(20, 26));
  const QDateTime end(first.addDays(2), QTime(20, 26));
  const std::string id = Sql("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" +
                             Admin() + ", 'Conference', '" + start.toString(Qt::ISODate).toStdString() + "', '" +
                             end.toString(Qt::ISODate).toStdString() + "') RETURNING Id");
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  const QString period = QLocale().toString(start, MomentFormat()) + " - " + QLocale().toString(end, MomentFormat());
  for (int day = 0; day < 3; ++day) {
    calendar->SelectDate(first.addDays(day));
    const std::vector<DayAppointment>& shown = calendar->Day()->Appointments();
    ASSERT_EQ(shown.size(), 1u) << "day " << day;
    EXPECT_EQ(PeriodText(shown[0].span), period) << "day " << day;
  }
  EXPECT_EQ(PeriodText({start, start.addSecs(30 * 60)}), "20:26 - 20:56");
  Sql("DELETE FROM qmAppointments WHERE Id = " + id);
}

// A day whose midnight the zone's clock skips (Beirut goes from 23:59 to 01:00): an appointment
// stored in the skipped hour shows at its place, the day's others beside it, and opens at its time.
TEST_F(MainWindowPages, AnAppointmentInAnHourTheClockSkipsShowsInItsDayWithTheOthers) {
  const LocalZone beirut("Asia/Beirut");
  const QDate day(2026, 3, 29);
  AddAppointments({{"Night shift", day, "00:15", "01:30"},
                   {"Rack check", day, "02:30", "03:00"},
                   {"Stock take", day, "02:30", "04:00"}});
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  calendar->Month()->setCurrentPage(day.year(), day.month());
  calendar->SelectDate(day);
  DayView* shown = calendar->Day();
  ASSERT_EQ(shown->Day(), day);
  EXPECT_EQ(shown->Appointments().size(), 3u);
  EXPECT_EQ((std::pair{shown->Hours().first, shown->Hours().last}), (std::pair{0, 18})) << "from midnight";
  // The appointment drawn in the slot's left or right end (two side by side share the width).
  const auto at = [&](int hour, int minute, bool right = false) {
    const QRect slot = shown->SlotRect(WallClock(day, QTime(hour, minute)));
    const DayAppointment* found =
        shown->AppointmentAt(QPoint(right ? slot.right() - 10 : slot.left() + 10, slot.center().y()));
    return found != nullptr ? found->text : QString();
  };
  EXPECT_EQ(at(0, 30), "Night shift");
  EXPECT_EQ(at(1, 0, true), "Night shift");
  EXPECT_EQ(at(1, 30), "") << "after it ends";
  EXPECT_EQ(at(2, 30), "Rack check");
  EXPECT_EQ(at(2, 30, true), "Stock take");
  EXPECT_EQ(at(3, 30, true), "Stock take");
  for (const DayAppointment& appointment : shown->Appointments()) {
    if (appointment.text == "Night shift") {
      EXPECT_EQ(PeriodText(appointment.span), "00:15 - 01:30");
    }
  }

  QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->SlotRect(WallClock(day, QTime(0, 30))).center());
  QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->StartEditor()->Value(), WallClock(day, QTime(0, 15)));
  EXPECT_TRUE(opened->StartEditor()->text().endsWith(" 00:15")) << opened->StartEditor()->text().toStdString();
  EXPECT_FALSE(opened->HasChanges());
  delete opened.data();
}

// The night Paris's clock goes from 02:00 to 03:00: a new appointment the program makes for a slot
// of the skipped hour (a double click, the page's New), or ending in it, starts and ends where the
// clock is at those instants, past the change, as its boxes show and Save stores. So does one taking
// now's time of day on a day the clock skips whole (Apia went from 29 to 31 December 2011).
TEST_F(MainWindowPages, ANewAppointmentTheProgramMakesInAnHourTheClockSkipsIsPastTheChange) {
  std::optional<LocalZone> zone(std::in_place, "Europe/Paris");
  const QDate day(2027, 3, 28);
  AddAppointments({{"Night upgrade", day, "01:00", "01:30"}});
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  calendar->Month()->setCurrentPage(day.year(), day.month());
  calendar->SelectDate(day);
  DayView* shown = calendar->Day();
  ASSERT_EQ(shown->Hours().first, 1) << "the night shows";
  const struct {
    const char* name;
    QTime slot;
    bool double_click;  // else selected, then New
    QTime start, end;
  } cases[] = {
      {"Slot at two", QTime(2, 0), true, QTime(3, 0), QTime(3, 30)},
      {"New at half past two", QTime(2, 30), false, QTime(3, 30), QTime(4, 0)},
      {"Slot ending at two", QTime(1, 30), true, QTime(1, 30), QTime(3, 0)},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    const QDateTime slot = WallClock(day, one.slot);
    if (one.double_click) {
      QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->SlotRect(slot).center());
    } else {
      shown->SelectSlot(slot);
      window_->findChild<QAction*>("miNew")->trigger();
    }
    QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
    ASSERT_TRUE(opened);
    for (const auto& [box, at] :
         {std::pair{opened->StartEditor(), one.start}, std::pair{opened->EndEditor(), one.end}}) {
      EXPECT_EQ(box->Value().toString(Qt::ISODate).toStdString(),
                WallClock(day, at).toString(Qt::ISODate).toStdString());
      EXPECT_EQ(box->text().toStdString(), QLocale().toString(WallClock(day, at), MomentFormat()).toStdString());
    }
    Type(opened, "txtDescription", one.name);
    ModalAnswers answers;
    answers.ThenOk();
    opened->SaveAndCloseAction()->trigger();
    FreeClosedWindows();
    EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
    EXPECT_FALSE(opened) << "saved and closed";
    EXPECT_EQ(Sql("SELECT to_char(StartDate, 'YYYY-MM-DD HH24:MI') || ' ' || to_char(EndDate, 'YYYY-MM-DD HH24:MI') "
                  "FROM qmAppointments WHERE Description = '" +
                  std::string(one.name) + "'"),
              WallClock(day, one.start).toString("yyyy-MM-dd HH:mm").toStdString() + " " +
                  WallClock(day, one.end).toString("yyyy-MM-dd HH:mm").toStdString());
    delete opened.data();
  }

  zone.emplace("Pacific/Apia");
  const QDate skipped(2011, 12, 30);
  calendar->Month()->setCurrentPage(skipped.year(), skipped.month());
  calendar->SelectDate(skipped);
  shown->SelectSlot(std::nullopt);
  window_->Command("actNewAppointment")->trigger();
  QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  const QDateTime start = opened->StartEditor()->Value();
  EXPECT_EQ(start.date().toString(Qt::ISODate).toStdString(), "2011-12-31") << "now's time of day, a day later";
  EXPECT_FALSE(SkippedByTheClock(start));
  EXPECT_EQ(opened->EndEditor()->Value().toString(Qt::ISODate).toStdString(),
            start.addSecs(30 * 60).toString(Qt::ISODate).toStdString());
  delete opened.data();
}

TEST(DayHours, FitTheDaysAppointments) {
  const QDate day(2031, 5, 6);
  const auto at = [&](int hour, int minute, int days = 0) { return WallClock(day.addDays(days), QTime(hour, minute)); };
  const struct {
    const char* name;
    std::vector<TimeSpan> appointments;
    int first, last;
  } cases[] = {
      {"none", {}, 9, 18},
      {"an early start", {{at(7, 15), at(8, 0)}}, 7, 18},
      {"a late start", {{at(20, 0), at(20, 30)}}, 9, 20},
      {"a late end", {{at(17, 0), at(19, 30)}}, 9, 19},
      {"an end on the hour needs no slot of that hour", {{at(17, 0), at(19, 0)}}, 9, 18},
      {"an end on a later day", {{at(22, 0), at(1, 0, 1)}}, 9, 23},
      {"another day's appointment", {{at(6, 0, -1), at(7, 0, -1)}}, 9, 18},
  };
  for (const auto& one : cases) {
    const DayHours hours = FitDayHours(day, one.appointments, DayView::kSlotMinutes);
    EXPECT_EQ(hours.first, one.first) << one.name;
    EXPECT_EQ(hours.last, one.last) << one.name;
  }
}

TEST_F(MainWindowPages, TheCalendarShowsTheMonthsAppointmentsAndMakesOneFromASlot) {
  const QDate today = QDate::currentDate();
  const QDate other = today.day() < 15 ? today.addDays(5) : today.addDays(-5);
  AddAppointments({{"Early call", today, "07:15", "08:00"},
                   {"Evening backup", today, "20:00", "20:30"},
                   {"Supplier visit", other, "10:00", "11:00"}});
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->Month()->dateTextFormat(today).fontWeight(), QFont::Bold);
  EXPECT_EQ(calendar->Month()->dateTextFormat(other).fontWeight(), QFont::Bold);
  DayView* day = calendar->Day();
  EXPECT_EQ(day->Day(), today);
  ASSERT_EQ(day->Appointments().size(), 2u);
  EXPECT_EQ(day->Hours().first, 7);
  EXPECT_EQ(day->Hours().last, 20);

  // Another day of the month: drawn from the loaded list, no server call.
  {
    LoadCounter loads(desk_->lists.List("refAppointments"));
    calendar->SelectDate(other);
    EXPECT_EQ(loads.Count(), 0);
  }
  ASSERT_EQ(day->Appointments().size(), 1u);
  EXPECT_EQ(day->Appointments()[0].text, "Supplier visit");
  EXPECT_EQ((std::pair{day->Hours().first, day->Hours().last}), (std::pair{9, 18}));
  EXPECT_TRUE(calendar->DayReport().contains("Supplier visit"));
  EXPECT_FALSE(calendar->DayReport().contains("Early call")) << "the printout holds the chosen day only";

  // A double click on the 14:00 slot opens a new appointment for its half hour.
  const QDateTime slot = WallClock(other, QTime(14, 0));
  QTest::mouseDClick(day, Qt::LeftButton, {}, day->SlotRect(slot).center());
  QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->StartEditor()->Value(), slot);
  EXPECT_TRUE(opened->StartEditor()->text().endsWith(" 14:00")) << "the day view's 24-hour clock";
  EXPECT_EQ(opened->EndEditor()->Value(), slot.addSecs(30 * 60));
  Type(opened, "txtDescription", "Budget review");
  opened->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_EQ(Sql("SELECT to_char(StartDate, 'HH24:MI') || '-' || to_char(EndDate, 'HH24:MI') FROM qmAppointments "
                "WHERE Description = 'Budget review'"),
            "14:00-14:30");

  // The page's New is for the selected slot.
  day->SelectSlot(WallClock(other, QTime(16, 0)));
  window_->findChild<QAction*>("miNew")->trigger();
  opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->StartEditor()->Value(), WallClock(other, QTime(16, 0)));
  EXPECT_EQ(opened->EndEditor()->Value(), WallClock(other, QTime(16, 30)));
  Type(opened, "txtDescription", "Licence audit");
  opened->SaveAndCloseAction()->trigger();
  FreeClosedWindows();

  // Delete of the selected slot's appointment.
  calendar->Refresh();
  ASSERT_EQ(day->Appointments().size(), 3u) << "the saved appointments show";
  day->SelectSlot(WallClock(other, QTime(10, 30)));
  ModalAnswers answers;
  answers.ThenAnswer(true);
  calendar->Command("actDeleteAppointments")->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the selected appointment?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAppointments WHERE IsArchived = 0 AND Description = 'Supplier visit'"), "0");
  EXPECT_EQ(day->Appointments().size(), 2u);
}

// After an appointment is saved from the page, the month arrows and a grey day of the next month
// move the page to the month asked for, its appointments loaded and its day chosen.
TEST_F(MainWindowPages, TheMonthArrowsAndTheNextMonthsDaysMoveThePage) {
  const QDate today = QDate::currentDate();
  const QDate next = today.addMonths(1);
  const QDate next_first(next.year(), next.month(), 1);
  AddAppointments({{"Stock take", today, "09:00", "10:00"},
                   {"Month start review", next_first, "10:00", "11:00"},
                   {"Quarter plan", next, "09:00", "09:30"}});
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  QCalendarWidget* month = calendar->Month();
  DayView* day = calendar->Day();
  QTest::mouseDClick(day, Qt::LeftButton, {}, day->SlotRect(WallClock(today, QTime(15, 0))).center());
  QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  Type(opened, "txtDescription", "Late call");
  opened->SaveAndCloseAction()->trigger();
  FreeClosedWindows();

  ModalAnswers errors;
  errors.ThenOk();
  const auto shown = [&] { return std::pair{month->yearShown(), month->monthShown()}; };
  const auto texts = [&] {
    QStringList listed;
    for (const DayAppointment& appointment : day->Appointments()) listed << appointment.text;
    return listed;
  };
  ASSERT_TRUE(texts().contains("Late call")) << texts().join(", ").toStdString();
  month->findChild<QToolButton*>("qt_calendar_nextmonth")->click();
  EXPECT_EQ(shown(), (std::pair{next.year(), next.month()}));
  EXPECT_EQ(day->Day(), next) << "the same day of the next month";
  EXPECT_TRUE(texts().contains("Quarter plan")) << texts().join(", ").toStdString();
  EXPECT_EQ(month->dateTextFormat(next_first).fontWeight(), QFont::Bold);

  month->findChild<QToolButton*>("qt_calendar_prevmonth")->click();
  EXPECT_EQ(shown(), (std::pair{today.year(), today.month()}));
  EXPECT_EQ(day->Day(), today);
  EXPECT_TRUE(texts().contains("Late call")) << texts().join(", ").toStdString();

  // The 1st of the next month, grey in the last rows of this month's page.
  auto* days = month->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(days, nullptr);
  QModelIndex first_shown;
  for (int row = days->model()->rowCount() - 1; row > 3 && !first_shown.isValid(); --row)
    for (int column = 0; column < days->model()->columnCount() && !first_shown.isValid(); ++column)
      if (days->model()->index(row, column).data().toString() == "1") first_shown = days->model()->index(row, column);
  ASSERT_TRUE(first_shown.isValid());
  QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(first_shown).center());
  EXPECT_EQ(shown(), (std::pair{next.year(), next.month()}));
  EXPECT_EQ(month->selectedDate(), next_first);
  EXPECT_EQ(day->Day(), next_first);
  EXPECT_TRUE(texts().contains("Month start review")) << texts().join(", ").toStdString();
  EXPECT_TRUE(errors.Said().isEmpty()) << errors.Said().join(" / ").toStdString();
}

TEST_F(MainWindowPages, TheMonthsKeysChooseTheDayAndNewAppointmentStartsOnTheChosenDayAndSlot) {
  CalendarPage* calendar = OpenAppointments();
  ASSERT_NE(calendar, nullptr);
  auto* days = calendar->Month()->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  const QDate week_on = calendar->Month()->selectedDate().addDays(7);
  QTest::keyClick(days, Qt::Key_Down);
  ASSERT_EQ(calendar->Month()->selectedDate(), week_on);
  DayView* day = calendar->Day();
  EXPECT_EQ(day->Day(), week_on) << "the day view follows the keys";

  // File > New > New Appointment, asked from another page, takes the chosen slot.
  const QDateTime slot = WallClock(week_on, QTime(15, 0));
  QTest::mouseClick(day, Qt::LeftButton, {}, day->SlotRect(slot).center());
  window_->GoTo(DeskhubPage::kContacts);
  window_->Command("actNewAppointment")->trigger();
  QPointer<AppointmentWindow> opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->StartEditor()->Value(), slot);
  EXPECT_EQ(opened->EndEditor()->Value(), slot.addSecs(30 * 60));
  delete opened.data();

  // Without a slot: the chosen day at the time of day it is now.
  day->SelectSlot(std::nullopt);
  window_->Command("actNewAppointment")->trigger();
  opened = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->StartEditor()->Value().date(), week_on);
  delete opened.data();
}

// Administrator A leaves pages, a private folder and task, his day's appointment, a contact search,
// the count of new mail and windows open (a user on his Rights, a help call with a change not
// saved); his session ends elsewhere, and technician B (Calendar and Inventory) logs on in the
// window the next call brings. B finds nothing of A's: A's windows closed without a save, which is
// told once; no list holds a row, no filter, header, count or status text of A's stays; the
// navigation and the home page are B's, and B's own pages list his rows alone.
TEST_F(MainWindowPages, AnotherUserLoggingOnFindsNothingOfThePreviousUsersWork) {
  const std::string admin = Admin();
  const std::string call =
      Sql("INSERT INTO qmHelpcalls (Subject, Status, Priority) VALUES ('Printer on fire', 0, 3) RETURNING Id");
  const std::string task = Sql("INSERT INTO qmTasks (OwnerId, Description, IsPublic, Priority) VALUES (" + admin +
                               ", 'Private budget review', 0, 1) RETURNING Id");
  Sql("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" + admin +
      ", 'Private dentist', date_trunc('hour', LOCALTIMESTAMP), date_trunc('hour', LOCALTIMESTAMP) + interval '30 "
      "minutes')");
  const std::string folder =
      Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + admin + ", 'Personal') RETURNING Id");
  Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Subject, Status) VALUES (" + admin + ", " + folder +
      ", LOCALTIMESTAMP, 'Private note', 1)");
  AddUser("calendar.tech", {contract::TModuleCode::modCalendar, contract::TModuleCode::modInventory});
  const std::string tech = Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'calendar.tech'");
  Open();
  for (DeskhubPage page : {DeskhubPage::kUsers, DeskhubPage::kGroups, DeskhubPage::kHelpcalls, DeskhubPage::kTasks})
    ASSERT_GT(Visit(page).Grid().List().Model().rowCount(), 0) << PageOf(page).name;
  ASSERT_TRUE(Lists(Page(DeskhubPage::kTasks).Grid(), task));
  window_->GoTo(DeskhubPage::kAppointments);
  window_->findChild<HomePage*>()->SearchContacts("Fox");
  // Mail came in since the home page counted it; the check, against a server without a mailbox,
  // has nothing to fetch and tells the inbox's new mail.
  Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Subject, Status) SELECT " + admin +
      ", -1, LOCALTIMESTAMP, 'Unread ' || n, 0 FROM generate_series(1, 4) n");
  auto* mail = window_->findChild<MailCheck*>();
  window_->Command("actCheckMail")->trigger();
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       mail->Running() && std::chrono::steady_clock::now() < end;)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  auto* mail_status = window_->findChild<QLabel*>("statMail");
  ASSERT_EQ(mail_status->text().toStdString(), "4 new messages");
  Visit(DeskhubPage::kMessages);
  window_->findChild<FolderTree*>("treeFolders")->SelectFolder(std::stoi(folder));
  ASSERT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Personal");
  desk_->openers.Open("qmUsers", std::stoi(tech));
  QPointer<UserWindow> user = ShownWindow<UserWindow>();
  ASSERT_TRUE(user);
  user->Pages()->ShowPage(1);
  QPointer<HelpcallWindow> edited = EditedCall(call);
  ASSERT_TRUE(edited);
  const QString edited_title = edited->windowTitle();

  ModalAnswers answers;
  answers.ThenOk().Then(LogonAs("calendar.tech", kInitialPassword)).ThenOk();
  SessionEndsThenRefresh();
  const QString name = QString::fromStdString(Sql("SELECT UserName FROM qmUserConfigs WHERE ProfileId = " + admin));
  EXPECT_EQ(answers.Said(), (QStringList{"Authentication Failure - please login.",
                                         QString("The windows of %1 were closed: another user has logged on. The "
                                                 "changes not saved in them can no longer be saved as %1 and were "
                                                 "dropped:\n\n%2")
                                             .arg(name, edited_title)}));
  EXPECT_EQ(client_->access.CurrentUser().UserName, "calendar.tech");
  FreeClosedWindows();
  EXPECT_FALSE(user);
  EXPECT_FALSE(edited);
  EXPECT_EQ(OtherWindows(), QStringList());
  EXPECT_EQ(Sql("SELECT Subject FROM qmHelpcalls WHERE Id = " + call), "Printer on fire");

  for (const std::unique_ptr<ServerList>& list : desk_->lists.Lists())
    EXPECT_EQ(list->Model().rowCount(), 0) << list->Definition().subscriber;
  QStringList groups;
  auto* navigation = window_->findChild<QTreeWidget*>("navBar");
  for (int i = 0; i < navigation->topLevelItemCount(); ++i)
    if (!navigation->topLevelItem(i)->isHidden()) groups << navigation->topLevelItem(i)->text(0);
  EXPECT_EQ(groups, (QStringList{"Calendar", "Inventory"}));
  EXPECT_EQ(window_->CurrentPage(), DeskhubPage::kWelcome);
  EXPECT_EQ(window_->statusBar()->currentMessage(), "");
  EXPECT_EQ(mail_status->text(), "");
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Messages");
  EXPECT_EQ(window_->findChild<FolderTree*>("treeFolders")->NodeOf(std::stoi(folder)), nullptr);
  EXPECT_TRUE(Page(DeskhubPage::kContacts).Grid().BuiltFilter().items.empty());
  EXPECT_EQ(window_->findChild<HomePage*>()->Counter("Today's Appointments")->text(), "0");

  // B's own pages: his rows alone.
  EXPECT_FALSE(Lists(Visit(DeskhubPage::kTasks).Grid(), task));
  window_->GoTo(DeskhubPage::kAppointments);
  EXPECT_TRUE(window_->findChild<CalendarPage*>()->Day()->Appointments().empty());
}

// The same user logging on again in that window goes on as he was: his window with its change not
// saved, and his rows.
TEST_F(MainWindowPages, TheSameUserLoggingOnAgainKeepsHisWindowsAndChanges) {
  const std::string call =
      Sql("INSERT INTO qmHelpcalls (Subject, Status, Priority) VALUES ('Printer on fire', 0, 3) RETURNING Id");
  Open();
  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  QPointer<HelpcallWindow> edited = EditedCall(call);
  ASSERT_TRUE(edited);
  ModalAnswers answers;
  answers.ThenOk().Then(LogonAs(kAdmin, kAdminPassword));
  SessionEndsThenRefresh();
  EXPECT_EQ(answers.Said(), QStringList{"Authentication Failure - please login."});
  FreeClosedWindows();
  ASSERT_TRUE(edited);
  EXPECT_TRUE(edited->isVisible());
  EXPECT_TRUE(edited->HasChanges());
  EXPECT_EQ(edited->findChild<QLineEdit*>("txtSubject")->text(), "Printer on fire, smoke everywhere");
  EXPECT_EQ(window_->CurrentPage(), DeskhubPage::kHelpcalls);
  EXPECT_TRUE(Lists(calls.Grid(), call));
  answers.ThenAnswer(false);
  edited->close();
  FreeClosedWindows();
}

}  // namespace
}  // namespace vex::client::testing
