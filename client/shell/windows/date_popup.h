// The calendar pop-up of a date editor whose least date stands for no date: while the editor holds
// none, the pop-up opens on today, chosen in the calendar only; the editor's date changes when the
// user picks a day, so that Escape leaves the field as it was.
#pragma once

class QDateTimeEdit;

namespace vex::client {

// For an editor with its calendar pop-up turned on, for the editor's life.
void OpenPopUpOnTodayWhileEmpty(QDateTimeEdit& edit);

}  // namespace vex::client
