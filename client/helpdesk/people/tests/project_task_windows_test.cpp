// The project and task windows: a new project with three tasks and a private share saved
// together and reopened with the server's ids (the first visit to its Shares page changing
// nothing), and a task whose project changes offering that project's team, its assignee showing by
// his own name when that team lacks him.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/project_tasks_model.h"
#include "client/helpdesk/people/project_window.h"
#include "client/helpdesk/people/share_page.h"
#include "client/helpdesk/people/task_window.h"
#include "client/helpdesk/people/tests/people_test.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/printed_text.h"

namespace vex::client::testing {
namespace {

std::string Text(std::int32_t number) { return std::to_string(number); }

// The group's row among the item's shares; -1 when it has none.
int ShareRow(RecordWindow& window, const std::string& group) {
  const data::ClientTable& shares = window.Item().Detail("ItemShares");
  for (int row = 0; row < static_cast<int>(shares.RowCount()); ++row) {
    if (shares.Get(row, "GroupName") == data::Value(group)) return row;
  }
  return -1;
}

// The names the team list offers, sorted.
std::vector<std::string> TeamNames(TaskWindow& window) {
  ListTableModel& team = window.Team().Model();
  std::vector<std::string> names;
  for (int row = 0; row < team.rowCount(); ++row)
    names.push_back(team.index(row, team.FieldColumn("FileAs")).data().toString().toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

// The task window shown and active, its Due Date box given the focus with its text selected, as a
// user's click and select-all leave it.
DateBox* FocusedDueDate(TaskWindow& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  auto* due = window.findChild<DateBox*>("dtDueDate");
  due->setFocus();
  due->selectAll();
  return due;
}

std::int32_t NewGroupWith(const std::string& name, std::initializer_list<std::int32_t> users) {
  const std::int32_t group = PeopleWindowsTest::SqlId("INSERT INTO qmGroups (GroupName) VALUES ('" + name + "') RETURNING Id");
  for (const std::int32_t user : users)
    PeopleWindowsTest::SqlId("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + Text(group) + ", " + Text(user) + ") RETURNING Id");
  return group;
}

TEST_F(PeopleWindowsTest, ANewProjectSavesItsTasksAndPrivateShareTogether) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  NewGroupWith("Planners", {me});
  QPointer<ProjectWindow> window = ProjectWindow::CreateNew(AdminDesk());
  ASSERT_TRUE(window);
  Type(window, "txtProjectName", "Office move");
  for (int task = 0; task < 3; ++task) window->NewTask();
  window->TaskGrid()->setCurrentIndex({});  // the last task's editor closes
  const char* names[] = {"Pack boxes", "Book van", "Unpack"};
  for (int row = 0; row < 3; ++row) {
    ProjectTasksModel& tasks = *window->Tasks();
    ASSERT_TRUE(tasks.setData(tasks.index(row, ProjectTasksModel::kTask), names[row]));
    ASSERT_TRUE(tasks.setData(tasks.index(row, ProjectTasksModel::kScheduled), 60 * (row + 1)));
  }
  window->Pages()->Navigation()->setCurrentRow(1);
  window->Shares()->OptionButton(ShareOption::kPrivate)->click();
  const int planners = ShareRow(*window, "Planners");
  ASSERT_GE(planners, 0) << "a new project offers the user's groups";
  window->Shares()->LevelButton(planners, 1)->click();
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  ASSERT_FALSE(window) << "closed after the save";

  const std::int32_t project = SqlId("SELECT Id FROM qmProjects WHERE ProjectName = 'Office move'");
  EXPECT_EQ(Sql("SELECT IsPublic FROM qmProjects WHERE Id = " + Text(project)), "0");
  EXPECT_EQ(Sql("SELECT string_agg(Description || ':' || Scheduled, ',' ORDER BY Scheduled) FROM qmTasks "
                "WHERE ProjectId = " + Text(project)),
            "Pack boxes:60,Book van:120,Unpack:180");
  EXPECT_EQ(Sql("SELECT string_agg(g.GroupName || ':' || i.ViewOnly, ',') FROM qmGroupItems i JOIN qmGroups g "
                "ON g.Id = i.GroupId WHERE i.ItemType = 'qmProjects' AND i.ItemId = " + Text(project)),
            "Planners:1");

  window = ProjectWindow::Open(AdminDesk(), project);
  ASSERT_TRUE(window);
  std::vector<std::int32_t> shown;
  for (int row = 0; row < window->Tasks()->rowCount(); ++row) shown.push_back(window->Tasks()->TaskId(row));
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(Sql("SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmTasks WHERE ProjectId = " + Text(project)),
            Text(shown.at(0)) + "," + Text(shown.at(1)) + "," + Text(shown.at(2)));
  window->Pages()->Navigation()->setCurrentRow(1);
  EXPECT_TRUE(window->Shares()->OptionButton(ShareOption::kPrivate)->isChecked());
  EXPECT_TRUE(window->Shares()->LevelButton(ShareRow(*window, "Planners"), 1)->isChecked());
  EXPECT_FALSE(window->HasChanges()) << "the first visit to the Shares page changes nothing";
  window->close();
  FreeClosedWindows();
  EXPECT_FALSE(window) << "closed without a question";
}

TEST_F(PeopleWindowsTest, ATaskMovedToAnotherProjectOffersThatProjectsTeam) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t tess = AddUser("tess", {contract::TModuleCode::modCalendar});
  AddUser("uri", {contract::TModuleCode::modCalendar});
  const std::int32_t field = NewGroupWith("Field crew", {tess});
  const std::int32_t closed = SqlId("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Text(me) +
                                    ", 0, 'Field survey') RETURNING Id");
  SqlId("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + Text(closed) + ", " +
        Text(field) + ", 0) RETURNING Id");
  const std::int32_t open = SqlId("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Text(me) +
                                  ", 1, 'Open day') RETURNING Id");

  QPointer<TaskWindow> window = TaskWindow::CreateWithReferences(AdminDesk());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Shares()->OptionButton(ShareOption::kPublic)->isChecked());
  EXPECT_FALSE(window->Shares()->OptionButton(ShareOption::kInherited)->isVisibleTo(window->Shares()))
      << "no project, no Inherited";
  const std::vector<std::string> everybody = TeamNames(*window);
  EXPECT_NE(std::find(everybody.begin(), everybody.end(), "uri"), everybody.end());

  window->ChooseProject(closed);
  EXPECT_TRUE(window->Shares()->OptionButton(ShareOption::kInherited)->isChecked())
      << "a new task inherits the shares of the project chosen";
  EXPECT_EQ(TeamNames(*window), std::vector<std::string>{"tess"}) << "the team of the project chosen in the window";
  window->ChooseProject(open);
  EXPECT_EQ(TeamNames(*window), everybody);

  Type(window, "txtDescription", "Hand out leaflets");
  window->ChooseProject(closed);
  Choose(window->AssignedToBox(), "tess");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  ASSERT_FALSE(window);
  const std::int32_t task = SqlId("SELECT Id FROM qmTasks WHERE Description = 'Hand out leaflets'");
  EXPECT_EQ(Sql("SELECT ProjectId || ' ' || AssignedToId || ' ' || InheritsPermissions FROM qmTasks WHERE Id = " +
                Text(task)),
            Text(closed) + " " + Text(tess) + " 1");

  // The stored task moves to the open project: the team follows before any save.
  window = TaskWindow::Open(AdminDesk(), task);
  ASSERT_TRUE(window);
  EXPECT_EQ(TeamNames(*window), std::vector<std::string>{"tess"});
  window->ChooseProject(open);
  EXPECT_EQ(TeamNames(*window), everybody);
  CancelAndClose(window);
}

// An assignee chosen from one team shows by his own name once the team of the project chosen next
// lacks him, never by the name of whom the task was assigned to before; a save keeps him.
TEST_F(PeopleWindowsTest, AnAssigneeTheNextTeamLacksShowsByHisOwnName) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t wade = AddUser("wade", {contract::TModuleCode::modCalendar});
  const std::int32_t xena = AddUser("xena", {contract::TModuleCode::modCalendar});
  const std::int32_t crew = NewGroupWith("Dock crew", {xena});
  const std::int32_t dock = SqlId("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Text(me) +
                                  ", 0, 'Dock refit') RETURNING Id");
  SqlId("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + Text(dock) + ", " +
        Text(crew) + ", 0) RETURNING Id");

  QPointer<TaskWindow> window = TaskWindow::CreateWithReferences(AdminDesk());
  ASSERT_TRUE(window);
  Type(window, "txtDescription", "Paint the bollards");
  Choose(window->AssignedToBox(), "wade");
  window->ChooseProject(dock);
  ASSERT_EQ(TeamNames(*window), std::vector<std::string>{"xena"});
  EXPECT_EQ(window->AssignedToBox()->currentText(), "wade");
  emit window->AssignedToBox()->lineEdit()->editingFinished();  // the user leaves the box as it shows
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  ASSERT_FALSE(window);
  EXPECT_EQ(Sql("SELECT AssignedToId FROM qmTasks WHERE Description = 'Paint the bollards'"), Text(wade));
}

// A task without an end date: its End Date pop-up opens on today, and Escape leaves the date as it
// was, saved empty.
TEST_F(PeopleWindowsTest, EscapeInAnEmptyDatesPopUpLeavesItEmpty) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t task = SqlId("INSERT INTO qmTasks (OwnerId, Description, StartDate) VALUES (" + Text(me) +
                                  ", 'Renew the certificate', LOCALTIMESTAMP) RETURNING Id");
  QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), task);
  ASSERT_TRUE(window);
  window->show();
  auto* end = window->findChild<DateBox*>("dtEndDate");
  ASSERT_NE(end, nullptr);
  QCalendarWidget* calendar = OpenCalendarPopUp(*end);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "the pop-up opens on today";
  QTest::keyClick(calendar->window(), Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(end->text().trimmed(), "") << "the field as it was";
  Type(window, "txtDescription", "Renew the certificates");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  ASSERT_FALSE(window);
  EXPECT_EQ(Sql("SELECT Description || ' ' || coalesce(EndDate::text, 'none') FROM qmTasks WHERE Id = " + Text(task)),
            "Renew the certificates none");
}

// A task's date box takes a date typed as the language shows dates, or in ISO form, as every date
// box does, saved while still being typed in, the time of day the field held staying; a text it
// cannot read is refused when saving, the window staying and the date stored with it.
TEST_F(PeopleWindowsTest, ATaskDateTypedIsStoredOrRefused) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t task = SqlId("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate) VALUES (" + Text(me) +
                                  ", 'Move the racks', LOCALTIMESTAMP, '2026-01-05 14:30') RETURNING Id");
  const std::string stored = "SELECT to_char(DueDate, 'YYYY-MM-DD HH24:MI') FROM qmTasks WHERE Id = " + Text(task);
  const struct {
    Language language;
    const char* typed;
    const char* stored;  // none: refused
  } cases[] = {{kEnglish, "24 Dec 2026", "2026-12-24 14:30"},
               {kFrench, "25/12/2026", "2026-12-25 14:30"},
               {kFrench, "2026-12-26", "2026-12-26 14:30"},
               {kFrench, "26122026", nullptr}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.typed);
    SetLanguage(AdminDesk().access.Settings(), one.language);
    QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), task);
    ASSERT_TRUE(window);
    const QStringList said = TypeAndSave(window, "dtDueDate", one.typed, one.stored == nullptr);
    if (one.stored != nullptr) {
      EXPECT_FALSE(window) << "saved and closed";
      EXPECT_EQ(Sql(stored), one.stored);
    } else {
      ASSERT_TRUE(window) << "the window stays";
      EXPECT_EQ(said.value(0).left(33).toStdString(), "26122026 n'est pas une date. Tape");
      EXPECT_EQ(Sql(stored), "2026-12-26 14:30");
      delete window.data();
    }
  }
  SetLanguage(AdminDesk().access.Settings(), kEnglish);
}

// A date on the day the zone's clock changes (Beirut skips that midnight, Paris an hour of that
// night), typed or picked in the calendar, is stored as it is and shown again when the task opens.
TEST_F(PeopleWindowsTest, ADateOnTheDayTheClockChangesIsStoredAndShownAgain) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::string task =
      Text(SqlId("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate) VALUES (" + Text(me) +
                 ", 'Swap the UPS batteries', LOCALTIMESTAMP, '2026-01-15') RETURNING Id"));
  const QDate day(2026, 3, 29);
  for (const char* zone : {"Asia/Beirut", "Europe/Paris"}) {
    for (const bool picked : {false, true}) {
      SCOPED_TRACE(std::string(zone) + (picked ? " picked" : " typed"));
      const LocalZone local(zone);
      Sql("UPDATE qmTasks SET DueDate = '2026-01-15' WHERE Id = " + task + " RETURNING Id");
      QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), std::stoi(task));
      ASSERT_TRUE(window);
      DateBox* due = FocusedDueDate(*window);
      if (picked) {
        PickInCalendar(*due, day);
      } else {
        QTest::keyClicks(due, "29/03/2026");
        QTest::keyClick(due, Qt::Key_Tab);
      }
      EXPECT_EQ(due->Value(), WallClock(day));
      window->SaveAndCloseAction()->trigger();
      FreeClosedWindows();
      ASSERT_FALSE(window) << "saved and closed";
      EXPECT_EQ(Sql("SELECT to_char(DueDate, 'YYYY-MM-DD HH24:MI') FROM qmTasks WHERE Id = " + task),
                "2026-03-29 00:00");

      window = TaskWindow::Open(AdminDesk(), std::stoi(task));
      ASSERT_TRUE(window);
      due = window->findChild<DateBox*>("dtDueDate");
      EXPECT_EQ(due->Value(), WallClock(day)) << "shown again";
      EXPECT_EQ(due->text(), QLocale().toString(day, ShortDateFormat()));
      delete window.data();
    }
  }
}

// The close button of a task holding a date it refused tells the refusal, then asks about the
// changes: Cancel keeps the window, Save tells the refusal again and keeps it, Don't Save closes
// it, the stored date as it was.
TEST_F(PeopleWindowsTest, TheCloseButtonWithARefusedDateAsksAboutTheChanges) {
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::string task = Text(SqlId("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate) VALUES (" +
                                      Text(me) + ", 'Label the cables', LOCALTIMESTAMP, '2026-01-15') RETURNING Id"));
  QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), std::stoi(task));
  ASSERT_TRUE(window);
  DateBox* due = FocusedDueDate(*window);
  QTest::keyClicks(due, "31/02/2026");
  const ModalAnswers::Step cancel = [](QWidget* question) { Click(question, "btnCancel"); };
  {
    ModalAnswers answers;
    answers.ThenOk().Then(cancel);
    window->close();
    ASSERT_EQ(answers.Pending(), 0u) << "the question comes after the refusal: "
                                     << answers.Said().join(" / ").toStdString();
    EXPECT_TRUE(answers.Said()[0].startsWith("31/02/2026 is not a date.")) << answers.Said()[0].toStdString();
    ASSERT_TRUE(window && window->isVisible()) << "Cancel keeps the window";
  }
  {
    ModalAnswers answers;
    answers.ThenOk().ThenAnswer(true).ThenOk();
    window->close();
    ASSERT_EQ(answers.Pending(), 0u) << answers.Said().join(" / ").toStdString();
    EXPECT_TRUE(answers.Said()[1].startsWith("Save changes to ")) << answers.Said()[1].toStdString();
    EXPECT_TRUE(answers.Said()[2].startsWith("31/02/2026 is not a date.")) << "Save tells it again";
    ASSERT_TRUE(window && window->isVisible()) << "the text stays to be corrected";
    EXPECT_EQ(due->text(), "31/02/2026");
  }
  ModalAnswers answers;
  answers.ThenOk().ThenAnswer(false);
  window->close();
  FreeClosedWindows();
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_FALSE(window) << "Don't Save closes it";
  EXPECT_EQ(Sql("SELECT to_char(DueDate, 'YYYY-MM-DD HH24:MI') FROM qmTasks WHERE Id = " + task), "2026-01-15 00:00");
}

// Where the language's short form writes two digits of the year (English of the United States,
// "M/d/yy"), a date box shows the year whole: the date shown, typed back unchanged, is the same
// date, not one of another century.
TEST_F(PeopleWindowsTest, ADateShownAndTypedBackIsTheSameDateWhereTheShortFormHasTwoDigitYears) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::string task = Text(SqlId("INSERT INTO qmTasks (OwnerId, Description, StartDate, DueDate) VALUES (" +
                                      Text(me) + ", 'Archive the tapes', LOCALTIMESTAMP, '1970-01-01') RETURNING Id"));
  QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), std::stoi(task));
  ASSERT_TRUE(window);
  const QString shown = window->findChild<DateBox*>("dtDueDate")->text();
  EXPECT_EQ(shown, "1/1/1970");
  EXPECT_TRUE(TypeAndSave(window, "dtDueDate", shown, false).isEmpty());
  EXPECT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Sql("SELECT to_char(DueDate, 'YYYY-MM-DD') FROM qmTasks WHERE Id = " + task), "1970-01-01");
  QLocale::setDefault(before);
}

// A task's estimated cost shows the server's "Currency Symbol" where each language writes it, with
// the currency's two decimals and the language's grouping, whatever the machine's own forms, in the
// window and in its printout.
TEST_F(PeopleWindowsTest, AnEstimatedCostShowsTheConfiguredCurrencySymbol) {
  WriteServerSetting(setting::kCurrencySymbol, "\u20ac");
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t task = SqlId("INSERT INTO qmTasks (OwnerId, Description, EstimatedCost) VALUES (" + Text(me) +
                                  ", 'Replace the plotter', 1300.1) RETURNING Id");
  const struct {
    Language language;
    QLocale locale;  // of the system the program runs on
    QString shown;
  } cases[] = {{kEnglish, QLocale::c(), QString::fromUtf8("\u20ac1,300.10")},
               {kEnglish, QLocale(QLocale::English, QLocale::India), QString::fromUtf8("\u20ac1,300.10")},
               {kFrench, QLocale(QLocale::French, QLocale::France), QString::fromUtf8("1\u202f300,10\u00a0\u20ac")},
               {kFrench, QLocale(QLocale::French, QLocale::Canada), QString::fromUtf8("1\u202f300,10\u00a0\u20ac")}};
  for (const auto& one : cases) {
    SetLanguage(AdminDesk().access.Settings(), one.language);
    QLocale::setDefault(one.locale);
    QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), task);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->findChild<QLineEdit*>("txtEstimatedCost")->text(), one.shown);
    const QString printed =
        PrintedText(*window->findChild<QAction*>("actPrint"), QString::fromStdString(AdminFolder()) + "task.pdf");
    EXPECT_TRUE(printed.simplified().contains(one.shown.simplified())) << printed.toStdString();
    window->close();
    FreeClosedWindows();
  }
  SetLanguage(AdminDesk().access.Settings(), kEnglish);
  WriteServerSetting(setting::kCurrencySymbol, "");
}

// A task's estimated cost is stored as typed, four decimals or fifteen digits, the keypad's "." the
// decimal comma in French and "." grouping thousands before it; one only shown (12.3456 as
// "€12.35"), even after Enter in its box, is saved as it was. A cost the box cannot take is refused
// there saying why, on Enter and again on Save, the text kept and nothing stored; the rest of the
// task saves once Esc has shown the cost held again.
TEST_F(PeopleWindowsTest, AnEstimatedCostIsStoredAsTypedOrRefusedAndOneOnlyShownAsItWas) {
  WriteServerSetting(setting::kCurrencySymbol, "\u20ac");
  const std::int32_t me = AdminDesk().access.CurrentUser().Id;
  const std::int32_t task = SqlId("INSERT INTO qmTasks (OwnerId, Description, EstimatedCost) VALUES (" + Text(me) +
                                  ", 'Price the racks', 12.3456) RETURNING Id");
  const QString sign = "\"%1\" is refused: this field takes no sign, it holds no negative number.";
  const QString signe =
      QString::fromUtf8("« %1 » est refusé : ce champ ne prend pas de signe, il ne contient aucun nombre négatif.");
  const struct {
    Language language;
    const char* typed;  // none: Enter in the box as it shows
    bool enter;         // else Save takes what the box holds as typed
    const char* stored;
    QString said = {};  // the refusal, when refused
  } cases[] = {{kEnglish, nullptr, true, "12.3456"},
               {kEnglish, "98765.4321", false, "98765.4321"},
               {kEnglish, "999999999999999", true, "999999999999999.0000"},
               {kFrench, "1300.5", false, "1300.5000"},
               {kFrench, "1.300,50", true, "1300.5000"},
               {kFrench, "-25.5", true, "1300.5000", signe.arg("-25.5")},
               {kFrench, "-1.5", false, "1300.5000", signe.arg("-1.5")},
               {kEnglish, "-1.5", true, "1300.5000", sign.arg("-1.5")},
               {kEnglish, "1.300,50", false, "1300.5000",
                "\"1.300,50\" is refused: digits are grouped by thousands only before the decimal sign \".\"."},
               {kEnglish, "1,300.75", true, "1300.7500"}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.typed != nullptr ? one.typed : "Enter");
    SetLanguage(AdminDesk().access.Settings(), one.language);
    QPointer<TaskWindow> window = TaskWindow::Open(AdminDesk(), task);
    ASSERT_TRUE(window);
    window->show();
    const QString description = QString("Price the racks: ") + (one.typed != nullptr ? one.typed : "Enter");
    Type(window, "txtDescription", description);
    auto* cost = window->findChild<QLineEdit*>("txtEstimatedCost");
    ASSERT_NE(cost, nullptr);
    QTest::mouseClick(cost, Qt::LeftButton);
    if (one.typed != nullptr) {
      QTest::keyClick(cost, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(cost, one.typed);
      EXPECT_EQ(cost->text().toStdString(), one.typed) << "every keystroke stays";
    }
    if (!one.said.isEmpty()) {
      ModalAnswers answers;
      answers.ThenOk().ThenOk();
      if (one.enter) QTest::keyClick(cost, Qt::Key_Return);
      window->SaveAndCloseAction()->trigger();
      EXPECT_EQ(answers.Said(), QStringList(one.enter ? 2 : 1, one.said)) << "said on Enter and on Save";
      ASSERT_TRUE(window) << "the window stays";
      EXPECT_EQ(cost->text().toStdString(), one.typed) << "kept for the user to correct";
      QTest::keyClick(cost, Qt::Key_Escape);
    } else if (one.enter) {
      QTest::keyClick(cost, Qt::Key_Return);
    }
    window->SaveAndCloseAction()->trigger();
    FreeClosedWindows();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(Sql("SELECT EstimatedCost FROM qmTasks WHERE Id = " + Text(task)), one.stored);
    EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + Text(task)), description.toStdString());
  }
  SetLanguage(AdminDesk().access.Settings(), kEnglish);
  WriteServerSetting(setting::kCurrencySymbol, "");
}

// A new project or task saved untouched (or with a name of blanks, Unicode's or characters that show
// nothing, as the server judges it) is refused, saying which field it needs, and nothing is stored;
// once the field is filled it saves.
TEST_F(PeopleWindowsTest, ABlankProjectOrTaskIsRefusedNamingTheFieldItNeeds) {
  const struct {
    const char* name;
    std::function<RecordWindow*()> create;
    const char* editor;
    const char* typed;  // none: untouched
    const char* said;
    std::string table, column;  // where the field is stored
  } cases[] = {
      {"project", [&] { return ProjectWindow::CreateNew(AdminDesk()); }, "txtProjectName", nullptr,
       "You must enter a name for the project", "qmProjects", "ProjectName"},
      {"task", [&] { return TaskWindow::CreateWithReferences(AdminDesk()); }, "txtDescription", nullptr,
       "You must enter a description for the task", "qmTasks", "Description"},
      {"task of blanks", [&] { return TaskWindow::CreateWithReferences(AdminDesk()); }, "txtDescription", "   ",
       "You must enter a description for the task", "qmTasks", "Description"},
      {"project of characters that show nothing", [&] { return ProjectWindow::CreateNew(AdminDesk()); },
       "txtProjectName", "\u3164\u3164", "You must enter a name for the project", "qmProjects", "ProjectName"},
      {"task of Unicode blanks", [&] { return TaskWindow::CreateWithReferences(AdminDesk()); }, "txtDescription",
       "\u00A0\u2007\u3000", "You must enter a description for the task", "qmTasks", "Description"},
  };
  for (const auto& one : cases) {
    const auto count = [&](const std::string& holds) {
      return Sql("SELECT count(*) FROM " + one.table + " WHERE coalesce(trim(" + one.column + "), '') = '" + holds + "'");
    };
    const auto rows = [&] { return Sql("SELECT count(*) FROM " + one.table); };
    const std::string stored = rows();
    QPointer<RecordWindow> window = one.create();
    ASSERT_TRUE(window) << one.name;
    QApplication::setActiveWindow(window);
    if (one.typed != nullptr) Type(window, one.editor, one.typed);
    {
      ModalAnswers answers;
      answers.ThenOk();
      window->SaveAndCloseAction()->trigger();
      EXPECT_EQ(answers.Said(), QStringList{one.said}) << one.name;
    }
    FreeClosedWindows();
    ASSERT_TRUE(window) << one.name << ": the window stays";
    EXPECT_EQ(window->focusWidget(), window->findChild<QWidget*>(one.editor)) << one.name;
    EXPECT_EQ(rows(), stored) << one.name << ": nothing stored";
    if (one.typed != nullptr) {  // a change to lose: closing asks, and its Yes is refused alike
      ModalAnswers answers;
      answers.ThenAnswer(true).ThenOk();
      window->close();
      ASSERT_EQ(answers.Said().size(), 2) << one.name;
      EXPECT_EQ(answers.Said()[1], one.said) << one.name;
      FreeClosedWindows();
      ASSERT_TRUE(window) << one.name << ": the window stays";
      EXPECT_EQ(rows(), stored) << one.name << ": nothing stored";
    }
    Type(window, one.editor, one.name);
    window->SaveAndCloseAction()->trigger();
    FreeClosedWindows();
    EXPECT_FALSE(window) << one.name;
    EXPECT_EQ(count(one.name), "1") << one.name;
  }
}

// The shares offered are the user's groups: for a user in none the share list says so instead of
// showing empty; one in a group sees it and no such word.
TEST_F(PeopleWindowsTest, TheShareListOfAUserInNoGroupSaysOnlyHisGroupsAreOffered) {
  AddUser("Loner", {contract::TModuleCode::modCalendar});
  const std::int32_t joiner = AddUser("Joiner", {contract::TModuleCode::modCalendar});
  NewGroupWith("Joiners", {joiner});
  for (const auto& [user, grouped] : {std::pair{"Loner", false}, std::pair{"Joiner", true}}) {
    std::unique_ptr<PeopleDesk> desk = LogOn(user, kUserPassword);
    QPointer<TaskWindow> window = TaskWindow::CreateWithReferences(desk->desk);
    ASSERT_TRUE(window) << user;
    window->Pages()->Navigation()->setCurrentRow(1);
    QCoreApplication::sendPostedEvents();  // the layout shows the rows it was given
    auto* none = window->findChild<QLabel*>("lblNoGroups");
    EXPECT_EQ(none != nullptr && none->isVisibleTo(window), !grouped) << user;
    if (!grouped && none != nullptr) {
      EXPECT_EQ(none->text(), "Only the groups you are a member of are offered here, and you are a member of none.");
    }
    delete window.data();
  }
}

// Cancel asks before it lets the user's changes go: not for a new task nobody touched, but once
// something was typed into it.
TEST_F(PeopleWindowsTest, CancelAsksOnlyAboutWhatTheUserChanged) {
  QPointer<TaskWindow> window = TaskWindow::CreateWithReferences(AdminDesk());
  ASSERT_TRUE(window);
  {
    ModalAnswers answers;
    answers.ThenAnswer(false);
    window->CancelAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList()) << "nothing to lose, nothing asked";
  }
  FreeClosedWindows();
  EXPECT_FALSE(window) << "closed at once";

  window = TaskWindow::CreateWithReferences(AdminDesk());
  ASSERT_TRUE(window);
  Type(window, "txtDescription", "Order toner");
  ModalAnswers answers;
  answers.ThenAnswer(false);
  window->CancelAction()->trigger();
  EXPECT_EQ(answers.Said(),
            QStringList{"Are you sure you wish to cancel any changes that you've made and close this dialog."});
  FreeClosedWindows();
  ASSERT_TRUE(window) << "No keeps the window";
  delete window.data();
}

// The times a project plans for its tasks are minutes, and the captions say so.
TEST_F(PeopleWindowsTest, TheProjectsTaskTimesSayTheyAreMinutes) {
  QPointer<ProjectWindow> window = ProjectWindow::CreateNew(AdminDesk());
  ASSERT_TRUE(window);
  QStringList captions;
  for (int column = ProjectTasksModel::kScheduled; column <= ProjectTasksModel::kRemaining; ++column)
    captions << window->Tasks()->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(captions,
            QStringList({"Scheduled\n(minutes)", "Revised\n(minutes)", "Elapsed\n(minutes)", "Remaining\n(minutes)"}));
  delete window.data();
}

}  // namespace
}  // namespace vex::client::testing
