// The Appointments page: a month view for choosing the day, with the days that hold appointments
// in bold, beside the chosen day's slots (DayView). The appointments are the desk's list for the
// months shown; the page draws again whenever that list reloads. A slot opens a new appointment
// for its half hour, an appointment its window; Delete, Print and Preview act on the chosen day.
// The chosen day and slot are kept in the desk's selections, where New Appointment reads them.
#pragma once

#include <QWidget>

#include "client/shell/pages/day_view.h"
#include "client/shell/windows/main_window.h"

class QCalendarWidget;
class QLabel;

namespace vex::client {

class CalendarPage : public QWidget {
  Q_OBJECT

 public:
  // The window outlives the page.
  explicit CalendarPage(MainWindow& window);

  MainWindow::PageContent Content();
  QCalendarWidget* Month() const { return month_; }
  DayView* Day() const { return day_; }
  QAction* Command(const char* name) const;

  // The list loaded for the current month unless it is; the page drawn.
  void FirstLoad();
  // The month shows the chosen day; the day view its appointments.
  void RefreshView();
  // Another day chosen: drawn from the loaded list, no server call.
  void SelectDate(QDate date);
  // The first month shown changed: the list loads for it ("Getting appointment list").
  void ShowMonth(int year, int month);
  // After the question, the appointment of the selected slot deleted on the server.
  void DeleteAppointment();
  // The appointments' speaker speaks; the list reloads and the page draws again.
  void Refresh();
  // The chosen day's appointments as a report (title, Description, Start, End, printed time).
  QString DayReport() const;
  void Print(bool preview);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void PopUp(const QPoint& global, bool on_appointment);
  void Retranslate();
  void MarkDays();

  MainWindow& window_;
  QCalendarWidget* month_;
  QLabel* day_title_;
  DayView* day_;
  std::map<std::string, QAction*> commands_;
};

}  // namespace vex::client
