// A date as a person types it into a date box: the language's way ("24 Dec 2026", "24/12/2026",
// its month names short or long, any case, accents or not, "." "/" "-" or spaces between the
// parts, day, month and year in the order of the language's short form) or ISO ("2026-12-24",
// "20261224"), optionally followed by a time of day ("09:30", "9:30 PM", ISO's "T09:30:00"). A
// two-digit year is the one of the century that puts it within fifty years from now.
#pragma once

#include <QDate>
#include <QLocale>
#include <QTime>
#include <optional>

namespace vex::client {

struct TypedDate {
  QDate date;
  std::optional<QTime> time;  // none when only a date was typed
};

// None for a text that is no date (an empty one included).
std::optional<TypedDate> ReadTypedDate(const QString& text, const QLocale& locale = QLocale());

}  // namespace vex::client
