// The home page against vexserverd: the day's counters as the server counts them, the sections
// the user's rights show, the printed summary, the counter links with their filters and the
// quick contact search through the server's filter.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QTextBrowser>

#include "client/shell/pages/home_page.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client::testing {
namespace {

using contract::TModuleCode;

// Home-page tests against the server's sample data; each test opens a window, then reads the
// page's counters, sections, printout, links and help.
class HomePageTest : public PageTest {
 protected:
  // Takes the first HomePage under the window and dereferences it unchecked, so the window must
  // already have built the page.
  HomePage& Home() const { return *window_->findChild<HomePage*>(); }
  // Looks the group box up by its object name; isVisible is true only when the box and every
  // parent are shown, so the window must be on the welcome page.
  bool Shown(const char* section) const { return window_->findChild<QGroupBox*>(section)->isVisible(); }

  QString Printed() const {
    vex::testing::TempFolder folder;
    // The file name is appended with no separator, so the folder's path must end in one.
    const QString file = QString::fromStdString(folder.Path()) + "today.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    Home().PrintTo(printer);
    QProcess text;
    // With "-", pdftotext writes the text to standard output. If it does not finish within ten
    // seconds or is missing, the output read is empty and the callers' contains checks fail.
    text.start("pdftotext", {file, "-"});
    text.waitForFinished(10000);
    return QString::fromUtf8(text.readAllStandardOutput());
  }
};

TEST_F(HomePageTest, TheCountersAreTheServersAndTheSummaryPrintsThem) {
  OpenWindow();
  ASSERT_EQ(window_->CurrentPage(), DeskhubPage::kWelcome);
  // The Machines counter is checked against the database's own count of non-archived machines
  // rather than a fixed number.
  EXPECT_EQ(Home().Counter("Machines")->text(), QString::fromStdString(Sql("SELECT count(*) FROM qmMachines WHERE IsArchived = 0")));
  // These three counts are fixed values the test expects of the sample data.
  EXPECT_EQ(Home().Counter("Alerts")->text(), "18");
  EXPECT_EQ(Home().Counter("Open Helpcalls")->text(), "24");
  EXPECT_EQ(Home().Counter("New Messages")->text(), "2");
  for (const char* section : {"grpQuickSearch", "grpCalendar", "grpHelpDesk", "grpInventory", "grpHelp"})
    EXPECT_TRUE(Shown(section)) << section;
  // The administrator's hint shows only to a user whose rights give no other section.
  EXPECT_FALSE(Shown("grpAdminHint"));
  const QString printed = Printed();
  for (const char* text : {"VEX Today", "Calendar", "Helpdesk", "Inventory", "Open Helpcalls", "24", "Machines"})
    EXPECT_TRUE(printed.contains(text)) << text;

  Sql("INSERT INTO qmMachines (MachineName, AlertStatus) VALUES ('NEW-PC', 0)");
  window_->Command("actGoWelcome")->trigger();
  // actGoWelcome while the page already shows must ask the server again. The expected value is
  // recounted after the insert.
  EXPECT_EQ(Home().Counter("Machines")->text(), QString::fromStdString(Sql("SELECT count(*) FROM qmMachines WHERE IsArchived = 0")))
      << "every visit asks again";
  // Removes the added machine so later tests see the sample's count.
  Sql("DELETE FROM qmMachines WHERE MachineName = 'NEW-PC'");
}

TEST_F(HomePageTest, RightsChooseTheSections) {
  // Keeper has only the admin module and Desk only the help desk. Each logon shows only the
  // sections its rights allow, and the printout leaves out the others.
  AddUser("Keeper", {TModuleCode::modAdmin});
  AddUser("Desk", {TModuleCode::modHelpDesk});
  OpenWindow("Keeper", kInitialPassword);
  EXPECT_TRUE(Shown("grpHelp"));
  EXPECT_TRUE(Shown("grpAdminHint")) << "he only administers";
  for (const char* section : {"grpQuickSearch", "grpCalendar", "grpHelpDesk", "grpInventory"}) EXPECT_FALSE(Shown(section)) << section;

  OpenWindow("Desk", kInitialPassword);
  EXPECT_TRUE(Shown("grpHelpDesk"));
  for (const char* section : {"grpQuickSearch", "grpCalendar", "grpInventory", "grpAdminHint"}) EXPECT_FALSE(Shown(section)) << section;
  const QString printed = Printed();
  EXPECT_TRUE(printed.contains("Helpdesk"));
  EXPECT_FALSE(printed.contains("Inventory"));
  EXPECT_FALSE(printed.contains("Overdue Tasks"));
}

TEST_F(HomePageTest, CounterLinksSetTheirFiltersOnceAndTheSearchFiltersOnTheServer) {
  OpenWindow();
  // Setting Personal and All first means the tasks link must change both filters. Changing both
  // together gives exactly one load; the second follow finds Active and All already set and loads
  // nothing.
  desk_->lists.SetTaskFilters(contract::TOwnerFilter::oftPersonal, contract::TActivityFilter::aftAll);
  ListPage& tasks = Page(DeskhubPage::kTasks);
  {
    // The counter lives in the block, so the contacts part below counts its loads with a fresh
    // one.
    LoadCounter loads(tasks.Grid().List());
    Home().FollowLink("tasks");
    EXPECT_EQ(window_->CurrentPage(), DeskhubPage::kTasks);
    EXPECT_EQ(loads.Count(), 1) << "the filters changed: one load";
    EXPECT_EQ(desk_->lists.selections.task_activity, contract::TActivityFilter::aftActive);
    EXPECT_EQ(desk_->lists.selections.task_owner, contract::TOwnerFilter::oftAll);
    EXPECT_EQ(tasks.ActivityBox()->currentText(), "Active");
    window_->GoTo(DeskhubPage::kWelcome);
    Home().FollowLink("tasks");
    EXPECT_EQ(loads.Count(), 1) << "already Active and All: no new request";
  }

  window_->GoTo(DeskhubPage::kWelcome);
  ListGrid& contacts = Page(DeskhubPage::kContacts).Grid();
  LoadCounter loads(contacts.List());
  Home().ContactSearch()->setText("smi");
  // Setting the text alone does not search; SearchContacts is called with it. "smi" matches both
  // Smith and Smithers.
  Home().SearchContacts(Home().ContactSearch()->text());
  EXPECT_EQ(window_->CurrentPage(), DeskhubPage::kContacts);
  EXPECT_EQ(loads.Count(), 1);
  EXPECT_EQ(ColumnTexts(contacts, "FileAs"), (QStringList{"Smith, John", "Smithers, Wayne"}));
  // No row's name contains a percent sign, so the list must come back empty; a wildcard would have
  // matched every row.
  Home().SearchContacts("%");
  EXPECT_EQ(contacts.List().Model().rowCount(), 0) << "a typed % is a sign to find, not a wildcard";
}

// Active Tasks counts the very rows its link lists: a task without a priority, and one that starts
// later on the user's day (a start date shows as a day), among them.
TEST_F(HomePageTest, ActiveTasksCountsTheRowsItsLinkLists) {
  OpenWindow();
  // Shared WHERE fragment choosing the administrator's profile, used by both inserted rows.
  const std::string admin = "FROM qmUserConfigs WHERE UserName = '" + std::string(kAdmin) + "'";
  // The CTE inserts two tasks and returns their ids joined as "a,b" for the DELETE at the end. The
  // second starts at 23:59:59 of the user's current date: UTC now minus TimeZoneOffset minutes,
  // cast to a date. For example, 00:30 UTC with an offset of 60 gives 23:30 of the day before, so
  // the task starts that day at 23:59:59.
  const std::string tasks =
      Sql("WITH t AS (INSERT INTO qmTasks (OwnerId, Description, StartDate, Priority) SELECT ProfileId, "
          "'No priority set', LOCALTIMESTAMP - interval '1 day', NULL " +
          admin +
          " UNION ALL SELECT ProfileId, "
          "'Starts tonight', CAST((now() AT TIME ZONE 'UTC') - make_interval(mins => TimeZoneOffset) AS date) + "
          "time '23:59:59', 3 " +
          admin + " RETURNING Id) SELECT string_agg(Id::text, ',') FROM t");
  // Visiting again makes the counters count the two new tasks.
  window_->Command("actGoWelcome")->trigger();
  const QString counted = Home().Counter("Active Tasks")->text();
  Home().FollowLink("tasks");
  ListGrid& listed = Page(DeskhubPage::kTasks).Grid();
  const QStringList described = ColumnTexts(listed, "Description");
  EXPECT_TRUE(described.contains("No priority set") && described.contains("Starts tonight"))
      << described.join(", ").toStdString();
  EXPECT_EQ(QString::number(listed.List().Model().rowCount()), counted);
  Sql("DELETE FROM qmTasks WHERE Id IN (" + tasks + ")");
}

// Help Topics (F1) and the home page's help links show the pages built into the client, in the
// client's language; a topic no page covers says so.
TEST_F(HomePageTest, HelpShowsThePagesOfTheClientsLanguage) {
  OpenWindow();
  // Finds the visible top-level widget named "help" anew at each use. It returns null when none
  // shows or when that widget is not a QTextBrowser.
  const auto help = [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "help" && widget->isVisible()) return qobject_cast<QTextBrowser*>(widget);
    return static_cast<QTextBrowser*>(nullptr);
  };
  window_->Command("actHelp")->trigger();
  ASSERT_NE(help(), nullptr);
  EXPECT_TRUE(help()->toPlainText().contains("The navigation bar on the left")) << help()->toPlainText().left(200).toStdString();
  EXPECT_TRUE(help()->windowTitle().endsWith("The main window"));
  // A relative source resolves against the page shown, as links between the help pages do.
  help()->setSource(QUrl("inventory.html"));
  EXPECT_TRUE(help()->toPlainText().contains("Spare parts")) << "the pages link to each other";

  SetLanguage(desk_->access.Settings(), kFrench);
  Home().FollowLink("quickstart");
  EXPECT_TRUE(help()->toPlainText().contains("La barre de navigation"));
  // Back to English so the later steps and tests read English texts.
  SetLanguage(desk_->access.Settings(), kEnglish);

  ModalAnswers answers;
  answers.ThenOk();
  // An unknown topic shows a message box instead of the browser; the queued OK answers it.
  ShowHelpTopic(desk_->access, "NoSuchTopic");
  EXPECT_EQ(answers.Said(), QStringList{"There is no help page for \"NoSuchTopic\"."});
  help()->close();
}

// Offscreen no web browser starts: each page that needs one says so, with its address to copy.
TEST_F(HomePageTest, LinksThatNeedABrowserSayWhenNoneOpens) {
  OpenWindow();
  QStringList said;
  bool selectable = true;
  // Answers each message box by recording its text. selectable stays true only if every box lets
  // its text be selected with the mouse.
  const auto told = [&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    said << box->text();
    selectable = selectable && (box->textInteractionFlags() & Qt::TextSelectableByMouse);
    box->button(QMessageBox::Ok)->click();
  };
  {
    ModalAnswers answers;
    // One answer for each link; leaving the block ends this set of answers before the articles
    // page is visited.
    answers.Then(told).Then(told);
    Home().FollowLink("tutorials");
    Home().FollowLink("support");
  }
  ListPage& articles = Visit(DeskhubPage::kArticles);
  ASSERT_GT(articles.Grid().List().Model().rowCount(), 0);
  ClickRow(articles.Grid(), 0);
  // The clicked article's id, which the address must end with.
  const std::string article = std::to_string(articles.Grid().List().Model().Value(0, "Id").AsInt32());
  {
    ModalAnswers answers;
    answers.Then(told);
    window_->Command("actViewInBrowser")->trigger();
  }
  const QString sentence = "No web browser could be started to open this page. Copy its address into a browser:\n\n";
  ASSERT_EQ(said.size(), 3);
  EXPECT_EQ(said[0], sentence + "https://www.example.org/vex/tutorials");
  EXPECT_EQ(said[1], sentence + "https://www.example.org/vex/support");
  // The local server's port is not fixed, so only the start and the end of the address are
  // checked.
  EXPECT_TRUE(said[2].startsWith(sentence + "http://127.0.0.1:")) << said[2].toStdString();
  EXPECT_TRUE(said[2].endsWith(QString::fromStdString("/VexISAPI.dll/wpFAQArticle?Id=" + article))) << said[2].toStdString();
  EXPECT_TRUE(selectable) << "the address can be copied";
}

}  // namespace
}  // namespace vex::client::testing
