/*
 * Holds an empty flag beside the shared helper's integer, and ValueChanged builds the shown text
 * from both before it calls on_changed.
 */
#include "client/shell/lists/it_unit_field.h"

#include "vex/lib/text.h"

namespace vex::client {

void ITUnitField::SetFieldValue(std::optional<std::int64_t> value) {
  empty_ = !value;
  helper_.SetIntValue(value.value_or(0));
}

std::optional<std::int64_t> ITUnitField::Take(std::string_view text) {
  helper_.SetText(text);
  // Text that is only whitespace counts as empty, so it stands for Null.
  empty_ = lib::Trim(text).empty();
  ValueChanged();
  if (empty_) return std::nullopt;
  return helper_.IntValue();
}

void ITUnitField::ValueChanged() {
  shown_ = empty_ ? std::string() : helper_.Text();
  if (on_changed) on_changed();
}

void ITUnitField::UnitTextsChanged() { ValueChanged(); }

}  // namespace vex::client
