// The kinds of records the service keeps, by their table: how the service names a record of the
// kind to its users, and what a row meets while it is still a record (the others were deleted by
// archiving them).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vex::service {

struct RecordKind {
  std::string_view table;
  std::string_view name;  // "help call"
  std::string_view live;  // a condition on the row; empty: every row that is there
};

// Every kind the service names in its refusals.
std::span<const RecordKind> RecordKinds();

// The kind of the table (without regard to case), or null for a table the list leaves out.
const RecordKind* FindRecordKind(std::string_view table);

// "This help call", or "This record" for a table the list leaves out.
std::string ThisRecord(std::string_view table);

}  // namespace vex::service
