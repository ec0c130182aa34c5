// Datasets and deltas as the server and the client tables hold them in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/value.h"

namespace vex::data {

enum FieldFlag : std::uint32_t {
  kFieldKey = 1,
  kFieldRequired = 2,
  kFieldReadOnly = 4,
  kFieldNotSent = 8,  // a client table's own: its changes are not logged and never reach the server
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::kInt32;
  std::int32_t size = 0;  // characters of a string field, 2 for an int32 over a smallint column, else 0
  std::uint32_t flags = 0;

  bool IsKey() const { return (flags & kFieldKey) != 0; }
  bool IsReadOnly() const { return (flags & kFieldReadOnly) != 0; }
  bool IsNotSent() const { return (flags & kFieldNotSent) != 0; }
  bool operator==(const FieldDef&) const = default;
};

using Fields = std::vector<FieldDef>;
using Row = std::vector<Value>;  // one value per field, in field order

// Index of the field of that name, compared without regard to case.
std::optional<std::size_t> FindField(const Fields& fields, std::string_view name);
// As FindField; raises DataError naming the field and the owner when it is missing.
std::size_t FieldIndex(const Fields& fields, std::string_view name, std::string_view owner);

// Why the text does not fit the field: "The value of "Name" is too long: it holds at most 50
// characters, and 51 were given" (characters, not bytes); empty when it fits, or when the field is
// no text of a size.
std::string TooLongText(const FieldDef& field, std::string_view text);

struct Dataset {
  std::string name;
  Fields fields;
  std::vector<Row> rows;
  bool schema_only = false;  // field definitions only, as the schema request answers
  bool operator==(const Dataset&) const = default;
};

enum class ChangeKind : std::uint8_t { kInsert = 0, kUpdate = 1, kDelete = 2 };
enum class ChangeStatus : std::uint8_t { kPending = 0, kApplied = 1, kFailed = 2 };

std::string_view ChangeKindName(ChangeKind kind);

// One change of a client table: an insert has null old values, a delete null new values.
struct Change {
  std::int32_t id = 0;
  ChangeKind kind = ChangeKind::kInsert;
  ChangeStatus status = ChangeStatus::kPending;
  std::string message;
  Row old_values;
  Row new_values;
  bool operator==(const Change&) const = default;
};

// The changes of one client table, named after its dataset.
struct Delta {
  std::string name;
  Fields fields;
  std::vector<Change> changes;
  bool operator==(const Delta&) const = default;
};

}  // namespace vex::data
