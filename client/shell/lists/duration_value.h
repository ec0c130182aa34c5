// The duration editor's rules: a number of minutes shown as a count and the largest unit that
// divides it ("1 Days", "3 Weeks"), the typed text completed from a unit's first letters and read
// back, and the input pattern offering the units from the smallest to the biggest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex::client {

enum class TimeUnit { kMinute = 0, kHour, kDay, kWeek, kMonth, kYear };

// Minutes in a unit: a month is 30 days, a year 365.
std::int64_t UnitMinutes(TimeUnit unit);

class DurationValue {
 public:
  DurationValue() = default;

  const std::string& UnitText(TimeUnit unit) const { return texts_[static_cast<std::size_t>(unit)]; }
  void SetUnitText(TimeUnit unit, std::string text) { texts_[static_cast<std::size_t>(unit)] = std::move(text); }

  TimeUnit DisplayUnit() const { return display_; }
  void SetDisplayUnit(TimeUnit unit) { display_ = unit; }
  TimeUnit SmallestUnit() const { return smallest_; }
  TimeUnit BiggestUnit() const { return biggest_; }
  // Each keeps smallest <= biggest and brings the display unit between them.
  void SetSmallestUnit(TimeUnit unit);
  void SetBiggestUnit(TimeUnit unit);

  std::int32_t UnitValue() const { return value_; }
  void SetUnitValue(std::int32_t value) { value_ = value; }

  // 0 or less shows in minutes; otherwise the largest unit, whatever the biggest offered, that
  // divides the minutes exactly.
  void SetMinutes(std::int32_t minutes);
  // Whether the shown duration's minutes fit the 32-bit range.
  bool Fits() const;
  // Raises std::overflow_error beyond the 32-bit range.
  std::int64_t GetMinutes() const;

  // The count, a blank and the display unit's text.
  std::string Text() const;
  // Digits, one white-space character and optionally one of the offered unit texts.
  std::string Pattern() const;
  // The text about to be accepted, completed: blank gives "0"; a text holding an offered unit
  // stays; otherwise its digits, a blank and the first offered unit whose text begins with its
  // other characters (case-sensitive), else the display unit's text.
  std::string Completed(std::string_view typed) const;
  // Takes an accepted text: the first unit text it holds becomes the display unit and the rest
  // the count; empty gives 0. Raises lib::ConversionError for a count that is not an integer and
  // std::overflow_error for a duration beyond the 32-bit minutes; either changes nothing.
  void Take(std::string_view text);

 private:
  std::array<std::string, 6> texts_{"Minutes", "Hours", "Days", "Weeks", "Months", "Years"};
  TimeUnit display_ = TimeUnit::kMinute;
  TimeUnit smallest_ = TimeUnit::kMinute;
  TimeUnit biggest_ = TimeUnit::kYear;
  std::int32_t value_ = 0;

  void BoundDisplayUnit();
  std::vector<TimeUnit> OfferedUnits() const;
};

}  // namespace vex::client
