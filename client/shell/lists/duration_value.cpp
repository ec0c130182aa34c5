/*
 * Keeps a duration as a count of one time unit and converts between minutes, that count and typed
 * text. SetMinutes and Take set the count and the display unit, Text and Completed name them
 * through the replaceable namer, and GetMinutes multiplies back, refusing results beyond 32 bits.
 * The smallest and biggest units bound the units that Pattern and Completed offer, and their
 * setters clamp the display unit; SetMinutes, SetDisplayUnit and Take ignore those bounds.
 */
#include "client/shell/lists/duration_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {
// Kept in enumeration order, so that a reverse walk tries the largest unit first and OfferedUnits
// can slice it by the units' numbers.
constexpr TimeUnit kUnits[] = {TimeUnit::kMinute, TimeUnit::kHour, TimeUnit::kDay,
                               TimeUnit::kWeek, TimeUnit::kMonth, TimeUnit::kYear};
}  // namespace

std::string EnglishUnitName(TimeUnit unit, std::int64_t count) {
  static constexpr const char* kNames[] = {"Minute", "Hour", "Day", "Week", "Month", "Year"};
  std::string name = kNames[static_cast<std::size_t>(unit)];
  if (count != 1 && count != -1) name += 's';
  return name;
}

std::int64_t UnitMinutes(TimeUnit unit) {
  static constexpr std::int64_t kMinutes[] = {1, 60, 1440, 10080, 43200, 525600};
  return kMinutes[static_cast<std::size_t>(unit)];
}

void DurationValue::BoundDisplayUnit() {
  if (display_ < smallest_) display_ = smallest_;
  if (display_ > biggest_) display_ = biggest_;
}

void DurationValue::SetSmallestUnit(TimeUnit unit) {
  smallest_ = unit;
  if (biggest_ < unit) biggest_ = unit;
  BoundDisplayUnit();
}

void DurationValue::SetBiggestUnit(TimeUnit unit) {
  biggest_ = unit;
  if (unit < smallest_) smallest_ = unit;
  BoundDisplayUnit();
}

void DurationValue::SetMinutes(std::int32_t minutes) {
  display_ = TimeUnit::kMinute;
  value_ = minutes;
  if (minutes <= 0) return;
  // For 20160 minutes, neither years nor months divide it, but 20160 / 10080 gives "2 Weeks"; any
  // positive count ends at minutes at worst.
  for (auto unit = std::rbegin(kUnits); unit != std::rend(kUnits); ++unit) {
    if (minutes % UnitMinutes(*unit) == 0) {
      display_ = *unit;
      value_ = static_cast<std::int32_t>(minutes / UnitMinutes(*unit));
      return;
    }
  }
}

bool DurationValue::Fits() const {
  // The count is widened before multiplying, so a large count of years is judged on its true
  // product rather than a wrapped one.
  const std::int64_t minutes = std::int64_t{value_} * UnitMinutes(display_);
  return minutes <= INT32_MAX && minutes >= INT32_MIN;
}

std::int64_t DurationValue::GetMinutes() const {
  if (!Fits()) throw std::overflow_error("Integer overflow");
  return std::int64_t{value_} * UnitMinutes(display_);
}

std::vector<TimeUnit> DurationValue::OfferedUnits() const {
  // Smallest kHour and biggest kDay give kHour and kDay, since the slice ends one past the
  // biggest.
  return {std::begin(kUnits) + static_cast<int>(smallest_), std::begin(kUnits) + static_cast<int>(biggest_) + 1};
}

std::vector<std::string> DurationValue::UnitNames(TimeUnit unit) const {
  std::vector<std::string> names{UnitText(unit, 1), UnitText(unit, 2)};
  // Without this, a namer that gives one name for both counts would list that name twice.
  if (names[0] == names[1]) names.pop_back();
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return names;
}

// Trailing blanks are dropped first, so "3 Days " still ends in a name; a digit before the name
// also starts a word, so "3Days" reads as days. Names are tried unit by unit, the longest first.
std::optional<DurationValue::NamedUnit> DurationValue::UnitNamedAtEnd(std::string_view text) const {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  for (TimeUnit unit : kUnits) {
    for (const std::string& name : UnitNames(unit)) {
      if (name.empty() || !text.ends_with(name)) continue;
      const std::size_t start = text.size() - name.size();
      // A whole word: "3 ans" names years, never a unit whose name ends in "ans".
      if (start == 0 || std::isspace(static_cast<unsigned char>(text[start - 1])) ||
          std::isdigit(static_cast<unsigned char>(text[start - 1])))
        return NamedUnit{unit, name.size()};
    }
  }
  return std::nullopt;
}

std::string DurationValue::Text() const { return std::to_string(value_) + " " + UnitText(display_, value_); }

std::string DurationValue::Pattern() const {
  std::string units;
  for (TimeUnit unit : OfferedUnits()) {
    for (const std::string& name : UnitNames(unit)) units += (units.empty() ? "" : "|") + name;
  }
  return "\\d+\\s{1}(" + units + ")?";
}

std::string DurationValue::Completed(std::string_view typed) const {
  // A blank text becomes "0", which then takes the display unit's name.
  std::string text = lib::Trim(typed).empty() ? "0" : std::string(typed);
  const std::vector<TimeUnit> offered = OfferedUnits();
  if (const auto named = UnitNamedAtEnd(text);
      named && std::find(offered.begin(), offered.end(), named->unit) != offered.end())
    return text;
  std::string digits, rest;
  // Digits are gathered from anywhere in the text and everything else becomes the letters. "3 We"
  // splits into "3" and "We", and Weeks is chosen as the first offered unit with a name starting
  // "We", giving "3 Weeks".
  for (char c : text) (std::isdigit(static_cast<unsigned char>(c)) ? digits : rest) += c;
  const std::string_view letters = lib::Trim(rest);
  TimeUnit unit = display_;
  if (!letters.empty()) {
    const auto begins = [&](TimeUnit candidate) {
      const std::vector<std::string> names = UnitNames(candidate);
      return std::any_of(names.begin(), names.end(),
                         [&](const std::string& name) { return name.starts_with(letters); });
    };
    if (const auto found = std::find_if(offered.begin(), offered.end(), begins); found != offered.end()) unit = *found;
  }
  const std::string_view count = lib::Trim(digits);
  // A count too long for a number is many: it is named in the plural.
  std::int64_t value = 0;
  // An empty count fails with a different error and leaves the value at 0, which English names in
  // the plural.
  if (std::from_chars(count.data(), count.data() + count.size(), value).ec == std::errc::result_out_of_range)
    value = INT64_MAX;
  return std::string(count) + " " + UnitText(unit, value);
}

// Every check comes before display_ and value_ are set, so a failing text leaves both as they
// were; an empty text sets the count to 0 and keeps the unit.
void DurationValue::Take(std::string_view text) {
  if (text.empty()) {
    value_ = 0;
    return;
  }
  TimeUnit unit = display_;
  std::string_view count = lib::Trim(text);
  if (const auto named = UnitNamedAtEnd(count)) {
    unit = named->unit;
    count.remove_suffix(named->length);
  }
  const std::string_view digits = lib::Trim(count);
  std::int64_t units = 0;
  try {
    units = lib::StrToInt64(digits);
  } catch (const lib::ConversionError&) {
    const bool number = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
    // A run of digits that the integer reader refused is taken as too large, not as bad text.
    if (number) throw std::overflow_error("Integer overflow");
    throw;
  }
  // The limit depends on the unit: for days it is 2147483647 / 1440 = 1491308, so "1491309 Days"
  // is refused.
  if (units > INT32_MAX / UnitMinutes(unit) || units < INT32_MIN / UnitMinutes(unit))
    throw std::overflow_error("Integer overflow");
  display_ = unit;
  value_ = static_cast<std::int32_t>(units);
}

}  // namespace vex::client
