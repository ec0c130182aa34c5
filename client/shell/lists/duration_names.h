// Durations in the program's language: the units named as it counts them ("1 Hour", "2 Hours";
// in French « 0 minute », « 1 semaine », « 2 semaines ») and a number of minutes written in the
// largest unit that divides it.
#pragma once

#include <QString>

#include "client/shell/lists/duration_value.h"

namespace vex::client {

// The unit's name in the language in force when it is asked, so that a duration named through
// it follows a change of language.
std::string LanguageUnitName(TimeUnit unit, std::int64_t count);

// "13 Hours", « 1 semaine »; 0 or less in minutes.
QString DurationText(std::int32_t minutes);

}  // namespace vex::client
