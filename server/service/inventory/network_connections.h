// A machine's connections to the networks it was seen on, and the existence test that finds a
// posted machine by name or by remote name on its network.
#pragma once

#include <span>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

// Sets audit.Id when the machine is found by name. An audit without a network (a snapshot) is
// found by name, and serial number where it has one, so that posting it twice makes one machine.
// On a network, a machine of that name on the network decides, then one on no network found as a
// snapshot finds it (imported outside networks, then scanned), then the remote name.
// `before` runs first, in the same round trip as the look-ups.
contract::TMachineExistsResult FindMachine(data::Connection& db, contract::TMachineAudit& audit,
                                           std::span<const data::Connection::Statement> before = {});

// Network upkeep for each existence result; nothing without a network. A known machine without a
// connection on the network gets one.
void UpdateKnownMachineConnection(data::Connection& db, const contract::TMachineAudit& audit);
void AssignNetworkConnection(data::Connection& db, const contract::TMachineAudit& audit);
void UpdateConnectionStatus(data::Connection& db, const contract::TMachineAudit& audit);
void CreateNetworkConnection(data::Connection& db, const contract::TMachineAudit& audit);

}  // namespace vex::service::inventory
