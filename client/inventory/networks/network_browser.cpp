/*
 * Lists the inventory's stored networks and the ranges typed this run as one flat top level for
 * the wizard's tree. Each Browse calls Require on the list and then reads its model again. Typed
 * ranges are kept in typed_ and appended after the stored networks.
 */
#include "client/inventory/networks/network_browser.h"

#include "client/inventory/networks/address_range.h"
#include "client/inventory/networks/field_text.h"
#include "client/shell/lists/server_list.h"

namespace vex::client {
namespace {

std::optional<std::int32_t> IntOf(const data::Value& value) {
  if (value.IsNull()) return std::nullopt;
  return value.AsInt32();
}

// A range entry is named by its two addresses joined with a dash; the bounds are kept in first and
// last.
BrowseEntry RangeEntry(std::uint32_t first, std::uint32_t last) {
  return {.display_type = BrowseEntry::kRange,
          .remote_name = AddressText(first) + " - " + AddressText(last),
          .first = first,
          .last = last};
}

}  // namespace

std::vector<BrowseEntry> InventoryNetworkBrowser::Browse(const BrowseEntry* under) {
  // Nothing lies below any entry, so every nested browse is empty.
  if (under != nullptr) return {};
  networks_.Require();
  std::vector<BrowseEntry> entries;
  const ListTableModel& model = networks_.Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    // NetType 1 marks a range, whose stored bounds become addresses through StoredAddress. Any
    // other value, or null, gives a domain entry named by RemoteName.
    if (IntOf(model.Value(row, "NetType")).value_or(0) == 1) {
      BrowseEntry entry = RangeEntry(StoredAddress(IntOf(model.Value(row, "RangeStart"))),
                                     StoredAddress(IntOf(model.Value(row, "RangeEnd"))));
      entry.comment = TextOf(model.Value(row, "Description"));
      entries.push_back(std::move(entry));
    } else {
      entries.push_back({.display_type = BrowseEntry::kDomain,
                         .remote_name = TextOf(model.Value(row, "RemoteName")),
                         .comment = TextOf(model.Value(row, "Description"))});
    }
  }
  // Typed ranges follow the stored networks, in the order they were remembered.
  entries.insert(entries.end(), typed_.begin(), typed_.end());
  return entries;
}

void InventoryNetworkBrowser::RememberRange(std::uint32_t first, std::uint32_t last) {
  typed_.push_back(RangeEntry(first, last));
}

}  // namespace vex::client
