// The record window of one appointment of the user's calendar: what, where, from when to when,
// and whether the server sends a reminder and how many minutes before. A start moved past the
// end, or an end moved before the start, is repaired with a 30-minute span once the value is
// finished (Enter, the focus leaving, a pop-up choice), never while it is being typed.
#pragma once

#include <QDateTime>

#include "client/helpdesk/people/widget_texts.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/record_window.h"

class QFormLayout;
class QSpinBox;

namespace vex::client {

class BoundFields;
class DateBox;
class FieldEditors;

class AppointmentWindow : public RecordWindow {
  Q_OBJECT
 public:
  explicit AppointmentWindow(Desk& desk);

  static AppointmentWindow* Open(Desk& desk, std::int32_t id);
  // A new appointment for the period (a calendar slot), shown; a time in it the local clock skips is
  // past the change (MadeOnTheClock).
  static AppointmentWindow* CreateForPeriod(Desk& desk, const QDateTime& start, const QDateTime& end);

  DateBox* StartEditor() const { return start_; }
  DateBox* EndEditor() const { return end_; }
  // The "Notice (minutes)" editor, whose row shows while Reminder is checked.
  QSpinBox* NoticeEditor() const { return notice_; }

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "AppointmentDetails"; }
  void Retranslate() override;

 private:
  void SetPeriod(const QDateTime& start, const QDateTime& end);
  void FieldEdited(const std::string& field);
  void ShowNotice();

  Desk& desk_;
  WidgetTexts texts_;
  FieldEditors* editors_;
  BoundFields* fields_;
  DateBox* start_;
  DateBox* end_;
  QFormLayout* form_;
  QSpinBox* notice_ = nullptr;
};

}  // namespace vex::client
