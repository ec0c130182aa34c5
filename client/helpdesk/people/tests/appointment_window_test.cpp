// The appointment window: a new appointment for a calendar slot with its reminder stored and shown
// again, and the repair of a start moved past the end or an end moved before the start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include "client/shell/windows/tests/shown_window.h"
#include "client/helpdesk/people/appointment_period.h"
#include "client/helpdesk/people/appointment_window.h"
#include "client/helpdesk/people/tests/people_test.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

QDateTime At(int hour, int minute) { return QDateTime(QDate(2031, 5, 6), QTime(hour, minute)); }

std::string Shown(const QDateTime& at) { return at.toString("yyyy-MM-dd HH:mm").toStdString(); }
std::string Shown(const QDateTimeEdit* editor) { return Shown(editor->dateTime()); }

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
      {{QDateTime(QDate(2031, 5, 31), QTime(23, 50)), At(9, 0)},
       true,
       {QDateTime(QDate(2031, 5, 31), QTime(23, 50)), QDateTime(QDate(2031, 6, 1), QTime(0, 20))}},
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
  EXPECT_EQ(window->StartEditor()->dateTime(), At(9, 0));
  EXPECT_EQ(window->EndEditor()->dateTime(), At(9, 30));
  EXPECT_FALSE(window->NoticeEditor()->isVisibleTo(window)) << "no reminder at first";
  EXPECT_EQ(window->NoticeEditor()->value(), 15);

  Type(window, "txtDescription", "Supplier visit");
  window->findChild<QCheckBox*>("chkReminder")->click();
  EXPECT_TRUE(window->NoticeEditor()->isVisibleTo(window));
  window->NoticeEditor()->setValue(45);
  window->StartEditor()->setDateTime(At(10, 0));
  EXPECT_EQ(window->EndEditor()->dateTime(), At(10, 30)) << "an end before the start is repaired";
  window->EndEditor()->setDateTime(At(8, 0));
  EXPECT_EQ(window->StartEditor()->dateTime(), At(7, 30)) << "a start after the end is repaired";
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
  window->close();
  FreeClosedWindows();
}

// A day given to the End (English month/day/year): the start moves only for a finished value (Enter,
// the focus leaving, a pop-up choice), never for the first digit of "28" that would put the end
// before it.
TEST_F(PeopleWindowsTest, TheEndsDayMovesTheStartOnlyOnceFinished) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Seconds the editors do not show, as a period made from the clock before held.
  const QDateTime start(QDate(2026, 12, 18), QTime(11, 0, 32));
  const QDateTime end(QDate(2026, 12, 25), QTime(11, 30, 32));
  enum class Finish { kEnter, kFocusLeaves, kPopUp };
  const struct {
    const char* name;
    const char* typed;  // into the day, or the day chosen in the pop-up
    Finish finish;
    QDateTime start, end;
  } cases[] = {
      {"28 and Enter", "28", Finish::kEnter, start, QDateTime(QDate(2026, 12, 28), QTime(11, 30))},
      {"28 and the focus leaving", "28", Finish::kFocusLeaves, start, QDateTime(QDate(2026, 12, 28), QTime(11, 30))},
      {"an end typed before the start", "1", Finish::kEnter, QDateTime(QDate(2026, 12, 1), QTime(11, 0)),
       QDateTime(QDate(2026, 12, 1), QTime(11, 30))},
      {"an end chosen before the start", "10", Finish::kPopUp, QDateTime(QDate(2026, 12, 10), QTime(11, 0)),
       QDateTime(QDate(2026, 12, 10), QTime(11, 30))},
  };
  for (const auto& one : cases) {
    AdminDesk().openers.CreateForPeriod("qmAppointments", start, end);
    QPointer<AppointmentWindow> window = ShownWindow<AppointmentWindow>();
    ASSERT_TRUE(window) << one.name;
    QApplication::setActiveWindow(window);
    QDateTimeEdit* end_editor = window->EndEditor();
    end_editor->setFocus();
    if (one.finish == Finish::kPopUp) {
      QCalendarWidget* calendar = OpenCalendarPopUp(*end_editor);
      calendar->setSelectedDate(QDate(2026, 12, QString(one.typed).toInt()));
      QTest::keyClick(calendar, Qt::Key_Return);
    } else {
      end_editor->setSelectedSection(QDateTimeEdit::DaySection);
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

}  // namespace
}  // namespace vex::client::testing
