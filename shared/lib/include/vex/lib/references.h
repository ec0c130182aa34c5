// References from one item to others, written as rows of a client references table so that they
// go to the server with the owning record's delta.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexlib/types.h"

namespace vex::lib {

struct ReferenceRow {
  std::int32_t Id = 0;  // a temporary id (NewTempId)
  std::int32_t ItemId = 0;
  std::string ItemType;
  std::int32_t RefId = 0;
  std::string RefType;
  std::string Description;
};

// The client's references table.
class IReferencesTable {
public:
  virtual ~IReferencesTable() = default;
  // Appends the row and posts it.
  virtual void AppendAndPost(const ReferenceRow& row) = 0;
};

// Whether a reference may name an item of that type: the table of a kind the reference and activity
// lists show and a window opens, spelled as the system spells it.
bool IsReferenceKind(std::string_view type);

// One row per reference, in list order, and for a reciprocal one a second row for the way back
// (without description). Nothing for an absent list; absent elements are passed over.
void WriteReferences(IReferencesTable& table, std::int32_t itemId, std::string_view itemType,
                     const contract::TReferences* references);

}  // namespace vex::lib
