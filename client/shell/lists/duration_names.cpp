/*
 * Names time units in the language in force and writes a minute count as text: LanguageUnitName
 * picks a translatable singular or plural name, and DurationText hands it to a fresh DurationValue
 * that chooses the largest dividing unit.
 */
#include "client/shell/lists/duration_names.h"

#include <QLocale>

#include "client/shell/session/prompts.h"

namespace vex::client {
namespace {

// Both tables are indexed by the TimeUnit's number, so their order must follow the enumeration;
// the names are only marked for translation here and are translated when asked.
constexpr const char* kOne[] = {QT_TRANSLATE_NOOP("Durations", "Minute"), QT_TRANSLATE_NOOP("Durations", "Hour"),
                                QT_TRANSLATE_NOOP("Durations", "Day"),    QT_TRANSLATE_NOOP("Durations", "Week"),
                                QT_TRANSLATE_NOOP("Durations", "Month"),  QT_TRANSLATE_NOOP("Durations", "Year")};
constexpr const char* kMany[] = {QT_TRANSLATE_NOOP("Durations", "Minutes"), QT_TRANSLATE_NOOP("Durations", "Hours"),
                                 QT_TRANSLATE_NOOP("Durations", "Days"),    QT_TRANSLATE_NOOP("Durations", "Weeks"),
                                 QT_TRANSLATE_NOOP("Durations", "Months"),  QT_TRANSLATE_NOOP("Durations", "Years")};

// English names only one in the singular; French nought too.
bool NamedInTheSingular(std::int64_t count) {
  return count == 1 || count == -1 || (count == 0 && QLocale().language() == QLocale::French);
}

}  // namespace

std::string LanguageUnitName(TimeUnit unit, std::int64_t count) {
  const auto index = static_cast<std::size_t>(unit);
  return Text("Durations", NamedInTheSingular(count) ? kOne[index] : kMany[index]).toStdString();
}

// For 780 minutes, SetMinutes finds hours to be the largest dividing unit, giving "13 Hours".
QString DurationText(std::int32_t minutes) {
  DurationValue duration;
  duration.SetUnitNamer(LanguageUnitName);
  duration.SetMinutes(minutes);
  return QString::fromStdString(duration.Text());
}

}  // namespace vex::client
