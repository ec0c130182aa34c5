/*
 * Adds message folders, article categories and appointments to a sample office already on the
 * session's catalog, then walks one main window through the Messages, Articles and Appointments
 * pages and saves a picture of each state. AddSamples writes straight to the catalog with SQL and
 * passes the ids it gets back (the administrator's profile, the new folder and category ids) into
 * the later statements. TreeCalendarScreenshots then refreshes the folder and category lists
 * before it builds the window. The appointment days are offsets from the same date that later
 * picks the calendar's days, so the pictures show the same spread of appointments whatever day
 * they are taken.
 */
#include "client/shell/pages/tests/tree_calendar_screenshots.h"

#include <QCoreApplication>
#include <QDate>

#include "client/shell/pages/calendar_page.h"
#include "client/shell/pages/category_tree.h"
#include "client/shell/pages/deskhub_window.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/windows/language.h"

namespace vex::client::testing {
namespace {

// Folders with unread messages, categories holding the articles, and a week of appointments.
void AddSamples(ScreenshotSession& session, const QDate& today) {
  // The lowest profile id owns every row added below; each later statement splices this text in as
  // a number.
  const std::string admin = session.Sql("SELECT min(ProfileId) FROM qmUserConfigs");
  // RETURNING hands back the new folder's id, and the messages below are filed under it.
  const std::string escalated =
      session.Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + admin + ", 'Escalated') RETURNING Id");
  session.Sql("INSERT INTO qmFolders (OwnerId, Description) VALUES (" + admin + ", 'Suppliers'), (" + admin +
              ", 'Newsletters')");
  // generate_series gives n = 1, 2, 3. Each n picks its subject from the array (PostgreSQL arrays
  // count from 1) and dates the message n times three hours back. Status is 0 for n = 1 and 2 and
  // 1 for n = 3, so two of the three messages differ from the third.
  session.Sql(
      "INSERT INTO qmMessages (OwnerId, FolderId, DateSent, DateReceived, Sender, Recipients, Subject, Status, "
      "Priority) "
      "SELECT " +
      admin + ", " + escalated +
      ", now() - n * interval '3 hours', now() - n * interval '3 hours', "
      "'manager@example.org', 'helpdesk@example.org', (ARRAY['Server room too warm', 'Payroll system down', "
      "'Board meeting projector'])[n], CASE WHEN n < 3 THEN 0 ELSE 1 END, 1 FROM generate_series(1, 3) n");
  const std::string printing =
      session.Sql("INSERT INTO qmCategories (Category, DisplayOrder) VALUES ('Printing', 1) RETURNING Id");
  const std::string network =
      session.Sql("INSERT INTO qmCategories (Category, DisplayOrder) VALUES ('Network', 2) RETURNING Id");
  // Remote access is a child of Network, which makes the category tree two levels deep.
  const std::string vpn = session.Sql("INSERT INTO qmCategories (ParentId, Category, DisplayOrder) VALUES (" + network +
                                      ", 'Remote access', 1) RETURNING Id");
  session.Sql("INSERT INTO qmCategories (Category, DisplayOrder) VALUES ('Accounts and passwords', 3)");
  // These updates move articles already on the catalog whose subjects match into the new
  // categories; a pattern that matches nothing updates no row and raises no error.
  session.Sql("UPDATE qmArticles SET CategoryId = " + printing + " WHERE Subject LIKE '%paper jam%'");
  session.Sql("UPDATE qmArticles SET CategoryId = " + vpn + " WHERE Subject LIKE '%VPN%'");
  session.Sql("INSERT INTO qmArticles (OwnerId, CategoryId, DatePosted, Subject, Question, Article) VALUES (" + admin +
              ", " + vpn +
              ", now() - interval '1 day', 'Two-factor codes for remote access', 'Where do I get a code?', 'From the "
              "app.'), (" +
              admin + ", " + vpn +
              ", now() - interval '4 days', 'Remote desktop to your office PC', 'Can I reach my PC?', "
              "'Yes, through the gateway.')");
  // Builds a quoted SQL literal of the ISO day, a blank and the time, such as the day's form
  // followed by " 08:30" for the stand-up.
  const auto at = [](const QDate& day, const char* time) {
    return "'" + day.toString(Qt::ISODate).toStdString() + " " + time + "'";
  };
  std::string rows;
  // The day is an offset from today: 0 is today, -2 two days before, 8 eight days on. Two of
  // today's appointments overlap (10:00 to 11:30 and 10:30 to 11:00), so the day view has to draw
  // them side by side.
  const struct {
    int day;
    const char *start, *end, *text;
  } appointments[] = {
      {0, "08:30", "09:00", "Team stand-up"},          {0, "10:00", "11:30", "Supplier visit: Acme Supplies"},
      {0, "10:30", "11:00", "Call with Northwind"},    {0, "14:00", "15:00", "Backup restore test"},
      {0, "19:00", "19:45", "Server patching window"}, {1, "09:00", "10:00", "New starter induction"},
      {3, "13:00", "16:00", "Office move planning"},   {-2, "11:00", "12:00", "Printer refresh review"},
      {8, "09:30", "10:00", "Licence renewal call"}};
  for (const auto& one : appointments) {
    const QDate day = today.addDays(one.day);
    // A comma goes before every row but the first, so the nine rows make one multi-row VALUES
    // list.
    if (!rows.empty()) rows += ", ";
    rows += "(" + admin + ", '" + one.text + "', " + at(day, one.start) + ", " + at(day, one.end) + ")";
  }
  session.Sql("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES " + rows);
}

}  // namespace

void TreeCalendarScreenshots(ScreenshotSession& session) {
  const QDate today = QDate::currentDate();
  AddSamples(session, today);
  Desk& desk = session.LoggedOnDesk();
  // The folders and categories went in by SQL, so both lists are refreshed here, before the window
  // is built, and the trees can show the new rows.
  for (const char* list : {"refFolders", "refCategories"}) desk.lists.List(list).Subscriber().Refresh();
  const std::unique_ptr<MainWindow> window = MakeDeskhubWindow(desk);
  window->resize(1280, 800);
  window->show();

  window->GoTo(DeskhubPage::kMessages);
  auto* folders = window->findChild<FolderTree*>("treeFolders");
  // The folder id is read back by its description; std::stoi throws if the query gives back no
  // number.
  folders->SelectFolder(std::stoi(session.Sql("SELECT Id FROM qmFolders WHERE Description = 'Escalated'")));
  session.Save(*window, "folder-tree");

  window->GoTo(DeskhubPage::kArticles);
  auto* categories = window->findChild<ArticleCategoryTree*>("treeArticles");
  categories->ChooseCategory(std::stoi(session.Sql("SELECT Id FROM qmCategories WHERE Category = 'Remote access'")),
                             "Remote access");
  session.Save(*window, "article-categories");

  window->GoTo(DeskhubPage::kAppointments);
  // No object name is given, so the first CalendarPage child found is used.
  auto* calendar = window->findChild<CalendarPage*>();
  // Today plus three is the day of the office-move planning appointment; it is selected for the
  // month picture.
  calendar->SelectDate(today.addDays(3));
  session.Save(*window, "calendar-month");
  calendar->SelectDate(today);
  // Back on today, the 16:00 slot is selected for the day picture.
  calendar->Day()->SelectSlot(QDateTime(today, QTime(16, 0)));
  session.Save(*window, "calendar-day");

  SetLanguage(desk.access.Settings(), kFrench);
  // Delivers the events that the language switch posted before the next picture is taken.
  QCoreApplication::sendPostedEvents();
  window->GoTo(DeskhubPage::kMessages);
  session.Save(*window, "folder-tree-fr");
  window->GoTo(DeskhubPage::kAppointments);
  // The calendar still holds today from the English day picture, so this shows the same day in
  // French.
  session.Save(*window, "calendar-day-fr");
  calendar->SelectDate(today.addDays(3));
  session.Save(*window, "appointments-fr");
  // English is put back, and its posted events are delivered, before the window closes.
  SetLanguage(desk.access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  window->close();
}

}  // namespace vex::client::testing
