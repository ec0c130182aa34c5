/*
 * Keeps a byte-like count as a 64-bit integer and shows it as a decimal value in a chosen unit
 * power, with a decimal or binary base. UnitValue and Text derive the shown value from the
 * integer, the exponent, Scale and the base; SetUnitValue and SetText go the other way and store a
 * new integer. With auto exponent on, every new integer picks the largest unit it reaches. Each
 * setter that changes what is shown tells the attached editor, if any, through ValueChanged, and
 * unit text and separator changes also through UnitTextsChanged.
 */
#include "vex/lib/it_unit_helper.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::lib {
namespace {

constexpr double kUnitValueSteps = 10000;  // four decimals, as a currency value holds them

// Example: 1.23456 becomes 1.2346.
double RoundToUnitValue(double value) { return std::round(value * kUnitValueSteps) / kUnitValueSteps; }

std::optional<std::int64_t> TruncatedInt64(double value) {
  const double truncated = std::trunc(value);
  // 2^63 is exact in a double; anything from there on (or NaN) has no 64-bit integer.
  if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) return std::nullopt;
  return static_cast<std::int64_t>(truncated);
}

// Tried in this order, so that a unit text inside another ("MB" in "MBit") does not win.
constexpr Power kMatchOrder[] = {Power::Exa,  Power::Peta, Power::Tera, Power::Giga,
                                 Power::Mega, Power::Kilo, Power::Zero};

}  // namespace

void ITUnitHelper::SetAutoExponent(bool value) {
  if (value == autoExponent_) return;
  autoExponent_ = value;
  // Turning auto exponent on picks a fitting power at once; turning it off keeps the current one.
  ChooseExponent();
  NotifyValueChanged();
}

void ITUnitHelper::SetBase(BaseUnit value) {
  base_ = value;
  NotifyValueChanged();
}

void ITUnitHelper::SetExponent(Power value) {
  exponent_ = value;
  NotifyValueChanged();
}

void ITUnitHelper::SetUnitText(Power power, std::string text) {
  unitTexts_[static_cast<std::size_t>(power)] = std::move(text);
  if (editor_ != nullptr) editor_->UnitTextsChanged();
  NotifyValueChanged();
}

void ITUnitHelper::SetDecimalSeparator(std::string value) {
  decimalSeparator_ = std::move(value);
  if (editor_ != nullptr) editor_->UnitTextsChanged();
  NotifyValueChanged();
}

void ITUnitHelper::SetScale(std::int32_t value) {
  scale_ = value;
  NotifyValueChanged();
}

void ITUnitHelper::SetRoundLimit(std::int32_t value) {
  roundLimit_ = value;
  NotifyValueChanged();
}

void ITUnitHelper::SetIntValue(std::int64_t value) {
  intValue_ = value;
  ChooseExponent();
  NotifyValueChanged();
}

double ITUnitHelper::UnitValue() const {
  // Example: with a binary base, an integer of 1536, an exponent whose multiplier is 1024 and
  // Scale 1, the value is 1.5.
  return RoundToUnitValue(static_cast<double>(intValue_) / static_cast<double>(Multiplier(exponent_)) * scale_);
}

void ITUnitHelper::SetUnitValue(double value) {
  // With Scale 0 no integer maps to a value, so the stored integer is left as it is.
  if (scale_ == 0) return;
  const auto raw = TruncatedInt64(static_cast<double>(Multiplier(exponent_)) * value / scale_);
  // Only a changed integer is stored, so a value that rounds to the same integer sends no notice;
  // a value outside the 64-bit range is dropped without notice.
  if (raw && *raw != intValue_) SetIntValue(*raw);
}

std::string ITUnitHelper::Text() const {
  const double value = UnitValue();
  // Values above the round limit lose their fraction, so large numbers are shown as whole units.
  std::string number = FormatFixed(value > roundLimit_ ? std::trunc(value) : value);
  if (const std::size_t point = number.find('.'); point != std::string::npos)
    number.replace(point, 1, decimalSeparator_);
  return number + " " + UnitText(exponent_);
}

void ITUnitHelper::SetText(std::string_view text) {
  // Blank text clears the value to zero and keeps the current unit.
  if (Trim(text).empty()) {
    SetIntValue(0);
    return;
  }
  // Text without any known unit keeps the current exponent.
  Power exponent = exponent_;
  for (Power power : kMatchOrder) {
    if (!UnitText(power).empty() && text.find(UnitText(power)) != std::string_view::npos) {
      exponent = power;
      break;
    }
  }
  std::string number(text);
  if (const std::string& unit = UnitText(exponent); !unit.empty()) {
    if (const std::size_t at = number.find(unit); at != std::string::npos) number.erase(at, unit.size());
  }
  // The number is brought back to a "." separator so StrToFloat can read it; a "." separator needs
  // no change.
  if (const std::size_t separator = number.find(decimalSeparator_);
      decimalSeparator_ != "." && !decimalSeparator_.empty() && separator != std::string::npos)
    number.replace(separator, decimalSeparator_.size(), ".");
  const double value = RoundToUnitValue(StrToFloat(Trim(number)));
  // The range check here raises an error, unlike SetUnitValue, which would drop such a value
  // silently.
  if (scale_ != 0 && !TruncatedInt64(static_cast<double>(Multiplier(exponent)) * value / scale_))
    throw std::out_of_range(std::string(Trim(text)) + " is beyond the 64-bit range");
  // The exponent must be set before SetUnitValue, which converts with the current exponent; with
  // auto exponent on, the new integer may then choose another exponent.
  SetExponent(exponent);
  SetUnitValue(value);
}

std::int64_t ITUnitHelper::Multiplier(Power power) const {
  // Each power step is 1000 for a decimal base and 1024 otherwise, so the multiplier is that step
  // raised to the power's number.
  const std::int64_t step = base_ == BaseUnit::Decimal ? 1000 : 1024;
  std::int64_t multiplier = 1;
  for (int i = 0; i < static_cast<int>(power); ++i) multiplier *= step;
  return multiplier;
}

void ITUnitHelper::ChooseExponent() {
  if (!autoExponent_) return;
  // Compares value x Scale with each unit rather than dividing the unit by Scale, which may be 0.
  const double quantity = static_cast<double>(intValue_) * scale_;
  for (Power power : {Power::Kilo, Power::Mega, Power::Giga, Power::Tera, Power::Peta}) {
    if (quantity < static_cast<double>(Multiplier(power))) {
      // The power just below the first unit the quantity does not reach is the largest it reaches.
      exponent_ = static_cast<Power>(static_cast<int>(power) - 1);
      return;
    }
  }
  // Quantities reaching the Peta multiplier stay in Peta; Exa is only chosen from text.
  exponent_ = Power::Peta;
}

void ITUnitHelper::NotifyValueChanged() {
  if (editor_ != nullptr) editor_->ValueChanged();
}

}  // namespace vex::lib
