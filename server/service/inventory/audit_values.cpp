/*
 * Turns an audit's text ids and dates into values ready to bind as statement parameters. An id
 * must parse fully as a 32-bit integer, a date falls back to null, and a variant's empty state
 * becomes a null value.
 */
#include "server/service/inventory/audit_values.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "server/service/core/printable_text.h"
#include "vex/lib/date_format.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {

std::int32_t ParseId(std::string_view id) {
  const std::string_view text = lib::Trim(id);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Trimmed text such as " 42 " passes. "42x" stops early, so end falls short of the text's end,
  // and "99999999999" overflows with an error; both throw.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("Invalid id " + PrintableText(id));
  return number;
}

data::Value OptionalId(std::string_view id) {
  if (lib::Trim(id).empty()) return {};
  return ParseId(id);
}

lib::Variant AuditDate(std::string_view text) {
  const std::string_view trimmed = lib::Trim(text);
  if (trimmed.empty()) return {};
  try {
    // A text longer than the ten characters of a bare date is read with hours and minutes.
    return lib::ParseDateTimeByFormat(trimmed, trimmed.size() > 10 ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd");
  } catch (const std::exception&) {
    return {};
  }
}

lib::DateTime ToMinute(double when) {
  lib::DateTimeParts parts = lib::DecodeDateTime({when});
  parts.second = 0;
  parts.millisecond = 0;
  return lib::EncodeDateTime(parts);
}

data::Value ToValue(const lib::Variant& value) {
  return std::visit(
      [](const auto& held) -> data::Value {
        // The empty variant becomes a default Value; every other held type goes to Value's
        // constructor.
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
          return {};
        else
          return data::Value(held);
      },
      value.Value());
}

}  // namespace vex::service::inventory
