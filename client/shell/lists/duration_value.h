// The duration editor's rules: a number of minutes shown as a count and the largest unit that
// divides it, named for its count ("1 Day", "3 Weeks"), the typed text completed from a unit's
// first letters and read back, and the input pattern offering the units from the smallest to the
// biggest.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::client {

enum class TimeUnit { kMinute = 0, kHour, kDay, kWeek, kMonth, kYear };

// Minutes in a unit: a month is 30 days, a year 365.
std::int64_t UnitMinutes(TimeUnit unit);

// A unit's name for a count, as the language names it: "1 Hour" but "2 Hours".
using UnitNamer = std::function<std::string(TimeUnit unit, std::int64_t count)>;

// The English names: the singular for one, the plural for every other count.
std::string EnglishUnitName(TimeUnit unit, std::int64_t count);

class DurationValue {
 public:
  DurationValue() = default;

  std::string UnitText(TimeUnit unit, std::int64_t count) const { return namer_(unit, count); }
  void SetUnitNamer(UnitNamer namer) { namer_ = std::move(namer); }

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

  // The count, a blank and the display unit's name for the count.
  std::string Text() const;
  // Digits, one white-space character and optionally one of the offered units' names.
  std::string Pattern() const;
  // The text about to be accepted, completed: blank gives "0"; a text ending in an offered unit's
  // name stays; otherwise its digits, a blank and the name for them of the first offered unit
  // whose name begins with its other characters (case-sensitive), else of the display unit.
  std::string Completed(std::string_view typed) const;
  // Takes an accepted text: the unit whose name it ends in becomes the display unit and the rest
  // the count; empty gives 0. Raises lib::ConversionError for a count that is not an integer and
  // std::overflow_error for a duration beyond the 32-bit minutes; either changes nothing.
  void Take(std::string_view text);

 private:
  // The unit's names, the longest first, so that "Hours" is found before "Hour".
  std::vector<std::string> UnitNames(TimeUnit unit) const;
  // The unit of the name the text ends in, and the length of that name.
  struct NamedUnit {
    TimeUnit unit;
    std::size_t length;
  };
  std::optional<NamedUnit> UnitNamedAtEnd(std::string_view text) const;

  UnitNamer namer_ = EnglishUnitName;
  TimeUnit display_ = TimeUnit::kMinute;
  TimeUnit smallest_ = TimeUnit::kMinute;
  TimeUnit biggest_ = TimeUnit::kYear;
  std::int32_t value_ = 0;

  void BoundDisplayUnit();
  std::vector<TimeUnit> OfferedUnits() const;
};

}  // namespace vex::client
