/*
 * Holds case-insensitive field lookup by name, a length check for string values, and the names of
 * change kinds.
 */
#include "vex/data/dataset.h"

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::data {

// A linear scan ignoring case; the first match wins.
std::optional<std::size_t> FindField(const Fields& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (EqualsIgnoringCase(fields[i].name, name)) return i;
  }
  return std::nullopt;
}

// Like FindField, but throws DataError naming the field and its owner.
std::size_t FieldIndex(const Fields& fields, std::string_view name, std::string_view owner) {
  if (auto index = FindField(fields, name)) return *index;
  throw DataError("Field " + lib::Quoted(name) + " not found in " + lib::Quoted(owner));
}

// An empty result means the text fits. Only string fields with a positive size are checked, and
// length is counted in characters by lib::CharacterCount; a size of 5 with 7 characters gives a
// message naming 5 and 7.
std::string TooLongText(const FieldDef& field, std::string_view text) {
  if (field.type != FieldType::kString || field.size <= 0) return {};
  const auto size = static_cast<std::size_t>(field.size);
  const std::size_t given = lib::CharacterCount(text);
  if (given <= size) return {};
  return "The value of \"" + field.name + "\" is too long: it holds at most " + std::to_string(size) +
         " characters, and " + std::to_string(given) + " were given";
}

std::string_view ChangeKindName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kInsert: return "insert";
    case ChangeKind::kUpdate: return "update";
    case ChangeKind::kDelete: return "delete";
  }
  // Reached only for a value outside the three enumerators.
  return "unknown";
}

}  // namespace vex::data
