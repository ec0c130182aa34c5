// The main window's help-desk commands that open this family's dialogs, found through the desk's
// window openers by these kinds: "new-folder" (create), "rename-folder" and "rename-category"
// (open, by the folder's or category's id), "new-category" (create for the parent category) and
// the merge of help calls ("qmHelpcalls"). Each reloads the list its change shows in.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterHelpdeskCommands(Desk& desk);

// Renames on the server after the Rename dialog, then reloads the folders or the categories;
// false when cancelled or refused. An id no longer in the list renames nothing.
bool RenameFolder(Desk& desk, std::int32_t id);
bool RenameCategory(Desk& desk, std::int32_t id);

// Merges the help calls into the one chosen in the Helpcall Merge Wizard; the help call lists
// then reload. False when cancelled or refused; raises RefusalTold when the calls to choose from
// could not be fetched (told).
bool MergeHelpcalls(Desk& desk, const std::vector<std::int32_t>& ids);

}  // namespace vex::client
