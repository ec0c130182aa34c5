#include "client/shell/lists/typed_date.h"

#include <QRegularExpression>
#include <QStringList>

namespace vex::client {

namespace {

// Far beyond any date with its time: a longer text is no date, read no further.
constexpr qsizetype kLongest = 100;

// A time of day closing the text: "09:30", "9:30:15", "9:30 PM", ISO's "T09:30".
const QRegularExpression kClock(
    QStringLiteral("^(.*?)(?:\\s+|T)([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?(?:\\s*([AaPp])\\.?\\s*[Mm]\\.?)?$"));
const QRegularExpression kCompactIso(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
const QRegularExpression kSeparators(QStringLiteral("[\\s/.,\\-]+"));
const QRegularExpression kDigits(QStringLiteral("^[0-9]+$"));

// Lower case without accents, so that "dec", "DÉC." and "déc" name one month.
QString Folded(const QString& word) {
  QString folded;
  for (const QChar c : word.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing && c != u'.') folded += c.toLower();
  }
  return folded;
}

// The month the language names so (long or short name), 0 for none.
int MonthNamed(const QString& word, const QLocale& locale) {
  const QString typed = Folded(word);
  for (int month = 1; month <= 12; ++month) {
    for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
      if (typed == Folded(locale.monthName(month, format)) ||
          typed == Folded(locale.standaloneMonthName(month, format)))
        return month;
    }
  }
  return 0;
}

bool IsDayName(const QString& word, const QLocale& locale) {
  const QString typed = Folded(word);
  for (int day = 1; day <= 7; ++day) {
    for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
      if (typed == Folded(locale.dayName(day, format))) return true;
    }
  }
  return false;
}

// Day, month and year in the order the language's short form writes them ("dMy", "Mdy", "yMd").
QString PartOrder(const QLocale& locale) {
  QString order;
  for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
    if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c)) order += c;
  }
  return order.size() == 3 ? order : QStringLiteral("dMy");
}

// Four digits as written; one or two in the century that puts them within fifty years from now.
int YearOf(const QString& digits) {
  const int year = digits.toInt();
  if (digits.size() == 4) return year;
  if (digits.size() > 2) return 0;
  const int latest = QDate::currentDate().year() + 50;
  const int in_century = latest / 100 * 100 + year;
  return in_century > latest ? in_century - 100 : in_century;
}

QDate DateOf(const QString& text, const QLocale& locale) {
  if (const auto compact = kCompactIso.match(text); compact.hasMatch())
    return QDate(compact.captured(1).toInt(), compact.captured(2).toInt(), compact.captured(3).toInt());
  QStringList parts = text.split(kSeparators, Qt::SkipEmptyParts);
  if (parts.size() == 4 && IsDayName(parts.front(), locale)) parts.removeFirst();
  if (parts.size() != 3) return {};
  QStringList numbers;
  int month = 0;
  for (const QString& part : parts) {
    if (kDigits.match(part).hasMatch()) {
      numbers.append(part);
    } else if (month != 0 || (month = MonthNamed(part, locale)) == 0) {
      return {};
    }
  }
  QString day;
  QString year;
  if (month != 0) {  // the year is the number of four digits first, else the last number
    const bool year_first = numbers.front().size() == 4;
    year = numbers[year_first ? 0 : 1];
    day = numbers[year_first ? 1 : 0];
  } else {
    const QString order = numbers.front().size() == 4 ? QStringLiteral("yMd") : PartOrder(locale);
    day = numbers[order.indexOf(u'd')];
    year = numbers[order.indexOf(u'y')];
    const QString& month_digits = numbers[order.indexOf(u'M')];
    if (month_digits.size() > 2) return {};
    month = month_digits.toInt();
  }
  if (day.size() > 2) return {};
  return QDate(YearOf(year), month, day.toInt());
}

std::optional<QTime> TimeOf(const QRegularExpressionMatch& clock) {
  int hour = clock.captured(2).toInt();
  if (const QString half = clock.captured(5).toUpper(); !half.isEmpty()) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half == u"P" ? 12 : 0);
  }
  const QTime time(hour, clock.captured(3).toInt(), clock.captured(4).toInt());
  return time.isValid() ? std::optional(time) : std::nullopt;
}

}  // namespace

std::optional<TypedDate> ReadTypedDate(const QString& text, const QLocale& locale) {
  const QString typed = text.simplified();
  if (typed.isEmpty() || typed.size() > kLongest) return std::nullopt;
  TypedDate read;
  QString date = typed;
  if (const auto clock = kClock.match(typed); clock.hasMatch()) {
    read.time = TimeOf(clock);
    if (!read.time) return std::nullopt;
    date = clock.captured(1);
  }
  read.date = DateOf(date, locale);
  if (!read.date.isValid()) return std::nullopt;
  return read;
}

}  // namespace vex::client
