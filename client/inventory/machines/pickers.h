// The three small modal pickers other windows call: a machine (to install or move parts into),
// one or several software products, and the kind of a new part. Each dialog is made on its first
// use and kept for the run, so it shows the previous choice again; each makes sure the desk's
// list it shows is loaded.
#pragma once

#include <optional>
#include <vector>

#include "client/inventory/machines/component_kinds.h"
#include "client/shell/lists/desk.h"

namespace vex::client {

// The chosen machine's id; none when cancelled.
std::optional<std::int32_t> SelectMachine(Desk& desk);
// The chosen products' ids in the order they were selected; empty when cancelled.
std::vector<std::int32_t> SelectProducts(Desk& desk);
// One product (the target of a merge); none when cancelled.
std::optional<std::int32_t> SelectProduct(Desk& desk);
// The kind of a new part; none when cancelled.
std::optional<ComponentKind> SelectPartType(Desk& desk);

}  // namespace vex::client
