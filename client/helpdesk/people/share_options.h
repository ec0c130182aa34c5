// How a task or project is shared with the user groups, read from and written to its record:
// Public (every user), Inherited (a task shared as its project is) or Private (the share rows
// decide, group by group). Projects have no Inherited.
#pragma once

#include <string>

#include "client/shell/session/record_item.h"

namespace vex::client {

enum class ShareOption { kPublic, kInherited, kPrivate };

// The option the record holds; Inherited only when `in_project` (a task of a project whose
// "InheritsPermissions" is set).
ShareOption StoredShareOption(const data::ClientTable& item, bool in_project);

// Writes the option's flags: Public sets "IsPublic" and clears "InheritsPermissions", Private
// clears both, Inherited sets "InheritsPermissions" and leaves "IsPublic". A record without
// "InheritsPermissions" (a project) has only "IsPublic" written.
void WriteShareOption(RecordItem& item, ShareOption option);

// The owner of an existing item, or anybody for a new one.
bool MayChangeShares(const RecordItem& item, std::int32_t user_id);

// The groups of the share rows whose "AccessLevel" is not 2 (None), joined with commas in row
// order; empty when there is none.
std::string SharingGroups(const data::ClientTable& shares);

// Every share row's "ItemId" set to the item's id (a new item's temporary one).
void StampShares(data::ClientTable& shares, std::int32_t item_id);

}  // namespace vex::client
