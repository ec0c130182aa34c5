#include "vex/sysinfo/value_row.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "text_util.h"

namespace vex::sysinfo {
namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

[[noreturn]] void throwNotConvertible(std::string_view name, std::string_view wanted) {
  throw std::invalid_argument("the value of " + std::string(name) + " is not " + std::string(wanted));
}

std::string formatDateTime(LocalTime time) {
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace

ValueRow::ValueRow(std::initializer_list<NamedValue> values) {
  for (const NamedValue& value : values) set(value.name, value.value);
}

ValueRow& ValueRow::set(std::string name, Value value) {
  const auto it = std::find_if(values_.begin(), values_.end(),
                               [&](const NamedValue& v) { return equalsIgnoreCase(v.name, name); });
  if (it != values_.end())
    it->value = std::move(value);
  else
    values_.push_back({std::move(name), std::move(value)});
  return *this;
}

const Value* ValueRow::find(std::string_view name) const {
  const auto it = std::find_if(values_.begin(), values_.end(),
                               [&](const NamedValue& v) { return equalsIgnoreCase(v.name, name); });
  return it == values_.end() ? nullptr : &it->value;
}

bool ValueRow::isNull(std::string_view name) const {
  const Value* value = find(name);
  return value == nullptr || std::holds_alternative<std::monostate>(*value);
}

std::string ValueRow::text(std::string_view name) const {
  const Value* value = find(name);
  if (value == nullptr) return {};
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](const std::string& s) { return std::string(trim(s)); },
                        [](std::int64_t n) { return std::to_string(n); },
                        [](bool b) { return std::string(b ? "True" : "False"); },
                        [](LocalTime t) { return formatDateTime(t); },
                    },
                    *value);
}

std::int64_t ValueRow::int64(std::string_view name) const {
  const Value* value = find(name);
  if (value == nullptr) return 0;
  return std::visit(Overloaded{
                        [](std::monostate) -> std::int64_t { return 0; },
                        [&](const std::string& s) -> std::int64_t {
                          if (trim(s).empty()) return 0;
                          const auto number = parseInteger(s);
                          if (!number) throwNotConvertible(name, "an integer");
                          return *number;
                        },
                        [](std::int64_t n) { return n; },
                        [](bool b) -> std::int64_t { return b ? 1 : 0; },
                        [&](LocalTime) -> std::int64_t { throwNotConvertible(name, "an integer"); },
                    },
                    *value);
}

std::int32_t ValueRow::integer(std::string_view name) const {
  const std::int64_t value = int64(name);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throwNotConvertible(name, "a 32-bit integer");
  return static_cast<std::int32_t>(value);
}

bool ValueRow::boolean(std::string_view name) const {
  const Value* value = find(name);
  if (value == nullptr) return false;
  return std::visit(Overloaded{
                        [](std::monostate) { return false; },
                        [&](const std::string& s) {
                          if (equalsIgnoreCase(trim(s), "true")) return true;
                          if (equalsIgnoreCase(trim(s), "false") || trim(s).empty()) return false;
                          const auto number = parseInteger(s);
                          if (!number) throwNotConvertible(name, "a Boolean");
                          return *number != 0;
                        },
                        [](std::int64_t n) { return n != 0; },
                        [](bool b) { return b; },
                        [&](LocalTime) -> bool { throwNotConvertible(name, "a Boolean"); },
                    },
                    *value);
}

std::optional<LocalTime> ValueRow::dateTime(std::string_view name) const {
  const Value* value = find(name);
  if (value == nullptr || std::holds_alternative<std::monostate>(*value)) return std::nullopt;
  if (const auto* time = std::get_if<LocalTime>(value)) return *time;
  throwNotConvertible(name, "a date");
}

}  // namespace vex::sysinfo
