/*
 * Maps each reference type to an image index and turns a references table into entries. The
 * entries leave out any row whose type equals the item's own.
 */
#include "client/shell/lists/reference_items.h"

#include "client/shell/lists/list_table_model.h"

namespace vex::client {

// Matching is exact and case-sensitive. With the default fields "qmMachines" gives 2, while an
// unlisted type such as "qmDisks" gives -1.
int ReferenceImageIndexes::IndexOf(std::string_view ref_type) const {
  if (ref_type == "qmHelpcalls") return helpcalls;
  if (ref_type == "qmNetworks") return networks;
  if (ref_type == "qmMachines") return machines;
  if (ref_type == "qmPNPDevices") return pnp_devices;
  if (ref_type == "qmMachinesSoftware") return machines_software;
  return -1;
}

std::vector<ReferenceItem> ReferenceItems(const data::ClientTable& references, const std::string& item_type) {
  std::vector<ReferenceItem> items;
  for (std::size_t row = 0; row < references.RowCount(); ++row) {
    const std::string type = lib::VarToStr(ToVariant(references.Get(row, "RefType")));
    if (type == item_type) continue;
    // RefId is read as a 32-bit integer. Entries keep the table's row order, since rows are
    // visited from 0 up.
    items.push_back({references.Get(row, "RefId").AsInt32(), type,
                     lib::VarToStr(ToVariant(references.Get(row, "Description")))});
  }
  return items;
}

}  // namespace vex::client
