/*
 * Reads self-referencing category rows from a client table and builds them into a display forest,
 * with a depth-first lookup by key. CategoryForest starts from the rows with no parent and
 * recurses through AddChildren. It carries the path of keys from the top, so rows whose parents
 * loop stop instead of recursing forever.
 */
#include "client/shell/lists/category_forest.h"

#include <algorithm>

#include "client/shell/lists/list_table_model.h"

namespace vex::client {

std::vector<CategoryRow> CategoryRowsOf(const data::ClientTable& table, const std::string& key_field,
                                        const std::string& parent_field, const std::string& text_field) {
  std::vector<CategoryRow> rows;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    const data::Value& parent = table.Get(row, parent_field);
    // A null parent marks a top-level row; any other parent is read as an int32.
    rows.push_back({table.Get(row, key_field).AsInt32(), parent.IsNull() ? std::nullopt : std::optional(parent.AsInt32()),
                    lib::VarToStr(ToVariant(table.Get(row, text_field)))});
  }
  return rows;
}

namespace {

void AddChildren(const std::vector<CategoryRow>& rows, std::optional<std::int32_t> parent,
                 std::vector<std::int32_t>& path, std::vector<CategoryNode>& level) {
  for (const CategoryRow& row : rows) {
    // A key already on the path is skipped: given rows 5 (top) and 5 (parent 5), the second is not
    // placed under the first.
    if (row.parent != parent || std::find(path.begin(), path.end(), row.key) != path.end()) continue;
    CategoryNode node{row.key, row.text, false, {}};
    path.push_back(row.key);
    AddChildren(rows, row.key, path, node.children);
    path.pop_back();
    level.push_back(std::move(node));
  }
}

}  // namespace

std::vector<CategoryNode> CategoryForest(const std::vector<CategoryRow>& rows, std::int32_t extra_key,
                                         const std::string& extra_text) {
  // The extra node always comes first, ahead of every top-level row.
  std::vector<CategoryNode> forest{{extra_key, extra_text, true, {}}};
  std::vector<std::int32_t> path;
  AddChildren(rows, std::nullopt, path, forest);
  return forest;
}

const CategoryNode* FindCategory(const std::vector<CategoryNode>& forest, std::int32_t key) {
  for (const CategoryNode& node : forest) {
    // Depth first, so if extra_key equals a row's key, the extra node is the one returned.
    if (node.key == key) return &node;
    if (const CategoryNode* found = FindCategory(node.children, key)) return found;
  }
  return nullptr;
}

}  // namespace vex::client
