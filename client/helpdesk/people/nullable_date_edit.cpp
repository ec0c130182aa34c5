/*
 * Lets a date editor hold no date. Its minimum date, kNone, stands for empty and shows as a blank
 * special-value text, and Value and SetValue convert between it and an invalid QDate.
 */
#include "client/helpdesk/people/nullable_date_edit.h"

#include <QKeyEvent>

#include "client/shell/windows/date_popup.h"

namespace vex::client {
namespace {

// The editor's lowest date stands for none.
const QDate kNone(1900, 1, 1);

}  // namespace

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setMinimumDate(kNone);
  setSpecialValueText(QStringLiteral(" "));
  setDate(kNone);
  OpenPopUpOnTodayWhileEmpty(*this);
  // dateChanged fires for SetValue too; SetValue raises setting_ around its setDate, so only user
  // changes reach ValueEdited.
  connect(this, &QDateEdit::dateChanged, this, [this](const QDate&) {
    if (!setting_) emit ValueEdited(Value());
  });
}

QDate NullableDateEdit::Value() const { return date() == kNone ? QDate() : date(); }

void NullableDateEdit::SetValue(const QDate& date) {
  setting_ = true;
  setDate(date.isValid() ? date : kNone);
  setting_ = false;
}

void NullableDateEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    // Setting kNone goes through dateChanged, so emptying by key reports ValueEdited with an
    // invalid date.
    setDate(kNone);
    return;
  }
  QDateEdit::keyPressEvent(event);
}

}  // namespace vex::client
