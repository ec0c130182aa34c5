#include "client/shell/windows/date_box.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include "client/shell/lists/typed_date.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/windows/dialog_prompts.h"

namespace vex::client {

namespace {

// Far more than any form of a date with its time takes.
constexpr int kLongestText = 64;

// The arrow the style draws on a drop-down box, so that the calendar's button looks like one.
QIcon DropDownArrow(const QWidget& box) {
  QPixmap arrow(16, 16);
  arrow.fill(Qt::transparent);
  QPainter painter(&arrow);
  QStyleOption option;
  option.initFrom(&box);
  option.rect = arrow.rect();
  box.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, &box);
  return arrow;
}

}  // namespace

DateBox::DateBox(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind), calendar_(new QCalendarWidget(this)) {
  setMaxLength(kLongestText);
  SetRange(WallClock(QDate(1, 1, 1)), WallClock(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
  calendar_->setWindowFlags(Qt::Popup);
  calendar_->hide();
  const auto choose = [this](const QDate& day) {
    calendar_->hide();
    ChooseDay(day);
  };
  connect(calendar_, &QCalendarWidget::clicked, this, choose);
  connect(calendar_, &QCalendarWidget::activated, this, choose);
  open_calendar_ = addAction(DropDownArrow(*this), QLineEdit::TrailingPosition);
  open_calendar_->setObjectName("actCalendar");
  connect(open_calendar_, &QAction::triggered, this, &DateBox::OpenCalendar);
}

void DateBox::SetValue(const QDateTime& value) {
  value_ = value;
  ForgetRefusal();
  told_.reset();
  setText(Shown(value_));
}

void DateBox::SetRange(const QDateTime& first, const QDateTime& last) {
  first_ = first;
  last_ = last;
  calendar_->setDateRange(first.date(), last.date());
}

void DateBox::ChooseDay(const QDate& day) {
  const QDateTime chosen = WallClock(day, HeldTime());
  const QString refusal = Refusal(chosen, false);
  if (refusal.isEmpty()) return Hand(chosen);
  // Shown as if typed, to be corrected where it stands.
  setText(Shown(chosen));
  setModified(true);
  told_ = text();
  Refuse();
  Tell(refusal);
}

bool DateBox::Take() { return Read(true); }

bool DateBox::Read(bool asked) {
  if (!isModified()) return true;
  const QString typed = text().trimmed();
  if (typed.isEmpty() && !required_) {
    Hand({});
    return true;
  }
  const std::optional<TypedDate> read = ReadTypedDate(typed);
  const bool readable = read && (kind_ != kDate || !read->time);
  // A date alone keeps the time of day the box held.
  const QDateTime value = readable ? WallClock(read->date, read->time.value_or(HeldTime())) : QDateTime();
  // The value held, typed again, is taken as it stands; only a time of day typed is put to the clock.
  const QString refusal = !readable ? Unread(typed) : value == value_ ? QString() : Refusal(value, read->time.has_value());
  if (refusal.isEmpty()) {
    Hand(value);
    return true;
  }
  if (!asked && typed == told_) {
    ForgetRefusal();  // left as it is once told (for Cancel, say): a save or OK tells again
    return false;
  }
  told_ = typed;
  Refuse();
  Tell(refusal);
  return false;
}

QTime DateBox::HeldTime() const { return kind_ != kDate && value_.isValid() ? value_.time() : QTime(0, 0); }

QString DateBox::Refusal(const QDateTime& value, bool time_typed) const {
  if (value < first_ || value > last_)
    return tr("%1 is out of range. Type a date from %2 to %3.").arg(Shown(value), Shown(first_), Shown(last_));
  // A date given alone to a box whose time is optional is a date, the time held kept on the wall
  // clock; an appointment's time is always one the clock must show.
  if ((time_typed || kind_ == kMoment) && SkippedByTheClock(value))
    return tr("%1 does not exist here: the clock skips that time on that day. Type a time before or after the "
              "change of time.")
        .arg(Shown(value));
  return {};
}

void DateBox::OpenCalendar() {
  if (isReadOnly()) return;
  {
    const QSignalBlocker quiet(calendar_);  // a selection shown is no day chosen
    calendar_->setSelectedDate(value_.isValid() ? value_.date() : QDate::currentDate());
  }
  calendar_->adjustSize();
  calendar_->move(mapToGlobal(rect().bottomLeft()));
  calendar_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window coming in front (the refusal's own box among them) or the calendar opening
  // leaves the text to be read when the box itself is left.
  if (telling_ || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // A command committing the box before it saves (CommitTypedEditor) leaves it for no reason of
  // the user's: it asks for the text.
  Read(event->reason() == Qt::OtherFocusReason);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Take()) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
    OpenCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && !isModified()) setText(Shown(value_));
  if (event->type() == QEvent::ReadOnlyChange) open_calendar_->setVisible(!isReadOnly());
  QLineEdit::changeEvent(event);
}

QString DateBox::Shown(const QDateTime& value) const {
  if (!value.isValid()) return {};
  const QLocale locale;
  switch (kind_) {
    case kDate:
      return locale.toString(value.date(), ShortDateFormat(locale));
    case kDateAndTime:
      return locale.toString(value, ShortDateTimeFormat(locale));
    case kMoment:
      return locale.toString(value, MomentFormat());
  }
  return {};
}

void DateBox::Hand(const QDateTime& value) {
  SetValue(value);
  emit ValueTaken(value_);
}

QString DateBox::Unread(const QString& typed) const {
  const QTime now = QTime::currentTime();
  const QDateTime example =
      WallClock(QDate::currentDate(), kind_ == kDate ? QTime(0, 0) : QTime(now.hour(), now.minute()));
  const QString iso =
      example.toString(kind_ == kDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm"));
  return typed.isEmpty() ? tr("A date is needed. Type a date such as %1 or %2.").arg(Shown(example), iso)
                         : tr("%1 is not a date. Type a date such as %2 or %3.").arg(typed, Shown(example), iso);
}

void DateBox::Tell(const QString& refusal) {
  telling_ = true;
  DialogPrompts(window(), nullptr).ShowError(refusal);
  telling_ = false;
  if (isVisible()) setFocus();  // the text stays to be corrected
}

}  // namespace vex::client
