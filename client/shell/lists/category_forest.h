// The category tree's rules: self-referencing category rows (key, parent key, text) as a forest
// headed by one extra node for items without a category. Each level keeps the rows' order; a row
// whose parent is not reached from the top is not shown, and a key met again below itself (rows
// whose parents loop) is not descended into again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vex/data/client_table.h"

namespace vex::client {

struct CategoryRow {
  std::int32_t key = 0;
  std::optional<std::int32_t> parent;  // none at the top level
  std::string text;
};

struct CategoryNode {
  std::int32_t key = 0;
  std::string text;
  bool is_extra = false;  // the node for items without a category
  std::vector<CategoryNode> children;
};

// The rows of a category list by the names of its key, parent and text fields.
std::vector<CategoryRow> CategoryRowsOf(const data::ClientTable& table, const std::string& key_field,
                                        const std::string& parent_field, const std::string& text_field);

std::vector<CategoryNode> CategoryForest(const std::vector<CategoryRow>& rows, std::int32_t extra_key,
                                         const std::string& extra_text);

// The first node of that key, depth first; none when no node has it.
const CategoryNode* FindCategory(const std::vector<CategoryNode>& forest, std::int32_t key);

}  // namespace vex::client
