/*
 * Writes a user's rights (qmModuleUsers.ModuleCode) and memberships (qmGroupUsers.GroupId) through
 * one set of helpers, each pointed at its table by a UserList. Replace makes the stored rows equal
 * a list. Change applies only what a window changed between the list it read and the one it shows,
 * or, when it read nothing, checks that the stored rows equal what it shows. The user and the ids
 * are always bound as parameters.
 */
#include "server/service/core/user_rights.h"

#include <algorithm>
#include <set>

#include "server/service/core/id_list.h"
#include "vex/data/errors.h"
#include "vex/data/field_update.h"

namespace vex::service {

namespace {

// A table of a user's rows of one kind: his rights or his memberships.
struct UserList {
  const char* table;
  const char* column;
  const char* what;  // how a message names the list
};

constexpr UserList kRights{"qmModuleUsers", "ModuleCode", "rights"};
constexpr UserList kGroups{"qmGroupUsers", "GroupId", "groups"};

// The table and column names are the lists' own, never a client's text.
void Add(data::Connection& db, const UserList& list, std::int32_t user_id, const std::vector<std::int32_t>& ids) {
  if (ids.empty()) return;
  const std::string table = list.table, column = list.column;
  // DISTINCT inserts a repeated id once, and NOT IN skips ids already stored; the subquery drops
  // NULLs because one NULL would make NOT IN true for no id. Example: stored {1, 3} and ids [3, 5,
  // 5] insert one row, for 5.
  db.Execute("INSERT INTO " + table + " (UserId, " + column + ") SELECT DISTINCT $1::int, c FROM unnest($2::int[]) c" +
                 " WHERE c NOT IN (SELECT " + column + " FROM " + table + " WHERE UserId = $1 AND " + column +
                 " IS NOT NULL)",
             {user_id, IdArray(ids)});
}

// With all_but the rows whose id the list lacks are deleted, otherwise those it holds; a row with
// a NULL id is never deleted, since its comparison yields NULL.
void Remove(data::Connection& db, const UserList& list, std::int32_t user_id, const std::vector<std::int32_t>& ids,
            bool all_but) {
  const std::string column = list.column;
  db.Execute(std::string("DELETE FROM ") + list.table + " WHERE UserId = $1 AND " + (all_but ? "NOT " : "") + "(" +
                 column + " = ANY ($2::int[]))",
             {user_id, IdArray(ids)});
}

std::set<std::int32_t> Stored(data::Connection& db, const UserList& list, std::int32_t user_id) {
  const std::string column = list.column;
  const data::QueryResult rows = db.Execute(
      "SELECT " + column + " FROM " + list.table + " WHERE UserId = $1 AND " + column + " IS NOT NULL", {user_id});
  std::set<std::int32_t> ids;
  // std::stoi throws for text that does not start with an integer.
  for (int row = 0; row < rows.RowCount(); ++row) ids.insert(std::stoi(std::string(rows.Text(row, 0))));
  return ids;
}

// The ids of `from` that `other` lacks.
std::vector<std::int32_t> Beyond(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& other) {
  std::vector<std::int32_t> ids;
  for (const std::int32_t id : from) {
    if (std::find(other.begin(), other.end(), id) == other.end()) ids.push_back(id);
  }
  return ids;
}

void Replace(data::Connection& db, const UserList& list, std::int32_t user_id, const std::vector<std::int32_t>& ids) {
  // Removing the rows outside ids first and then adding the missing ones leaves the rows the user
  // keeps untouched, rather than deleted and inserted again.
  Remove(db, list, user_id, ids, true);
  Add(db, list, user_id, ids);
}

void Change(data::Connection& db, const UserList& list, std::int32_t user_id,
            const std::optional<std::vector<std::int32_t>>& read, const std::vector<std::int32_t>& shown) {
  if (!read) {
    // Compared as sets, so order and repeats in shown do not matter; equal means there is nothing
    // to write.
    if (Stored(db, list, user_id) == std::set<std::int32_t>(shown.begin(), shown.end())) return;
    throw data::DataError(data::UserListChangedMeanwhileMessage(std::string("This user's ") + list.what));
  }
  // The catalog's trigger refuses the removal of the last administrator's right.
  const std::vector<std::int32_t> removed = Beyond(*read, shown);
  // Read [1, 2], shown [2, 3] and stored [1, 2, 7]: 1 is removed, 3 added, and 7, added by someone
  // else since, stays.
  if (!removed.empty()) Remove(db, list, user_id, removed, false);
  Add(db, list, user_id, Beyond(shown, *read));
}

std::vector<std::int32_t> IdsOf(const data::Dataset& dataset, std::string_view field,
                                std::string_view member_field = {}) {
  const std::size_t id = data::FieldIndex(dataset.fields, field, dataset.name);
  const std::optional<std::size_t> member =
      member_field.empty() ? std::nullopt : std::optional(data::FieldIndex(dataset.fields, member_field, dataset.name));
  std::vector<std::int32_t> ids;
  for (const data::Row& row : dataset.rows) {
    // With a member field only rows whose value is 1 count; a NULL counts as not a member.
    if (!member || (!row[*member].IsNull() && row[*member].AsInt32() == 1)) ids.push_back(row[id].AsInt32());
  }
  return ids;
}

}  // namespace

void WriteUserAccess(data::Connection& db, std::int32_t user_id, const contract::TUserAccess& access) {
  Replace(db, kRights, user_id, ModuleCodes(&access));
}

void WriteUserGroups(data::Connection& db, std::int32_t user_id, const std::vector<std::int32_t>& group_ids) {
  Replace(db, kGroups, user_id, group_ids);
}

std::vector<std::int32_t> ModuleCodes(const contract::TUserAccess* access) {
  std::vector<std::int32_t> codes;
  // Null gives no codes, which Replace turns into removing every right.
  if (access == nullptr) return codes;
  for (std::int32_t i = 0; i < access->Count(); ++i) codes.push_back(static_cast<std::int32_t>(access->GetItem(i)));
  return codes;
}

std::optional<std::vector<std::int32_t>> ReadModuleCodes(const data::DataStream& stream) {
  const data::Dataset* read = stream.FindDataset("UserModuleCodes");
  // Without the dataset, Change checks the stored rows instead of applying a difference.
  if (read == nullptr) return std::nullopt;
  return IdsOf(*read, "ModuleCode");
}

std::optional<std::vector<std::int32_t>> ReadMemberships(const data::DataStream& stream) {
  const data::Dataset* read = stream.FindDataset("UserGroups");
  if (read == nullptr) return std::nullopt;
  // Only rows with IsMember 1 are groups the window showed him in.
  return IdsOf(*read, "id", "IsMember");
}

void ChangeUserAccess(data::Connection& db, std::int32_t user_id, const std::optional<std::vector<std::int32_t>>& read,
                      const std::vector<std::int32_t>& shown) {
  Change(db, kRights, user_id, read, shown);
}

void ChangeUserGroups(data::Connection& db, std::int32_t user_id, const std::optional<std::vector<std::int32_t>>& read,
                      const std::vector<std::int32_t>& shown) {
  Change(db, kGroups, user_id, read, shown);
}

}  // namespace vex::service
