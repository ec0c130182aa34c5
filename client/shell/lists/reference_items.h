// The reference list's rules: the references of an item as entries (the item's own type left
// out) and the image of each item type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/client_table.h"

namespace vex::client {

struct ReferenceItem {
  std::int32_t ref_id = 0;
  std::string ref_type;
  std::string caption;
};

struct ReferenceImageIndexes {
  int helpcalls = 0;
  int networks = 1;
  int machines = 2;
  int pnp_devices = 3;
  int machines_software = 4;
  // -1 for a type without an image.
  int IndexOf(std::string_view ref_type) const;
};

// The rows of a references table ("RefId", "RefType", "Description") in their order, but those of
// `item_type`.
std::vector<ReferenceItem> ReferenceItems(const data::ClientTable& references, const std::string& item_type);

}  // namespace vex::client
