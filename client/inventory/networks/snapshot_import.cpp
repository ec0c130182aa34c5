/*
 * Reads a snapshot file for the machine wizard and words the question shown before it is posted.
 * ReadSnapshotFor sets the audit's network id when one is given. SnapshotQuestion picks one of
 * four texts by whether the machine exists and whether the trimmed network id is blank, and names
 * the network through NetworkName.
 */
#include "client/inventory/networks/snapshot_import.h"

#include "client/inventory/audit/snapshot_file.h"
#include "client/shell/lists/server_list.h"
#include "client/shell/session/prompts.h"
#include "vex/lib/text.h"

namespace vex::client {
namespace {

QString NetworkName(const std::string& id, ServerList& networks) {
  // Require loads the list first when needed.
  networks.Require();
  const ListTableModel& model = networks.Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const data::Value& key = model.Value(row, "Id");
    // Ids are compared as decimal text, so a row with Id 7 matches "7" but not "07". A matching
    // row with a null description falls through, and the id itself is returned.
    if (!key.IsNull() && std::to_string(key.AsInt32()) == id) {
      const data::Value& description = model.Value(row, "Description");
      if (!description.IsNull()) return QString::fromStdString(description.AsString());
    }
  }
  return QString::fromStdString(id);
}

}  // namespace

std::unique_ptr<contract::TMachineAudit> ReadSnapshotFor(const std::string& path,
                                                         std::optional<std::int32_t> network) {
  std::unique_ptr<contract::TMachineAudit> audit = audit::ReadSnapshot(path);
  // Without a network, the snapshot keeps the network id it was saved with.
  if (network) audit->NetworkId = std::to_string(*network);
  return audit;
}

QString SnapshotQuestion(const contract::TMachineAudit& audit, ServerList& networks, bool existing) {
  const QString machine = QString::fromStdString(audit.MachineName);
  const std::string network(lib::Trim(audit.NetworkId));
  // There are four texts: existing or new machine, each with or without a network, and a blank id
  // counts as no network.
  if (existing && network.empty())
    return Text("Networks",
                "The machine \"%1\" of this snapshot is already in the inventory. Post the snapshot as its new "
                "audit? Its changes are raised as alerts.")
        .arg(machine);
  if (existing)
    return Text("Networks",
                "The machine \"%1\" of this snapshot is already in the inventory. Post the snapshot as its new "
                "audit on the network \"%2\"? Its changes are raised as alerts.")
        .arg(machine, NetworkName(network, networks));
  if (network.empty())
    return Text("Networks", "Add the machine \"%1\" of this snapshot to the inventory, outside any network?").arg(machine);
  return Text("Networks", "Add the machine \"%1\" of this snapshot to the network \"%2\"?")
      .arg(machine, NetworkName(network, networks));
}

}  // namespace vex::client
