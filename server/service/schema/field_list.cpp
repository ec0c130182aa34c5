/*
 * Parses the one-line field and order-key notations: each blank-separated field token splits at
 * ':' into name, type and optional flags, which ReadType and ReadFlags turn into a FieldDef,
 * raising SchemaError with the whole token on anything they cannot read.
 */
#include "server/service/schema/field_list.h"

#include <charconv>
#include <string>

#include "vex/data/names.h"
#include "vex/data/schema.h"

namespace vex::service {

namespace {

[[noreturn]] void Unreadable(std::string_view token) {
  throw data::SchemaError("Cannot read the field \"" + std::string(token) + "\"");
}

// Empty pieces are dropped, at the ends and between two separators alike, so "Id::i" reads like
// "Id:i".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    if (end != 0) parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

void ReadType(std::string_view type, std::string_view token, data::FieldDef& field) {
  if (type.empty()) Unreadable(token);
  // Only 'i' and 's' take more than one letter: "i2" marks a smallint column with size 2, and any
  // other letter must stand alone, so "bx" or "i3" is refused below.
  switch (type[0]) {
    case 'i':
      field.type = data::FieldType::kInt32;
      if (type == "i2") {  // over a smallint column
        field.size = 2;
        return;
      }
      break;
    case 'l': field.type = data::FieldType::kInt64; break;
    case 'd': field.type = data::FieldType::kDouble; break;
    case 'b': field.type = data::FieldType::kBoolean; break;
    case 't': field.type = data::FieldType::kDateTime; break;
    case 'm': field.type = data::FieldType::kMemo; break;
    case 'x': field.type = data::FieldType::kBlob; break;
    case 's': {
      field.type = data::FieldType::kString;
      const std::string_view size = type.substr(1);
      auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), field.size);
      // The size must be a whole positive number: "s100" gives 100, while "s", "s0", "s-1" and
      // "s10a" are refused.
      if (error != std::errc() || end != size.data() + size.size() || field.size <= 0) Unreadable(token);
      return;
    }
    default: Unreadable(token);
  }
  if (type.size() != 1) Unreadable(token);
}

std::uint32_t ReadFlags(std::string_view flags, std::string_view token) {
  std::uint32_t result = 0;
  // Flags may come in any order and repeat; a repeated flag sets nothing new.
  for (char flag : flags) {
    switch (flag) {
      case 'k': result |= data::kFieldKey; break;
      case 'r': result |= data::kFieldRequired; break;
      case 'o': result |= data::kFieldReadOnly; break;
      default: Unreadable(token);
    }
  }
  return result;
}

}  // namespace

data::Fields ParseFieldList(std::string_view text) {
  data::Fields fields;
  for (std::string_view token : Split(text, ' ')) {
    const std::vector<std::string_view> parts = Split(token, ':');
    if (parts.size() < 2 || parts.size() > 3) Unreadable(token);
    data::FieldDef field;
    // The name is taken as it stands, unlike an order key's field, which must be a plain
    // identifier.
    field.name = std::string(parts[0]);
    ReadType(parts[1], token, field);
    if (parts.size() == 3) field.flags = ReadFlags(parts[2], token);
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<data::OrderKey> ParseOrderKeys(std::string_view text) {
  std::vector<data::OrderKey> keys;
  for (std::string_view token : Split(text, ' ')) {
    const std::size_t equals = token.find('=');
    const std::string_view field = token.substr(0, equals);
    // A token without '=' has an empty column, which must still pass IsPlainIdentifier.
    const std::string_view column = equals == std::string_view::npos ? "" : token.substr(equals + 1);
    if (!data::IsPlainIdentifier(field) || !data::IsPlainIdentifier(column))
      throw data::SchemaError("Cannot read the order key \"" + std::string(token) + "\"");
    keys.push_back({std::string(field), std::string(column)});
  }
  return keys;
}

}  // namespace vex::service
