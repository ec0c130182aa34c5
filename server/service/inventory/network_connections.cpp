/*
 * Decides whether a posted audit's machine is already stored and keeps its qmNetworkMachines
 * connection rows in step. FindMachine queues the look-ups that apply after the caller's
 * statements, runs them all in one ExecuteAll round, and lets the first look-up in order that
 * returned a row decide. The upkeep functions do nothing without a network id and match
 * connections by network and case-insensitive remote name. Those that can strip a remote name
 * finish by deleting every row left with neither remote name nor machine.
 */
#include "server/service/inventory/network_connections.h"

#include <string>
#include <string_view>
#include <vector>

#include "server/service/inventory/audit_values.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TMachineExistsResult;

// Status set on another machine's connection when this audit's machine takes its remote name.
constexpr std::int32_t kRemoteNameTaken = 97;

// A machine of the name (in any case) whose serial number, where both have one, is the given one;
// with $3 = 1 only one on no network.
constexpr std::string_view kMachineByIdentity =
    "SELECT m.Id FROM qmMachines m WHERE m.IsArchived = 0 AND m.MachineName = $1"
    " AND ($2 = '' OR coalesce(m.SerialNumber, '') IN ('', $2)) AND ($3 = 0 OR NOT EXISTS"
    " (SELECT 1 FROM qmNetworkMachines nm WHERE nm.MachineId = m.Id AND nm.IsArchived = 0)) ORDER BY m.Id LIMIT 1";

// A network id of blanks only counts as none.
bool HasNetwork(const contract::TMachineAudit& audit) { return !lib::Trim(audit.NetworkId).empty(); }

}  // namespace

TMachineExistsResult FindMachine(data::Connection& db, contract::TMachineAudit& audit,
                                 std::span<const data::Connection::Statement> before) {
  // Each look-up that applies, in the order they decide; all go in one round after `before`.
  enum class LookUp { kMachine, kConnection };
  // The caller's statements run first; their answers are dropped by index below.
  std::vector<data::Connection::Statement> statements(before.begin(), before.end());
  std::vector<LookUp> look_ups;
  std::vector<data::Value> by_name;
  std::vector<data::Value> by_snapshot_identity;
  std::vector<data::Value> by_remote_name;
  // By name and serial number: how a snapshot finds its machine, and how an audit on a network
  // finds one stored outside networks (imported from its snapshot, or made by hand), which then
  // joins the network.
  const auto by_identity = [&](bool outside_networks_only) {
    // Without a machine name the identity look-up is not queued.
    if (lib::Trim(audit.MachineName).empty()) return;
    // The serial is trimmed; an empty one matches any stored serial, and the third value 1 keeps
    // only machines with no active network connection.
    by_snapshot_identity = {audit.MachineName, std::string(lib::Trim(audit.SerialNumber)),
                            std::int32_t{outside_networks_only}};
    statements.push_back({kMachineByIdentity, by_snapshot_identity});
    look_ups.push_back(LookUp::kMachine);
  };
  // A snapshot tries identity alone, over all unarchived machines, whether on a network or not.
  if (!HasNetwork(audit)) {
    by_identity(false);
  } else {
    const std::int32_t network = ParseId(audit.NetworkId);
    // Matched case-insensitively on this network; the lowest connection id wins.
    if (!audit.MachineName.empty()) {
      by_name = {network, audit.MachineName};
      statements.push_back(
          {"SELECT nm.MachineId FROM qmNetworkMachines nm JOIN qmMachines m ON m.Id = nm.MachineId"
           " WHERE nm.IsArchived = 0 AND m.IsArchived = 0 AND nm.NetworkId = $1 AND lower(m.MachineName) = lower($2)"
           " ORDER BY nm.Id LIMIT 1",
           by_name});
      look_ups.push_back(LookUp::kMachine);
    }
    // Before the remote name: a known machine is that machine, whoever held its address.
    by_identity(true);
    if (!audit.RemoteName.empty()) {
      by_remote_name = {network, audit.RemoteName};
      statements.push_back(
          {"SELECT MachineId FROM qmNetworkMachines WHERE IsArchived = 0 AND NetworkId = $1"
           " AND lower(RemoteName) = lower($2) ORDER BY Id LIMIT 1",
           by_remote_name});
      // A remote-name hit only reports the connection's state and leaves audit.Id unset.
      look_ups.push_back(LookUp::kConnection);
    }
  }
  std::vector<data::QueryResult> found;
  db.ExecuteAll(statements, [&](std::size_t n, data::QueryResult answer) {
    // Only the look-ups' answers are kept, so found[n] lines up with look_ups[n].
    if (n >= before.size()) found.push_back(std::move(answer));
  });
  // Earlier look-ups win: a machine found by identity beats a remote-name row, and a remote-name
  // row whose MachineId is null gives MACHINE_CONNECTION_ONLY.
  for (std::size_t n = 0; n < look_ups.size(); ++n) {
    if (found[n].RowCount() == 0) continue;
    if (look_ups[n] == LookUp::kConnection)
      return found[n].IsNull(0, 0) ? TMachineExistsResult::MACHINE_CONNECTION_ONLY
                                   : TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED;
    audit.Id = std::string(found[n].Text(0, 0));
    return TMachineExistsResult::MACHINE_EXISTS;
  }
  return TMachineExistsResult::MACHINE_NOT_FOUND;
}

void UpdateKnownMachineConnection(data::Connection& db, const contract::TMachineAudit& audit) {
  if (!HasNetwork(audit)) return;
  const std::int32_t network = ParseId(audit.NetworkId);
  const std::int32_t machine = ParseId(audit.Id);
  // Takes the remote name from other machines' active connections on the network first, marking
  // them with kRemoteNameTaken.
  db.Execute("UPDATE qmNetworkMachines SET Status = $4, RemoteName = NULL WHERE IsArchived = 0 AND NetworkId = $1"
             " AND lower(RemoteName) = lower($2) AND MachineId <> $3",
             {network, audit.RemoteName, machine, kRemoteNameTaken});
  const data::QueryResult updated =
      db.Execute("UPDATE qmNetworkMachines SET Status = $3, RemoteName = $4 WHERE IsArchived = 0 AND NetworkId = $1"
                 " AND MachineId = $2",
                 {network, machine, audit.NetworkStatus, audit.RemoteName});
  // A machine found outside networks joins this one under the remote name.
  if (updated.AffectedRows() == 0) {
    // No row updated means the machine has no connection on this network, so one is created under
    // the remote name.
    CreateNetworkConnection(db, audit);
    return;
  }
  // Deletes connection rows left with neither remote name nor machine, across the whole table.
  db.Execute("DELETE FROM qmNetworkMachines WHERE RemoteName IS NULL AND MachineId IS NULL");
}

void AssignNetworkConnection(data::Connection& db, const contract::TMachineAudit& audit) {
  if (!HasNetwork(audit)) return;
  // Only a connection without a machine receives the audit's machine and status.
  db.Execute("UPDATE qmNetworkMachines SET MachineId = $3, Status = $4 WHERE NetworkId = $1"
             " AND lower(RemoteName) = lower($2) AND MachineId IS NULL",
             {ParseId(audit.NetworkId), audit.RemoteName, OptionalId(audit.Id), audit.NetworkStatus});
}

void UpdateConnectionStatus(data::Connection& db, const contract::TMachineAudit& audit) {
  if (!HasNetwork(audit)) return;
  // Changes only the status, on every active row of that remote name in the network.
  db.Execute("UPDATE qmNetworkMachines SET Status = $3 WHERE IsArchived = 0 AND NetworkId = $1"
             " AND lower(RemoteName) = lower($2)",
             {ParseId(audit.NetworkId), audit.RemoteName, audit.NetworkStatus});
}

void CreateNetworkConnection(data::Connection& db, const contract::TMachineAudit& audit) {
  if (!HasNetwork(audit)) return;
  const std::int32_t network = ParseId(audit.NetworkId);
  // Any active connection holding the remote name loses it before the new row takes it.
  db.Execute("UPDATE qmNetworkMachines SET RemoteName = NULL WHERE IsArchived = 0 AND NetworkId = $1"
             " AND lower(RemoteName) = lower($2)",
             {network, audit.RemoteName});
  db.Execute("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName, Status) VALUES ($1, $2, $3, $4)",
             {network, OptionalId(audit.Id), audit.RemoteName, audit.NetworkStatus});
  // Removes rows the first update left with neither name nor machine, in any network.
  db.Execute("DELETE FROM qmNetworkMachines WHERE RemoteName IS NULL AND MachineId IS NULL");
}

}  // namespace vex::service::inventory
