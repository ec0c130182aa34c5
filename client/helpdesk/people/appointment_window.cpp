/*
 * Shows one appointment record in a window of editors bound to the Appointments table. Every edit
 * of a bound field comes back through FieldEdited. An edit to the start or end is repaired with
 * StartMoved or EndMoved and written back through SetPeriod. New appointments go through
 * CreateForPeriod, which sets reminder defaults and a period fitted by MadeOnTheClock. Toggling
 * Reminder shows or hides the notice row, and saving or deleting asks the desk to refresh its
 * appointment lists.
 */
#include "client/helpdesk/people/appointment_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/helpdesk/people/appointment_period.h"
#include "client/helpdesk/people/bound_fields.h"
#include "client/helpdesk/people/details_report.h"
#include "client/helpdesk/people/people_operations.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/field_editors.h"

namespace vex::client {
namespace {

using data::FieldType;

// The reminder notice, in minutes, that a new appointment starts with.
constexpr int kDefaultNotice = 15;

// A null date yields an empty string, so the report shows a blank rather than a bogus date.
QString MomentText(const data::Value& value) {
  return value.IsNull() ? QString() : QLocale().toString(DateTimeOf(value), MomentFormat());
}

}  // namespace

AppointmentWindow::AppointmentWindow(Desk& desk)
    : RecordWindow("frmAppointmentDetails", desk.access, desk.check, "Appointments", AppointmentOperations()),
      desk_(desk),
      editors_(new FieldEditors(Item().Table(), "People", this)),
      fields_(new BoundFields(Item().Table(), this)),
      start_(fields_->Moment("dtStartDate", "StartDate")),
      end_(fields_->Moment("dtEndDate", "EndDate")),
      form_(new QFormLayout) {
  // The start may not enter the last 30 minutes of the range, nor the end the first 30, so
  // StartMoved adding and EndMoved subtracting kAppointmentMinutes stay inside the dates the
  // editors accept.
  start_->SetRange(EarliestPeriod().start, LatestPeriod().start);
  end_->SetRange(EarliestPeriod().end, LatestPeriod().end);
  // form_ is kept as a member so ShowNotice can later hide or show the notice row.
  QFormLayout* form = form_;
  editors_->Line(*form, "txtDescription", "Description", QT_TRANSLATE_NOOP("People", "Description"), 255,
                 QT_TRANSLATE_NOOP("People", "A quick description of the appointment"));
  editors_->Line(*form, "txtLocation", "Location", QT_TRANSLATE_NOOP("People", "Location"), 255,
                 QT_TRANSLATE_NOOP("People", "The location where the appointment will take place"));
  auto* today = texts_.Text(new QPushButton, QT_TRANSLATE_NOOP("People", "Today"));
  today->setObjectName("btnToday");
  auto* start_line = new QHBoxLayout;
  start_line->addWidget(start_, 1);
  start_line->addWidget(today);
  form->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Start")), start_line);
  texts_.Hint(start_, QT_TRANSLATE_NOOP("People", "When the appointment should start"));
  form->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "End")), end_);
  texts_.Hint(end_, QT_TRANSLATE_NOOP("People", "When the appointment should finish"));
  QCheckBox* reminder = fields_->Check("chkReminder", "Reminder");
  form->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Reminder")),
               texts_.Hint(reminder, QT_TRANSLATE_NOOP("People",
                                                       "Check this box to have VEX Server send you a reminder for the "
                                                       "appointment")));
  // The bound range is 0 to 10080 minutes (7 × 24 × 60, one week). The editor is kept in notice_
  // because setRowVisible locates its row by this widget.
  notice_ = texts_.Hint(fields_->Count("txtNotice", "Notice", 0, 10080),
                        QT_TRANSLATE_NOOP("People", "How far in avance VEX Server should send you a reminder"));
  form->addRow(texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People", "Notice (minutes)")), notice_);
  editors_->Memo(*form, "txtNotes", "Notes", QT_TRANSLATE_NOOP("People", "Notes"));

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(texts_.Text(NewHeading(), QT_TRANSLATE_NOOP("People", "Appointment Details")));
  layout->addLayout(form, 1);
  setCentralWidget(page);
  resize(660, 480);
  // The delete action is shortcut to Ctrl+Delete.
  DeleteAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

  // Each edit of a bound field arrives here with that field's name.
  connect(fields_, &BoundFields::Edited, this, &AppointmentWindow::FieldEdited);
  connect(today, &QPushButton::clicked, this, [this] {
    start_->ChooseDay(QDate::currentDate());  // the editor writes the field and the end follows
  });
  connect(DeleteAction(), &QAction::triggered, this, [this] {
    DeleteFromWindow(desk_, *this, Prompts(), AppointmentOperations().update,
                     tr("Are you sure you want to delete this appointment?"), tr("Deleting appointment"),
                     [&desk = desk_] {
                       RunWithStatus(desk.prompts, tr("Getting appointments"),
                                     [&] { desk.lists.List("refAppointments").Subscriber().Refresh(); });
                     });
  });
}

// Fetches the record by id and builds a fresh window for it through the factory lambda.
AppointmentWindow* AppointmentWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<AppointmentWindow>(desk.access, id, AppointmentOperations().fetch,
                                     [&] { return new AppointmentWindow(desk); });
}

AppointmentWindow* AppointmentWindow::CreateForPeriod(Desk& desk, const QDateTime& start, const QDateTime& end) {
  return RecordWindow::CreateNew<AppointmentWindow>([&] { return new AppointmentWindow(desk); },
                                                    [&](AppointmentWindow& window) {
                                                      // New appointments start without a reminder, with
                                                      // the default notice, and with a period fitted to
                                                      // the local clock before it is stored.
                                                      window.Item().Set("Reminder", false);
                                                      window.Item().Set("Notice", kDefaultNotice);
                                                      const Period made = MadeOnTheClock({start, end});
                                                      window.SetPeriod(made.start, made.end);
                                                    });
}

// Both fields are always written together, converted to OLE date values.
void AppointmentWindow::SetPeriod(const QDateTime& start, const QDateTime& end) {
  Item().Set("StartDate", ToOleDateTime(start));
  Item().Set("EndDate", ToOleDateTime(end));
}

void AppointmentWindow::FieldEdited(const std::string& field) {
  // A Reminder change only toggles the notice row; edits to any field other than the two dates
  // need no repair.
  if (field == "Reminder") return ShowNotice();
  if (field != "StartDate" && field != "EndDate") return;
  // The period is read back from the stored values, which the editor has already written.
  const Period held{DateTimeOf(Item().Get("StartDate")), DateTimeOf(Item().Get("EndDate"))};
  // The edited field decides which side is kept. A start moved past the end drags the end along,
  // and an end moved before the start drags the start back.
  const Period repaired = field == "StartDate" ? StartMoved(held) : EndMoved(held);
  // A period that needed no repair leaves nothing to write or redisplay.
  if (repaired == held) return;
  SetPeriod(repaired.start, repaired.end);
  // The editors are redisplayed so they show the repaired values written directly to the item.
  fields_->Show();
}

void AppointmentWindow::ShowNotice() {
  const data::Value& reminder = Item().Get("Reminder");
  // A null Reminder counts as unchecked and hides the notice row.
  form_->setRowVisible(notice_, !reminder.IsNull() && reminder.AsBoolean());
}

QString AppointmentWindow::Caption() const {
  const QString description = FieldText(Item().Table(), "Description");
  // The caption falls back to the generic title until a description is entered.
  return description.isEmpty() ? tr("Appointment Details") : description;
}

// Fields of an unsaved record, with Id as the key; the 255 lengths match the line editors' limits.
data::Fields AppointmentWindow::NewItemFields() const {
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},      {"OwnerId", FieldType::kInt32, 0, 0},
          {"Description", FieldType::kString, 255, 0},        {"Location", FieldType::kString, 255, 0},
          {"StartDate", FieldType::kDateTime, 0, 0},          {"EndDate", FieldType::kDateTime, 0, 0},
          {"Reminder", FieldType::kBoolean, 0, 0},            {"Notice", FieldType::kInt32, 0, 0},
          {"Notes", FieldType::kMemo, 0, 0}};
}

void AppointmentWindow::ShowItem() {
  editors_->Show();
  fields_->Show();
  ShowNotice();
  // Delete is hidden for a record that has not been saved yet.
  DeleteAction()->setVisible(!Item().IsNew());
}

bool AppointmentWindow::SaveItem() {
  // A failed save returns false without refreshing anything.
  if (!Item().Save()) return false;
  SpeakWithStatus(desk_, Prompts(), "spkAppointments", tr("Getting appointments"));
  return true;
}

void AppointmentWindow::OpenNewItem() {
  // An appointment created from this window starts at the current minute and lasts 30 minutes.
  const Period period = DefaultPeriod(NowToTheMinute());
  CreateForPeriod(desk_, period.start, period.end);
}

QString AppointmentWindow::ItemReport() const {
  DetailsReport report(tr("Appointment Details"));
  const data::Value& reminder = Item().Get("Reminder");
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Description")), FieldText(Item().Table(), "Description"));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Location")), FieldText(Item().Table(), "Location"));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Start")), MomentText(Item().Get("StartDate")));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "End")), MomentText(Item().Get("EndDate")));
  // A null Reminder reports as unchecked, consistent with ShowNotice.
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Reminder")), CheckText(!reminder.IsNull() && reminder.AsBoolean()));
  report.Value(tr("Notice"), FieldText(Item().Table(), "Notice"));
  report.Value(PeopleText(QT_TRANSLATE_NOOP("People", "Notes")), FieldText(Item().Table(), "Notes"));
  return report.Html();
}

void AppointmentWindow::Retranslate() {
  editors_->Retranslate();
  texts_.Retranslate();
  // The window's own editors and texts are retranslated before the base window.
  RecordWindow::Retranslate();
}

}  // namespace vex::client
