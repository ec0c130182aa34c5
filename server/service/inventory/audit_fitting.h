// A posted audit fitted to the columns it is stored in, before anything compares or writes it: a
// real machine can report names longer than their columns, or bytes that are not UTF-8. Each
// stored text is made storable (bytes PostgreSQL refuses replaced) and cut to its column at a
// character boundary, so that the audit stores, and a machine posted again compares equal to what
// was stored.
#pragma once

#include "vexlib/types.h"

namespace vex::service::inventory {

// What a machine is looked up by (its names and serial number), alone: for a scan, which stores
// only its names, and for a look-up, which must find what the post of the same audit finds. A
// blank serial number becomes none.
void FitIdentityToColumns(contract::TMachineAudit& audit);
// The whole audit. Raises std::invalid_argument naming the field when a number or date cannot be stored even so.
void FitToColumns(contract::TMachineAudit& audit);

}  // namespace vex::service::inventory
