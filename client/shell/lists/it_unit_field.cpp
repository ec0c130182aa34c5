#include "client/shell/lists/it_unit_field.h"

#include "vex/lib/text.h"

namespace vex::client {

namespace {

// Unit texts are the user's own: taken literally in the pattern.
std::string Literal(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

void ITUnitField::SetFieldValue(std::optional<std::int64_t> value) {
  empty_ = !value;
  helper_.SetIntValue(value.value_or(0));
}

std::optional<std::int64_t> ITUnitField::Take(std::string_view text) {
  helper_.SetText(text);
  empty_ = lib::Trim(text).empty();
  ValueChanged();
  if (empty_) return std::nullopt;
  return helper_.IntValue();
}

void ITUnitField::ValueChanged() {
  shown_ = empty_ ? std::string() : helper_.Text();
  if (on_changed) on_changed();
}

void ITUnitField::UnitTextsChanged() {
  std::string units;
  for (lib::Power power : {lib::Power::Zero, lib::Power::Kilo, lib::Power::Mega, lib::Power::Giga, lib::Power::Tera,
                           lib::Power::Peta, lib::Power::Exa}) {
    units += (units.empty() ? "" : "|") + Literal(helper_.UnitText(power));
  }
  pattern_ = "\\d+(" + Literal(helper_.DecimalSeparator()) + "\\d{0,2})?\\s?(" + units + ")?";
  ValueChanged();
}

}  // namespace vex::client
