/*
 * Shows the appointments list as a month calendar beside a day view, and offers print, preview,
 * refresh and delete commands for the window to place. The chosen date and the month origin live
 * in the desk's list selections. Picking a day stores the date. Paging the month stores a date
 * inside the new month and then the origin. RefreshView redraws from them, and it also runs
 * whenever the appointments model resets, bolding the days that have appointments and passing the
 * chosen day's appointments to the day view. Commands and signal handlers run inside
 * RunShowingErrors with the window's prompts.
 */
#include "client/shell/pages/calendar_page.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "client/shell/lists/wall_clock.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/print_report.h"

namespace vex::client {
namespace {

QString CalendarPageText(const char* text) { return QCoreApplication::translate("CalendarPage", text); }

// Converts a stored OLE date value to its calendar date; the time of day is dropped.
QDate DateOf(double ole) { return ToQDateTime(lib::DateTime{ole}).date(); }

// The reverse of DateOf for a whole day, giving the value kept in the list selections.
double OleOf(QDate date) { return ToOleDateTime(WallClock(date)).value; }

ServerList& Appointments(MainWindow& window) { return window.TheDesk().lists.List("refAppointments"); }

// Reads every model row into a DayAppointment, skipping rows whose Id is not an integer or whose
// StartDate is null; a null EndDate gives a span that ends where it starts, and a null Description
// gives empty text.
std::vector<DayAppointment> LoadedAppointments(const ListTableModel& rows) {
  std::vector<DayAppointment> appointments;
  for (int row = 0; row < rows.rowCount(); ++row) {
    const data::Value& id = rows.Value(row, "Id");
    const data::Value& start = rows.Value(row, "StartDate");
    const data::Value& end = rows.Value(row, "EndDate");
    if (!id.IsInteger() || start.IsNull()) continue;
    const QDateTime from = ToQDateTime(start.AsDateTime());
    const data::Value& text = rows.Value(row, "Description");
    appointments.push_back({id.AsInt32(),
                            {from, end.IsNull() ? from : ToQDateTime(end.AsDateTime())},
                            QString::fromStdString(text.IsNull() ? std::string() : text.AsString())});
  }
  return appointments;
}

}  // namespace

CalendarPage::CalendarPage(MainWindow& window)
    : QWidget(&window),
      window_(window),
      month_(new QCalendarWidget(this)),
      day_title_(new QLabel(this)),
      day_(new DayView) {
  setObjectName("tabAppointmentsCalendar");
  month_->setObjectName("monthView");
  month_->setFirstDayOfWeek(Qt::Monday);
  month_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName("dayScroller");
  // The scroll area takes the day view, made without a parent, as its child and frees it with
  // itself.
  scroller->setWidget(day_);
  scroller->setWidgetResizable(true);
  day_title_->setObjectName("lblDay");
  QFont bold = day_title_->font();
  bold.setBold(true);
  day_title_->setFont(bold);
  auto* day_column = new QVBoxLayout;
  day_column->addWidget(day_title_);
  day_column->addWidget(scroller, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(month_, 0, Qt::AlignTop);
  layout->addLayout(day_column, 1);

  // Makes a named action, keeps it in commands_ for Command and Content, and runs its body inside
  // RunShowingErrors with the window's prompts; the body always reports true.
  auto add = [this](const char* name, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
      RunShowingErrors(window_.WindowPrompts(), [&] {
        run();
        return true;
      });
    });
    commands_[name] = action;
  };
  add("actPrintAppointments", [this] { Print(false); });
  add("actPreviewAppointments", [this] { Print(true); });
  add("actRefreshAppointments", [this] { Refresh(); });
  add("actDeleteAppointments", [this] { DeleteAppointment(); });
  // The same wrapping for the signal handlers below, which are not actions.
  auto guarded = [this](const std::function<void()>& action) {
    RunShowingErrors(window_.WindowPrompts(), [&] {
      action();
      return true;
    });
  };
  // A click and the keyboard alike change the day.
  connect(month_, &QCalendarWidget::selectionChanged, this,
          [this, guarded] { guarded([&] { SelectDate(month_->selectedDate()); }); });
  connect(month_, &QCalendarWidget::currentPageChanged, this,
          [this, guarded](int year, int month) { guarded([&] { ShowMonth(year, month); }); });
  connect(day_, &DayView::AppointmentActivated, this, [this, guarded](std::int32_t id) {
    guarded([&] {
      WithBusyStatus(window_.WindowPrompts(), CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Getting appointment details")),
                     [&] { window_.TheDesk().openers.Open("qmAppointments", id); });
    });
  });
  connect(day_, &DayView::SlotActivated, this, [this, guarded](const QDateTime& start) {
    guarded([&] {
      window_.TheDesk().openers.CreateForPeriod("qmAppointments", start, start.addSecs(DayView::kSlotMinutes * 60));
    });
  });
  connect(day_, &DayView::PopUpRequested, this, &CalendarPage::PopUp);
  // The window's New Appointment starts at the chosen slot from whichever page it is asked.
  connect(day_, &DayView::SlotSelected, this, [this](const std::optional<QDateTime>& start) {
    // Zero stands for no slot chosen; otherwise the slot's start is stored as its OLE value.
    window_.TheDesk().lists.selections.calendar_slot = start ? ToOleDateTime(*start).value : 0;
  });
  // Any reset of the appointments model redraws the bold days and the day view.
  connect(&Appointments(window_).Model(), &QAbstractItemModel::modelReset, this, &CalendarPage::RefreshView);
  // Runs only after all four commands exist, since it looks each one up by name.
  Retranslate();
}

QAction* CalendarPage::Command(const char* name) const { return commands_.at(name); }

MainWindow::PageContent CalendarPage::Content() {
  MainWindow::PageContent content;
  content.view = this;
  content.new_item = window_.Command("actNewAppointment");
  content.print = Command("actPrintAppointments");
  content.preview = Command("actPreviewAppointments");
  content.refresh = Command("actRefreshAppointments");
  content.remove = Command("actDeleteAppointments");
  content.first_load = [this] { FirstLoad(); };
  content.visit = [this] { RefreshView(); };  // the home page's link may have chosen today
  return content;
}

void CalendarPage::FirstLoad() {
  DeskhubLists& lists = window_.TheDesk().lists;
  WithBusyStatus(window_.WindowPrompts(), CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Getting appointments")), [&] {
    // An origin of zero means no month has been loaded yet, so the first of the current month is
    // used: on 17 March the origin becomes 1 March.
    if (lists.selections.calendar_origin == 0) {
      const QDate today = QDate::currentDate();
      lists.SetCalendarOrigin(OleOf(QDate(today.year(), today.month(), 1)));  // loads the list
    } else {
      lists.List("refAppointments").Subscriber().EnsureLoaded();
    }
  });
  // Drawn after the busy status ends, from whatever the load left in the model.
  RefreshView();
}

void CalendarPage::RefreshView() {
  const QDate chosen = DateOf(window_.TheDesk().lists.selections.calendar_date);
  // The chosen day lies in the month shown (ShowMonth keeps it there), so this never turns the
  // page back; the day chosen elsewhere (the home page's today) turns it once, loading its list.
  if (month_->selectedDate() != chosen) month_->setSelectedDate(chosen);
  MarkDays();
  std::vector<DayAppointment> day;
  // Keeps an appointment when the chosen day lies between its start and end dates inclusive, so
  // one from the 3rd at 22:00 to the 4th at 01:00 shows on both days.
  for (DayAppointment& appointment : LoadedAppointments(Appointments(window_).Model()))
    if (appointment.span.start.date() <= chosen && appointment.span.end.date() >= chosen)
      day.push_back(std::move(appointment));
  day_->ShowDay(chosen, std::move(day));
  day_title_->setText(QLocale().toString(chosen, QLocale::LongFormat));
}

void CalendarPage::MarkDays() {
  // A null date clears the format of every day, so days whose appointments are gone lose their
  // bold.
  month_->setDateTextFormat({}, {});
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  // Bolds each day from an appointment's start date to its end date inclusive; an end before the
  // start marks no day.
  for (const DayAppointment& appointment : LoadedAppointments(Appointments(window_).Model()))
    for (QDate day = appointment.span.start.date(); day <= appointment.span.end.date(); day = day.addDays(1))
      month_->setDateTextFormat(day, bold);
}

void CalendarPage::SelectDate(QDate date) {
  DeskhubLists& lists = window_.TheDesk().lists;
  // Returns early when the day is already stored, so the selectionChanged raised by RefreshView's
  // own setSelectedDate ends here.
  if (date == DateOf(lists.selections.calendar_date)) return;
  lists.SetCalendarDate(OleOf(date));
  RefreshView();
}

void CalendarPage::ShowMonth(int year, int month) {
  DeskhubLists& lists = window_.TheDesk().lists;
  const QDate first(year, month, 1);
  // The day clicked in the new month (a grey day of the next one), else the same day of the month
  // as before, so that the day view shows a day of the appointments loaded.
  const QDate selected = month_->selectedDate();
  // Clamps the old day to the new month's length: the 31st, paged to a 30-day month, gives min(31,
  // 30) = 30, and first.addDays(29) is the 30th.
  const int day = std::min(DateOf(lists.selections.calendar_date).day(), first.daysInMonth());
  const QDate chosen = selected.year() == year && selected.month() == month ? selected : first.addDays(day - 1);
  // The date is stored before the origin, so a refresh during the load already finds a day inside
  // the new month.
  lists.SetCalendarDate(OleOf(chosen));
  WithBusyStatus(window_.WindowPrompts(),
                 CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Getting appointment list")),
                 [&] { lists.SetCalendarOrigin(OleOf(first)); });
  RefreshView();
}

void CalendarPage::DeleteAppointment() {
  const DayAppointment* appointment = day_->SelectedAppointment();
  // With nothing selected in the day view, the command does nothing.
  if (appointment == nullptr) return;
  const std::int32_t id = appointment->id;
  if (!window_.WindowPrompts().AskConfirm(
          CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Are you sure you want to delete the selected appointment?"))))
    return;
  ServerList& list = Appointments(window_);
  bool deleted = false;
  WithBusyStatus(window_.WindowPrompts(), CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Deleting appointment")), [&] {
    // The row is found again by Id in the loaded table; if it is missing, the throw leaves through
    // the command's RunShowingErrors wrapper.
    const std::optional<std::size_t> row = list.Model().Table().Locate("Id", data::Value(id));
    if (!row)
      throw std::runtime_error(
          CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Unable to locate event id %1")).arg(id).toStdString());
    // deleted carries the result of SendRowChanges out of the busy status; the list is fetched
    // again only when it is true.
    deleted = SendRowChanges(list, [&](ListTableModel& rows) { rows.DeleteRow(static_cast<int>(*row)); });
  });
  if (deleted) Refresh();
}

void CalendarPage::Refresh() {
  // Asks the window to run spkAppointments while the status shows the text.
  window_.SpeakWithStatus("spkAppointments", CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Getting appointments")));
}

QString CalendarPage::DayReport() const {
  const QLocale locale;
  const ListTableModel& rows = Appointments(window_).Model();
  // Every text from the list or from translations is HTML-escaped before it goes into the report.
  QString html = "<html><body><h2>" + CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Appointments")).toHtmlEscaped() + " - " +
                 locale.toString(day_->Day(), QLocale::LongFormat).toHtmlEscaped() + "</h2>";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>";
  for (const char* head : {QT_TRANSLATE_NOOP("CalendarPage", "Description"), QT_TRANSLATE_NOOP("CalendarPage", "Start"),
                           QT_TRANSLATE_NOOP("CalendarPage", "End")})
    html += "<th align=\"left\">" + CalendarPageText(head).toHtmlEscaped() + "</th>";
  html += "</tr>";
  // A null date leaves its cell empty; other dates use the locale with MomentFormat.
  auto date_text = [&](const data::Value& value) {
    return value.IsNull() ? QString() : locale.toString(ToQDateTime(value.AsDateTime()), MomentFormat());
  };
  // The rows come as model indices from CalendarDayAppointments, not from the day view's own
  // filter.
  for (const int row : window_.TheDesk().lists.CalendarDayAppointments()) {
    const data::Value& text = rows.Value(row, "Description");
    html += "<tr><td>" + QString::fromStdString(text.IsNull() ? std::string() : text.AsString()).toHtmlEscaped() +
            "</td><td>" + date_text(rows.Value(row, "StartDate")).toHtmlEscaped() + "</td><td>" +
            date_text(rows.Value(row, "EndDate")).toHtmlEscaped() + "</td></tr>";
  }
  // PrintedNote is appended unescaped, as HTML.
  html += "</table>" + PrintedNote() + "</body></html>";
  return html;
}

void CalendarPage::Print(bool preview) {
  QTextDocument report;
  // The report is built again from DayReport on each print, so it follows the latest list.
  report.setHtml(DayReport());
  PrintReport(&window_, report, preview, CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Appointments")));
}

void CalendarPage::PopUp(const QPoint& global, bool on_appointment) {
  // Delete is offered only over an appointment; exec blocks until the menu closes, and the menu is
  // freed on return.
  QMenu menu(this);
  menu.addAction(window_.Command("actNewAppointment"));
  if (on_appointment) {
    menu.addSeparator();
    menu.addAction(Command("actDeleteAppointments"));
  }
  menu.addSeparator();
  menu.addAction(window_.Command("actWhatsThis"));
  menu.exec(global);
}

void CalendarPage::Retranslate() {
  Command("actPrintAppointments")->setText(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Print")));
  Command("actPrintAppointments")
      ->setToolTip(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Print the appointments of the chosen day")));
  Command("actPreviewAppointments")->setText(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Preview")));
  Command("actPreviewAppointments")
      ->setToolTip(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Preview the appointments of the chosen day")));
  Command("actRefreshAppointments")->setText(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Refresh")));
  Command("actRefreshAppointments")
      ->setToolTip(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Get the most recent data from your server")));
  Command("actDeleteAppointments")->setText(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Delete")));
  Command("actDeleteAppointments")
      ->setToolTip(CalendarPageText(QT_TRANSLATE_NOOP("CalendarPage", "Delete the selected appointment")));
  // The day title is set again in the new language's long date form.
  day_title_->setText(QLocale().toString(day_->Day(), QLocale::LongFormat));
}

void CalendarPage::changeEvent(QEvent* event) {
  // The texts are set before the base handler sees the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

}  // namespace vex::client
