// Sizes and speeds of machine components are stored as plain integers (bytes, hertz) and shown with
// a unit prefix ("1.5 KB", "2 GB", "2.4 GHz"); this formatter converts between the two.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vex/lib/editor_owners.h"

namespace vex::lib {

enum class BaseUnit {
  Decimal = 0,      // prefix steps of 1000
  Hexidecimal = 1,  // prefix steps of 1024 (spelled as the system has always spelled it)
};

// Exa is read from a typed text but never chosen for a value's text, which stays within peta.
enum class Power { Zero = 0, Kilo, Mega, Giga, Tera, Peta, Exa };

class ITUnitHelper {
public:
  // The editor, when given, is told of every change; it must outlive the formatter.
  explicit ITUnitHelper(IITUnitEditImplementor* editor = nullptr) : editor_(editor) {}

  // Choose the exponent from the value whenever the value changes.
  bool AutoExponent() const { return autoExponent_; }
  void SetAutoExponent(bool value);

  BaseUnit Base() const { return base_; }
  void SetBase(BaseUnit value);

  Power Exponent() const { return exponent_; }
  void SetExponent(Power value);

  const std::string& UnitText(Power power) const { return unitTexts_[static_cast<std::size_t>(power)]; }
  void SetUnitText(Power power, std::string text);
  const std::string& ZeroText() const { return UnitText(Power::Zero); }
  const std::string& KiloText() const { return UnitText(Power::Kilo); }
  const std::string& MegaText() const { return UnitText(Power::Mega); }
  const std::string& GigaText() const { return UnitText(Power::Giga); }
  const std::string& TerraText() const { return UnitText(Power::Tera); }
  const std::string& PetaText() const { return UnitText(Power::Peta); }
  const std::string& ExaText() const { return UnitText(Power::Exa); }

  // The factor between the raw value and the base unit (1000000 for a value in MHz shown in Hz).
  std::int32_t Scale() const { return scale_; }
  void SetScale(std::int32_t value);

  // The decimal separator the texts write and read: "." unless the caller writes numbers in a
  // locale that has another (the client's French writes ","). A change is told to the editor as
  // one of the unit texts is, since what can be typed changes with it.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(std::string value);

  // Above this many units the text shows the whole units only.
  std::int32_t RoundLimit() const { return roundLimit_; }
  void SetRoundLimit(std::int32_t value);

  // The raw value, in the units given by Scale.
  std::int64_t IntValue() const { return intValue_; }
  void SetIntValue(std::int64_t value);

  // The value in units of the exponent, to four decimals. Writing it with a zero Scale changes
  // nothing, as no raw value corresponds.
  double UnitValue() const;
  void SetUnitValue(double value);

  // The number with the decimal separator, a blank and the unit text ("1.2346 MB", "114 GB");
  // never fails.
  std::string Text() const;
  // A number with the decimal separator and an optional unit text (which selects the exponent);
  // empty gives 0.
  // Raises ConversionError for a number that does not convert and std::out_of_range for a
  // quantity beyond the 64-bit raw value; either changes nothing, the exponent included.
  void SetText(std::string_view text);

private:
  std::int64_t Multiplier(Power power) const;
  void ChooseExponent();
  void NotifyValueChanged();

  IITUnitEditImplementor* editor_;
  bool autoExponent_ = false;
  BaseUnit base_ = BaseUnit::Hexidecimal;
  Power exponent_ = Power::Mega;
  std::array<std::string, 7> unitTexts_{"Bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
  std::string decimalSeparator_ = ".";
  std::int32_t scale_ = 1;
  std::int32_t roundLimit_ = 100;
  std::int64_t intValue_ = 0;
};

}  // namespace vex::lib
