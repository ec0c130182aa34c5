// A snapshot file the machine wizard imports: read whole through the snapshot reader, its
// network set to the one the wizard was opened for, and the question that shows the user which
// machine goes to which network before anything is posted.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "vexlib/types.h"

namespace vex::client {

class ServerList;

// Raises what the reader raises for a file that cannot be read, is no snapshot or is damaged.
std::unique_ptr<contract::TMachineAudit> ReadSnapshotFor(const std::string& path,
                                                         std::optional<std::int32_t> network);

// "Add the machine ... to the network ...?", the network named by its description in the list
// (loaded when needed; RefusalTold when that fails) or, when the list has none, by its id; for a
// machine the inventory holds already, whether to post the snapshot as that machine's new audit.
QString SnapshotQuestion(const contract::TMachineAudit& audit, ServerList& networks, bool existing);

}  // namespace vex::client
