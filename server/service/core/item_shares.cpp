/*
 * Brings the group shares of one item to requested access levels by comparing each one with what
 * the qmGroupItems rows hold now. WriteItemShares walks the share list and hands each share to
 * WriteGroupShare. WriteGroupShare reads the current level through CurrentLevel, then deletes,
 * inserts or updates rows on the caller's connection and transaction.
 */
#include "server/service/core/item_shares.h"

namespace vex::service {
namespace {

using contract::TAccessLevel;

TAccessLevel CurrentLevel(data::Connection& db, std::int32_t item, std::string_view table, std::int32_t group) {
  const data::QueryResult share = db.Execute(
      "SELECT ViewOnly FROM qmGroupItems WHERE ItemId = $1 AND ItemType = $2 AND GroupId = $3 ORDER BY ViewOnly LIMIT 1",
      {item, table, group});
  if (share.RowCount() == 0) return TAccessLevel::Access_None;
  // ORDER BY ViewOnly reads the lowest flag, so one full row among duplicates makes the share
  // full; ViewOnly 0 is full and any other value is read.
  return share.Text(0, 0) == "0" ? TAccessLevel::Access_Full : TAccessLevel::Access_Read;
}

}  // namespace

void WriteGroupShare(data::Connection& db, std::int32_t item_id, std::string_view item_table, std::int32_t group_id,
                     TAccessLevel level, ShareChanges changes) {
  const TAccessLevel now = CurrentLevel(db, item_id, item_table, group_id);
  if (level == now) return;
  const std::int32_t view_only = level == TAccessLevel::Access_Read ? 1 : 0;
  if (level == TAccessLevel::Access_None) {
    // Withdrawing deletes every row of the group for the item, duplicates included.
    db.Execute("DELETE FROM qmGroupItems WHERE ItemId = $1 AND ItemType = $2 AND GroupId = $3",
               {item_id, item_table, group_id});
  } else if (now == TAccessLevel::Access_None) {
    // Under kGrantOrWithdraw a new share is inserted read-only (ViewOnly 1) even when full was
    // asked. An existing full or read share is left untouched by the branches below.
    db.Execute("INSERT INTO qmGroupItems (ItemId, ItemType, GroupId, ViewOnly) VALUES ($1, $2, $3, $4)",
               {item_id, item_table, group_id, changes == ShareChanges::kAll ? view_only : 1});
  } else if (changes == ShareChanges::kAll) {
    db.Execute("UPDATE qmGroupItems SET ViewOnly = $4 WHERE ItemId = $1 AND ItemType = $2 AND GroupId = $3",
               {item_id, item_table, group_id, view_only});
  }
}

void WriteItemShares(data::Connection& db, std::int32_t item_id, std::string_view item_table,
                     const contract::TShares& shares, ShareChanges changes) {
  for (std::int32_t i = 0; i < shares.Count(); ++i) {
    const contract::TShare* share = shares.GetItem(i);
    if (share != nullptr) WriteGroupShare(db, item_id, item_table, share->Id, share->NewLevel, changes);
  }
}

}  // namespace vex::service
