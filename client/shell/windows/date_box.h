// The one box of a date, or of a date with its time of day, that every window uses. It holds its
// value on the wall clock (WallClock): a date is a date, whatever the zone's clock does that day.
// It shows the value in the language's short form, the year whole, and reads what is typed when it
// is left (Tab, Enter, a click elsewhere, a command committing it before a save) as ReadTypedDate
// reads it: the language's forms and ISO. Emptied, it holds no date, unless a date is required:
// then an empty box is refused as a text it cannot read is. A text it cannot read is refused, and
// so is a date outside the box's range and a time of day the local clock skips that day (typed, or
// a moment's; a date given alone to a date and time box keeps the time held as a date does, and the
// value held typed again is taken as it stands):
// it stays as typed, the box says why and keeps the focus, and nothing is handed on; left again
// unchanged, it stays unread, and a save or OK says so again. Its button opens a calendar on the
// box's date, or on today while it is empty; a day chosen there is taken or refused as a typed
// date alone, Escape leaves the box as it was.
#pragma once

#include <QDateTime>
#include <QLineEdit>
#include <optional>

#include "client/shell/lists/refusing_editor.h"
#include "client/shell/lists/wall_clock.h"

class QAction;
class QCalendarWidget;

namespace vex::client {

class DateBox : public QLineEdit, public RefusingEditor {
  Q_OBJECT

 public:
  // kMoment: a date with its time on the calendar's 24-hour clock (MomentFormat).
  enum Kind { kDate, kDateAndTime, kMoment };
  explicit DateBox(Kind kind = kDate, QWidget* parent = nullptr);

  // Invalid for none; a date alone is at midnight.
  QDateTime Value() const { return value_; }
  // Shown as not typed, whatever range or clock it falls outside; nothing is handed on.
  void SetValue(const QDateTime& value);
  // An emptied box is refused as a text it cannot read is; the value held stays.
  void RequireDate() { required_ = true; }
  // The first and last values the box takes (wall clock); the years 1 to 9999 until set.
  void SetRange(const QDateTime& first, const QDateTime& last);
  // Takes the day as one chosen in the calendar (the time of day held stays) and hands it on, or
  // refuses it as a typed one.
  void ChooseDay(const QDate& day);
  // Reads what the user typed, as leaving the box does; false when it was refused (the box said why).
  bool Take();
  // Opens the calendar pop-up, as its button does.
  void OpenCalendar();
  QCalendarWidget* Calendar() const { return calendar_; }

 signals:
  // The user typed or chose a value; invalid for none.
  void ValueTaken(const QDateTime& value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  // Enter takes the text first; a refused one goes no further (a dialog's default button stays).
  void keyPressEvent(QKeyEvent* event) override;
  // A value shown, not typed, is shown again in the new language's form; a read-only box offers no
  // calendar.
  void changeEvent(QEvent* event) override;

 private:
  // Takes what was typed, or refuses it saying why; the user leaving a text he was told of
  // unchanged, unless `asked`, goes on without a word.
  bool Read(bool asked);
  // The time of day a date given alone keeps.
  QTime HeldTime() const;
  // Why the box does not take a date it read; empty when it takes it.
  QString Refusal(const QDateTime& value, bool time_typed) const;
  QString Unread(const QString& typed) const;
  QString Shown(const QDateTime& value) const;
  void Hand(const QDateTime& value);
  void Tell(const QString& refusal);

  Kind kind_;
  QDateTime value_;
  QDateTime first_;
  QDateTime last_;
  QCalendarWidget* calendar_;
  QAction* open_calendar_;
  std::optional<QString> told_;  // the text refused last, while it is shown
  bool required_ = false;
  bool telling_ = false;
};

}  // namespace vex::client
