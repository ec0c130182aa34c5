/*
 * Keeps a row's named values in the order they were first set and converts them when read. Each
 * lookup goes through lib::FindWmiField, whose matching decides when two names are the same.
 * Setting a name again replaces its value in place. The typed readers return an empty or zero
 * result for a name that is absent, and throw ConversionError when a date is asked for as a number
 * or a Boolean.
 */
#include "vex/sysinfo/value_row.h"

#include <cmath>

#include "vex/lib/audit_texts.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

// Merges the lambdas passed to it into one visitor for std::visit, with one call operator per
// alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void ThrowNotConvertible(std::string_view name, std::string_view wanted) {
  throw lib::ConversionError("the value of " + std::string(name) + " is not " + std::string(wanted));
}

}  // namespace

// Each value goes through Set, so a name repeated in the list keeps the last value at the position
// of its first appearance.
ValueRow::ValueRow(std::initializer_list<NamedValue> values) {
  for (const NamedValue& value : values) Set(value.name, value.value);
}

ValueRow& ValueRow::Set(std::string name, Value value) {
  const auto it = lib::FindWmiField(values_, name, &NamedValue::name);
  if (it != values_.end())
    it->value = std::move(value);
  else
    values_.push_back({std::move(name), std::move(value)});
  return *this;
}

const Value* ValueRow::Find(std::string_view name) const {
  const auto it = lib::FindWmiField(values_, name, &NamedValue::name);
  return it == values_.end() ? nullptr : &it->value;
}

bool ValueRow::IsNull(std::string_view name) const {
  const Value* value = Find(name);
  return value == nullptr || value->IsNull();
}

std::string ValueRow::Text(std::string_view name) const {
  const Value* value = Find(name);
  // The value is trimmed after conversion, so a value of only spaces reads as an empty string.
  return value ? std::string(lib::Trim(lib::VarToStr(*value))) : std::string();
}

std::int32_t ValueRow::Integer(std::string_view name) const {
  const Value* value = Find(name);
  return value ? lib::VarToInt(*value) : 0;
}

std::int64_t ValueRow::Int64(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return 0;
  // Doubles round to the nearest integer, halves away from zero, so 2.5 gives 3. Text that is
  // blank after trimming gives 0; any other text goes to StrToInt64 after trimming.
  return std::visit(Overloaded{
                        [](std::monostate) -> std::int64_t { return 0; },
                        [](std::int32_t n) -> std::int64_t { return n; },
                        [](std::int64_t n) { return n; },
                        [](double d) { return static_cast<std::int64_t>(std::llround(d)); },
                        [](bool b) -> std::int64_t { return b ? 1 : 0; },
                        [&](lib::DateTime) -> std::int64_t { ThrowNotConvertible(name, "an integer"); },
                        [](const std::string& s) -> std::int64_t {
                          return lib::Trim(s).empty() ? 0 : lib::StrToInt64(lib::Trim(s));
                        },
                    },
                    value->Value());
}

bool ValueRow::Boolean(std::string_view name) const {
  const Value* value = Find(name);
  if (value == nullptr) return false;
  // Text is checked first. "TRUE" or " false " in any case decide at once, and blank text is
  // false. Other text, such as "1", falls through to the numeric test below.
  if (const auto* text = value->Get<std::string>()) {
    const std::string_view trimmed = lib::Trim(*text);
    if (lib::SameText(trimmed, "true")) return true;
    if (lib::SameText(trimmed, "false") || trimmed.empty()) return false;
  }
  if (const auto* flag = value->Get<bool>()) return *flag;
  if (value->Get<lib::DateTime>()) ThrowNotConvertible(name, "a Boolean");
  // Numbers, and text that parses as a number, count as true when they are not zero.
  return Int64(name) != 0;
}

}  // namespace vex::sysinfo
