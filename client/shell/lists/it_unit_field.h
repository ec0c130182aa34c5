// The IT-unit editor's rules over the shared formatter: what the box shows for a field's integer
// (empty for Null), and the integer (or Null) that a typed text stands for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vex/lib/it_unit_helper.h"

namespace vex::client {

class ITUnitField : public lib::IITUnitEditImplementor {
 public:
  ITUnitField() { UnitTextsChanged(); }
  ITUnitField(const ITUnitField&) = delete;
  ITUnitField& operator=(const ITUnitField&) = delete;

  lib::ITUnitHelper& Helper() { return helper_; }
  const lib::ITUnitHelper& Helper() const { return helper_; }

  // The bound field changed: Null shows an empty box.
  void SetFieldValue(std::optional<std::int64_t> value);
  // An accepted text: empty stands for Null. Raises lib::ConversionError for a number that does
  // not convert and std::out_of_range for one beyond the 64-bit range; nothing changes then.
  std::optional<std::int64_t> Take(std::string_view text);

  const std::string& Shown() const { return shown_; }

  // The box's text changed.
  std::function<void()> on_changed;

  void ValueChanged() override;
  void UnitTextsChanged() override;

 private:
  lib::ITUnitHelper helper_{this};
  bool empty_ = true;
  std::string shown_;
};

}  // namespace vex::client
