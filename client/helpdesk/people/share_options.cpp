/*
 * Maps a share option to and from the flags on an item's record, decides who may change the
 * shares, and joins or stamps the share rows.
 */
#include "client/helpdesk/people/share_options.h"

namespace vex::client {
namespace {

constexpr std::int32_t kAccessNone = 2;

// A flag of the item's first row; null reads as false.
bool Flag(const data::ClientTable& item, const char* field) {
  const data::Value& value = item.Get(0, field);
  return !value.IsNull() && value.AsBoolean();
}

}  // namespace

ShareOption StoredShareOption(const data::ClientTable& item, bool in_project) {
  if (in_project && Flag(item, "InheritsPermissions")) return ShareOption::kInherited;
  return Flag(item, "IsPublic") ? ShareOption::kPublic : ShareOption::kPrivate;
}

void WriteShareOption(RecordItem& item, ShareOption option) {
  const bool inheriting = data::FindField(item.Table().GetFields(), "InheritsPermissions").has_value();
  if (option != ShareOption::kInherited) item.Set("IsPublic", option == ShareOption::kPublic);
  if (inheriting) item.Set("InheritsPermissions", option == ShareOption::kInherited);
}

bool MayChangeShares(const RecordItem& item, std::int32_t user_id) {
  // A new item lets anyone change its shares; an existing one with a null owner lets nobody.
  if (item.IsNew()) return true;
  const data::Value& owner = item.Get("OwnerId");
  return !owner.IsNull() && owner.AsInt32() == user_id;
}

std::string SharingGroups(const data::ClientTable& shares) {
  std::string groups;
  for (std::size_t row = 0; row < shares.RowCount(); ++row) {
    const data::Value& level = shares.Get(row, "AccessLevel");
    // A null level counts as sharing. For example, groups 5, 7 and 9 with levels 0, 2 and null
    // give "5,9".
    if (!level.IsNull() && level.AsInt32() == kAccessNone) continue;
    if (!groups.empty()) groups += ',';
    groups += std::to_string(shares.Get(row, "GroupId").AsInt32());
  }
  return groups;
}

void StampShares(data::ClientTable& shares, std::int32_t item_id) {
  for (std::size_t row = 0; row < shares.RowCount(); ++row) {
    // Rows already holding the id are not written again.
    if (shares.Get(row, "ItemId") != data::Value(item_id)) shares.Set(row, "ItemId", item_id);
  }
}

}  // namespace vex::client
