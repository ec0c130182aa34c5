// The generic data operations as rows: each operation is one call of a generic data method
// with the row's fixed arguments. Every area lists its own rows; DataOperationsArea answers
// them by the operation's name.
#pragma once

#include <span>
#include <string_view>

#include "vex/lib/module_rights.h"

namespace vex::service {

enum class DataOperationKind {
  kDeleteOwned,   // (token, ids): `command` per id, when the caller may change each item of `table`
  kDeleteById,    // (token, ids): `command` per id bound to "OLD_Id", after the module check
  kList,          // (token): the whole dataset
  kRow,           // (token, id): the dataset's row, after the check and, given `table`, the item check
  kFilteredList,  // (token[, parameter], page): a page, where `condition` holds (on the parameter)
  kApplyDelta,    // (token, delta): the deltas applied, each also checked against its own modules
  kInsertDelta,   // (token, delta, id): as kApplyDelta, answering the new id
};

struct DataOperationRow {
  std::string_view operation;
  DataOperationKind kind;
  lib::ModuleSet modules = 0;
  std::string_view dataset = {};
  std::string_view command = {};
  std::string_view table = {};
  std::string_view condition = {};
  std::string_view parameter = {};
  // kFilteredList: what totals the list while no filter is typed (kept_counts.h): a table whose
  // kept counts `condition` takes, naming only its kept columns, or the list view whose moves its
  // table's writes file under that condition.
  std::string_view kept = {};
};

using DataOperationRows = std::span<const DataOperationRow>;

}  // namespace vex::service
