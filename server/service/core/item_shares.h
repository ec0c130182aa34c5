// Writing an item's group shares. The level each group holds now is read from the database,
// not taken from the client, so a stale client cannot add a second share row or miss one.
#pragma once

#include <cstdint>
#include <string_view>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service {

enum class ShareChanges {
  kAll,              // grant, change and withdraw
  kGrantOrWithdraw,  // a change between full and read is not written
};

// The share of one group brought to `level`, within the caller's transaction.
void WriteGroupShare(data::Connection& db, std::int32_t item_id, std::string_view item_table, std::int32_t group_id,
                     contract::TAccessLevel level, ShareChanges changes);

// Within the caller's transaction.
void WriteItemShares(data::Connection& db, std::int32_t item_id, std::string_view item_table,
                     const contract::TShares& shares, ShareChanges changes);

}  // namespace vex::service
