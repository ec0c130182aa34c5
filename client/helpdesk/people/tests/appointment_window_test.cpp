// The appointment window: a new appointment for a calendar slot with its reminder stored and shown
// again, the repair of a start moved past the end or an end moved before the start, and the
// dates typed into Start and End.
#include "client/helpdesk/people/appointment_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <optional>

#include "client/helpdesk/people/appointment_period.h"
#include "client/helpdesk/people/tests/people_test.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

QDateTime At(int hour, int minute) { return WallClock(QDate(2031, 5, 6), QTime(hour, minute)); }

std::string Shown(const QDateTime& at) { return at.toString("yyyy-MM-dd HH:mm").toStdString(); }
std::string Shown(const DateBox* box) { return Shown(box->Value()); }

// Save and Close, the window saying nothing and closing.
void SaveAndCloseWithoutAWord(QPointer<AppointmentWindow>& window) {
  ModalAnswers answers;
  answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  PeopleWindowsTest::FreeClosedWindows();
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
  EXPECT_FALSE(window) << "saved and closed";
}

// Replaces the box's text by the typed one and presses Enter.
void TypeAndEnter(DateBox& box, const QString& typed) {
  box.setFocus();
  box.selectAll();
  QTest::keyClicks(&box, typed);
  QTest::keyClick(&box, Qt::Key_Return);
}

TEST(AppointmentPeriod, RepairsOnlyAPeriodThatRunsBackwards) {
  struct Case {
    Period moved;
    bool start_moved;
    Period repaired;
  };
  const Case cases[] = {
      {{At(10, 0), At(9, 45)}, true, {At(10, 0), At(10, 30)}},
      {{At(9, 0), At(9, 45)}, true, {At(9, 0), At(9, 45)}},
      {{At(9, 0), At(8, 0)}, false, {At(7, 30), At(8, 0)}},
      {{At(9, 0), At(9, 0)}, false, {At(9, 0), At(9, 0)}},
      // Across midnight and a month's end, by whole seconds.
      {{WallClock(QDate(2031, 5, 31), QTime(23, 50)), At(9, 0)},
       true,
       {WallClock(QDate(2031, 5, 31), QTime(23, 50)), WallClock(QDate(2031, 6, 1), QTime(0, 20))}},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(one.start_moved ? StartMoved(one.moved) : EndMoved(one.moved), one.repaired)
        << one.moved.start.toString(Qt::ISODate).toStdString() << " " << one.moved.end.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(DefaultPeriod(At(16, 45)), (Period{At(16, 45), At(17, 15)}));
}

TEST_F(PeopleWindowsTest, AnAppointmentForACalendarSlotStoresItsReminder) {
  AdminDesk().openers.CreateForPeriod("qmAppointments", At(9, 0), At(9, 30));
  QPointer<AppointmentWindow> window = ShownWindow<AppointmentWindow>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->StartEditor()->Value(), At(9, 0));
  EXPECT_EQ(window->EndEditor()->Value(), At(9, 30));
  EXPECT_FALSE(window->NoticeEditor()->isVisibleTo(window)) << "no reminder at first";
  EXPECT_EQ(window->NoticeEditor()->value(), 15);

  Type(window, "txtDescription", "Supplier visit");
  window->findChild<QCheckBox*>("chkReminder")->click();
  EXPECT_TRUE(window->NoticeEditor()->isVisibleTo(window));
  window->NoticeEditor()->setValue(45);
  TypeAndEnter(*window->StartEditor(), "2031-05-06 10:00");
  EXPECT_EQ(window->EndEditor()->Value(), At(10, 30)) << "an end before the start is repaired";
  TypeAndEnter(*window->EndEditor(), "2031-05-06 08:00");
  EXPECT_EQ(window->StartEditor()->Value(), At(7, 30)) << "a start after the end is repaired";
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window) << "closed after the save";

  const std::int32_t id = SqlId("SELECT Id FROM qmAppointments WHERE Description = 'Supplier visit'");
  EXPECT_EQ(Sql("SELECT Reminder || ' ' || Notice || ' ' || to_char(StartDate, 'YYYY-MM-DD HH24:MI:SS.MS') || ' ' || "
                "to_char(EndDate, 'HH24:MI:SS.MS') FROM qmAppointments WHERE Id = " +
                std::to_string(id)),
            "1 45 2031-05-06 07:30:00.000 08:00:00.000");

  window = AppointmentWindow::Open(AdminDesk(), id);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Supplier visit");
  EXPECT_TRUE(window->NoticeEditor()->isVisibleTo(window)) << "a stored reminder shows its notice at once";
  EXPECT_EQ(window->NoticeEditor()->value(), 45);
  EXPECT_FALSE(window->HasChanges());
  Click(window, "btnToday");
  EXPECT_EQ(window->StartEditor()->Value(), WallClock(QDate::currentDate(), QTime(7, 30))) << "today, at the time held";
  EXPECT_TRUE(window->HasChanges());
  CancelAndClose(window);
}

// A day given to the End: the start moves only for a finished value (Enter, the focus leaving, a
// pop-up choice), never while the text is typed (the "1" of "12/1/2026" would put the end before it);
// a date typed alone keeps the time the end held, to the minute.
TEST_F(PeopleWindowsTest, TheEndsDayMovesTheStartOnlyOnceFinished) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Seconds the editors do not show, as a period made from the clock before held.
  const QDateTime start = WallClock(QDate(2026, 12, 18), QTime(11, 0, 32));
  const QDateTime end = WallClock(QDate(2026, 12, 25), QTime(11, 30, 32));
  enum class Finish { kEnter, kFocusLeaves, kPopUp };
  const struct {
    const char* name;
    const char* typed;  // into the day, or the day chosen in the pop-up
    Finish finish;
    QDateTime start, end;
  } cases[] = {
      {"28 and Enter", "12/28/2026", Finish::kEnter, start, WallClock(QDate(2026, 12, 28), QTime(11, 30))},
      {"28 and the focus leaving", "12/28/2026", Finish::kFocusLeaves, start,
       WallClock(QDate(2026, 12, 28), QTime(11, 30))},
      {"an end typed before the start", "12/1/2026 11:30", Finish::kEnter, WallClock(QDate(2026, 12, 1), QTime(11, 0)),
       WallClock(QDate(2026, 12, 1), QTime(11, 30))},
      {"an end chosen before the start", "10", Finish::kPopUp, WallClock(QDate(2026, 12, 10), QTime(11, 0)),
       WallClock(QDate(2026, 12, 10), QTime(11, 30))},
  };
  for (const auto& one : cases) {
    AdminDesk().openers.CreateForPeriod("qmAppointments", start, end);
    QPointer<AppointmentWindow> window = ShownWindow<AppointmentWindow>();
    ASSERT_TRUE(window) << one.name;
    QApplication::setActiveWindow(window);
    DateBox* end_editor = window->EndEditor();
    end_editor->setFocus();
    if (one.finish == Finish::kPopUp) {
      QCalendarWidget* calendar = OpenCalendarPopUp(*end_editor);
      calendar->setSelectedDate(QDate(2026, 12, QString(one.typed).toInt()));
      QTest::keyClick(calendar->focusProxy(), Qt::Key_Return);
    } else {
      end_editor->selectAll();
      QTest::keyClicks(end_editor, one.typed);
      EXPECT_EQ(Shown(window->StartEditor()), Shown(start)) << one.name << ": nothing moves while the day is typed";
      if (one.finish == Finish::kEnter) {
        QTest::keyClick(end_editor, Qt::Key_Return);
      } else {
        window->findChild<QLineEdit*>("txtDescription")->setFocus();
      }
    }
    EXPECT_EQ(Shown(window->StartEditor()), Shown(one.start)) << one.name;
    EXPECT_EQ(Shown(window->EndEditor()), Shown(one.end)) << one.name;
    Type(window, "txtDescription", one.name);
    window->SaveAndCloseAction()->trigger();
    FreeClosedWindows();
    EXPECT_FALSE(window) << one.name;
    EXPECT_EQ(Sql("SELECT to_char(StartDate, 'YYYY-MM-DD HH24:MI') || ' ' || to_char(EndDate, 'YYYY-MM-DD HH24:MI') "
                  "FROM qmAppointments WHERE Description = '" + std::string(one.name) + "'"),
              Shown(one.start) + " " + Shown(one.end))
        << one.name;
    EXPECT_EQ(Sql("SELECT extract(second FROM EndDate)::int FROM qmAppointments WHERE Description = '" +
                  std::string(one.name) + "'"),
              "0")
        << one.name << ": the end is stored as it shows, to the minute";
  }
  QLocale::setDefault(before);
}

// A whole date with its time typed into Start or End, as the language writes it or in ISO form, is
// stored as typed, the end following a start moved past it; a text the box cannot read, an emptied
// box, a time the zone's clock skips that day (an hour of the night in Paris, a midnight in Beirut)
// and a period the repair would take beyond the years dates hold are refused on Save in a sentence,
// and the stored period stays.
TEST_F(PeopleWindowsTest, AnAppointmentsTypedStartOrEndIsStoredOrRefused) {
  const std::string me = std::to_string(AdminDesk().access.CurrentUser().Id);
  const std::int32_t id = SqlId("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" + me +
                                ", 'Rack move', '2026-01-05 14:30', '2026-01-05 15:00') RETURNING Id");
  const std::string period = "SELECT to_char(StartDate, 'YYYY-MM-DD HH24:MI') || ' ' || "
                             "to_char(EndDate, 'YYYY-MM-DD HH24:MI') FROM qmAppointments WHERE Id = " +
                             std::to_string(id);
  const struct {
    Language language;
    const char* box;
    const char* typed;
    const char* stored;  // the period stored; none: refused, saying this
    const char* said = nullptr;
    const char* zone = nullptr;  // the machine's own by default
  } cases[] = {
      {kEnglish, "dtStartDate", "24 Dec 2026 09:30", "2026-12-24 09:30 2026-12-24 10:00"},
      {kEnglish, "dtEndDate", "2026-12-24 16:15", "2026-01-05 14:30 2026-12-24 16:15"},
      {kFrench, "dtStartDate", "24/12/2026 09:30", "2026-12-24 09:30 2026-12-24 10:00"},
      {kFrench, "dtEndDate", "25/12/2026 16:15", "2026-01-05 14:30 2026-12-25 16:15"},
      {kFrench, "dtStartDate", "2026-01-04 08:05", "2026-01-04 08:05 2026-01-05 15:00"},
      {kFrench, "dtStartDate", "24/13/2026 09:30", nullptr, "24/13/2026 09:30 n'est pas une date."},
      {kEnglish, "dtEndDate", "", nullptr, "A date is needed."},
      {kFrench, "dtStartDate", "", nullptr, "Une date est n\u00e9cessaire."},
      {kEnglish, "dtStartDate", "2026-03-29 02:30", nullptr,
       " does not exist here: the clock skips that time on that day.", "Europe/Paris"},
      {kEnglish, "dtEndDate", "2026-03-29 03:00", "2026-01-05 14:30 2026-03-29 03:00", nullptr, "Europe/Paris"},
      {kFrench, "dtStartDate", "29/03/2026 00:15", nullptr, "29/03/2026 00:15 n'existe pas ici", "Asia/Beirut"},
      {kFrench, "dtStartDate", "29/03/2026 01:00", "2026-03-29 01:00 2026-03-29 01:30", nullptr, "Asia/Beirut"},
      {kEnglish, "dtEndDate", "0001-01-01 00:00", nullptr, " is out of range. Type a date from "},
      {kFrench, "dtStartDate", "31/12/9999 23:45", nullptr, "31/12/9999 23:45 est hors limites. Tapez une date du "},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(std::string(one.box) + " \"" + one.typed + "\"" + (one.zone ? std::string(" in ") + one.zone : ""));
    std::optional<LocalZone> zone;
    if (one.zone != nullptr) zone.emplace(one.zone);
    Sql("UPDATE qmAppointments SET StartDate = '2026-01-05 14:30', EndDate = '2026-01-05 15:00' WHERE Id = " +
        std::to_string(id));
    SetLanguage(AdminDesk().access.Settings(), one.language);
    QPointer<AppointmentWindow> window = AppointmentWindow::Open(AdminDesk(), id);
    ASSERT_TRUE(window);
    const QStringList said = TypeAndSave(window, one.box, one.typed, one.stored == nullptr);
    if (one.stored != nullptr) {
      EXPECT_FALSE(window) << "saved and closed";
      EXPECT_EQ(Sql(period), one.stored);
      EXPECT_TRUE(said.isEmpty()) << said.join(" / ").toStdString();
    } else {
      ASSERT_TRUE(window) << "the window stays";
      EXPECT_EQ(said.size(), 1) << said.join(" / ").toStdString();
      EXPECT_TRUE(said.value(0).contains(QString::fromUtf8(one.said))) << said.join(" / ").toStdString();
      EXPECT_EQ(window->findChild<QLineEdit*>(one.box)->text(), QString::fromUtf8(one.typed))
          << "the text stays as typed";
      EXPECT_EQ(Sql(period), "2026-01-05 14:30 2026-01-05 15:00");
      delete window.data();
    }
  }
  SetLanguage(AdminDesk().access.Settings(), kEnglish);
}

// A time the repair makes in an hour the zone's clock skips is where the clock is at that instant:
// the end 30 minutes after a start typed late on the eve of Beirut's skipped midnight is 01:15, and
// the start 30 minutes before an end typed just after Paris's skipped hour is 01:45, before the
// change. The boxes show it and Save stores it without a word.
TEST_F(PeopleWindowsTest, ATimeTheRepairMakesInAnHourTheClockSkipsIsWhereTheClockIs) {
  const std::string me = std::to_string(AdminDesk().access.CurrentUser().Id);
  const struct {
    const char* zone;
    const char* held;  // start and end, as SQL values
    const char* box;
    const char* typed;
    QDateTime start, end;
  } cases[] = {
      {"Asia/Beirut", "'2026-03-28 22:00', '2026-03-28 22:30'", "dtStartDate", "2026-03-28 23:45",
       WallClock(QDate(2026, 3, 28), QTime(23, 45)), WallClock(QDate(2026, 3, 29), QTime(1, 15))},
      {"Europe/Paris", "'2026-03-29 10:00', '2026-03-29 10:30'", "dtEndDate", "2026-03-29 03:15",
       WallClock(QDate(2026, 3, 29), QTime(1, 45)), WallClock(QDate(2026, 3, 29), QTime(3, 15))},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.zone);
    const LocalZone zone(one.zone);
    const std::int32_t id = SqlId("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" +
                                  me + ", 'Night job', " + one.held + ") RETURNING Id");
    QPointer<AppointmentWindow> window = AppointmentWindow::Open(AdminDesk(), id);
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    TypeAndEnter(*window->findChild<DateBox*>(one.box), one.typed);
    for (const auto& [box, at] :
         {std::pair{window->StartEditor(), one.start}, std::pair{window->EndEditor(), one.end}}) {
      EXPECT_EQ(Shown(box), Shown(at));
      EXPECT_EQ(box->text().toStdString(), QLocale().toString(at, MomentFormat()).toStdString());
    }
    SaveAndCloseWithoutAWord(window);
    EXPECT_EQ(Sql("SELECT to_char(StartDate, 'YYYY-MM-DD HH24:MI') || ' ' || to_char(EndDate, 'YYYY-MM-DD HH24:MI') "
                  "FROM qmAppointments WHERE Id = " +
                  std::to_string(id)),
              Shown(one.start) + " " + Shown(one.end));
    delete window.data();
  }
}

// An appointment stored in an hour the zone's clock skips (made in another zone): its Start typed
// again as the box shows it is the value held, saved without a word.
TEST_F(PeopleWindowsTest, AStoredTimeTheClockSkipsTypedAgainAsShownIsSaved) {
  const std::string me = std::to_string(AdminDesk().access.CurrentUser().Id);
  const std::int32_t id = SqlId("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" + me +
                                ", 'Night shift', '2026-03-29 00:15', '2026-03-29 01:30') RETURNING Id");
  const LocalZone beirut("Asia/Beirut");
  QPointer<AppointmentWindow> window = AppointmentWindow::Open(AdminDesk(), id);
  ASSERT_TRUE(window);
  window->show();
  QApplication::setActiveWindow(window);
  auto* start = window->findChild<QLineEdit*>("dtStartDate");
  const QString shown = start->text();
  start->setFocus();
  start->selectAll();
  QTest::keyClick(start, Qt::Key_Backspace);
  TypeInto(*start, shown);
  SaveAndCloseWithoutAWord(window);
  EXPECT_EQ(Sql("SELECT to_char(StartDate, 'YYYY-MM-DD HH24:MI') FROM qmAppointments WHERE Id = " + std::to_string(id)),
            "2026-03-29 00:15");
  delete window.data();
}

}  // namespace
}  // namespace vex::client::testing
