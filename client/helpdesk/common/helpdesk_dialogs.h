// The help desk's small dialogs that the main window's folder, category and merge commands open,
// each a plain function: a new message folder, a new knowledge-base category, a new name for
// either, and the help call the selected calls are merged into.
#pragma once

#include <QString>
#include <optional>

#include "client/shell/lists/desk.h"

class QWidget;

namespace vex::client {

// "New Message Folder": creates the folder on the server and reloads the folder list; false when
// cancelled. A refused creation keeps the dialog open with the name typed.
bool NewMessageFolder(Desk& desk, QWidget* parent = nullptr);

// "New Category" under the parent category (the tree's "Unpublished" node, -1, and none make a
// top-level category): the new category's id, the category list reloaded; none when cancelled.
// A refused insert keeps the dialog open.
std::optional<std::int32_t> NewArticleCategory(Desk& desk, std::optional<std::int32_t> parent,
                                               QWidget* parent_window = nullptr);

enum class RenameKind { kFolder, kCategory };
// "Rename Folder" or "Rename Category" with the current name: true on OK with `name` the text
// typed (never blank); the caller renames on the server.
bool AskNewName(Desk& desk, RenameKind kind, QString& name, QWidget* parent = nullptr);

// "Helpcall Merge Wizard": the call the selected calls are merged into; none when cancelled.
std::optional<std::int32_t> AskMergeTarget(Desk& desk, QWidget* parent = nullptr);

}  // namespace vex::client
