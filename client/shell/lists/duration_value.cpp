#include "client/shell/lists/duration_value.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {
constexpr TimeUnit kUnits[] = {TimeUnit::kMinute, TimeUnit::kHour, TimeUnit::kDay,
                               TimeUnit::kWeek, TimeUnit::kMonth, TimeUnit::kYear};
}  // namespace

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
  for (auto unit = std::rbegin(kUnits); unit != std::rend(kUnits); ++unit) {
    if (minutes % UnitMinutes(*unit) == 0) {
      display_ = *unit;
      value_ = static_cast<std::int32_t>(minutes / UnitMinutes(*unit));
      return;
    }
  }
}

bool DurationValue::Fits() const {
  const std::int64_t minutes = std::int64_t{value_} * UnitMinutes(display_);
  return minutes <= INT32_MAX && minutes >= INT32_MIN;
}

std::int64_t DurationValue::GetMinutes() const {
  if (!Fits()) throw std::overflow_error("Integer overflow");
  return std::int64_t{value_} * UnitMinutes(display_);
}

std::vector<TimeUnit> DurationValue::OfferedUnits() const {
  return {std::begin(kUnits) + static_cast<int>(smallest_), std::begin(kUnits) + static_cast<int>(biggest_) + 1};
}

std::string DurationValue::Text() const { return std::to_string(value_) + " " + UnitText(display_); }

std::string DurationValue::Pattern() const {
  std::string units;
  for (TimeUnit unit : OfferedUnits()) {
    units += (units.empty() ? "" : "|") + UnitText(unit);
  }
  return "\\d+\\s{1}(" + units + ")?";
}

std::string DurationValue::Completed(std::string_view typed) const {
  std::string text = lib::Trim(typed).empty() ? "0" : std::string(typed);
  for (TimeUnit unit : OfferedUnits()) {
    if (text.find(UnitText(unit)) != std::string::npos) return text;
  }
  std::string digits, rest;
  for (char c : text) (std::isdigit(static_cast<unsigned char>(c)) ? digits : rest) += c;
  const std::string_view letters = lib::Trim(rest);
  std::string unit_text = UnitText(display_);
  if (!letters.empty()) {
    for (TimeUnit unit : OfferedUnits()) {
      if (UnitText(unit).starts_with(letters)) {
        unit_text = UnitText(unit);
        break;
      }
    }
  }
  return std::string(lib::Trim(digits)) + " " + unit_text;
}

void DurationValue::Take(std::string_view text) {
  if (text.empty()) {
    value_ = 0;
    return;
  }
  TimeUnit unit = display_;
  for (TimeUnit candidate : kUnits) {
    if (text.find(UnitText(candidate)) != std::string_view::npos) {
      unit = candidate;
      break;
    }
  }
  std::string count(text);
  if (const std::size_t at = count.find(UnitText(unit)); at != std::string::npos) count.erase(at, UnitText(unit).size());
  const std::string_view digits = lib::Trim(count);
  std::int64_t units = 0;
  try {
    units = lib::StrToInt64(digits);
  } catch (const lib::ConversionError&) {
    const bool number = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c));
    });
    if (number) throw std::overflow_error("Integer overflow");
    throw;
  }
  if (units > INT32_MAX / UnitMinutes(unit) || units < INT32_MIN / UnitMinutes(unit))
    throw std::overflow_error("Integer overflow");
  display_ = unit;
  value_ = static_cast<std::int32_t>(units);
}

}  // namespace vex::client
