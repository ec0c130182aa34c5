// What the client knows of each list's fields beyond what the server sends: the key fields
// (those with none use "Id" where they have one, so that deletes and merges find their row),
// the fields whose changes are never sent, and the lists that are read-only.
#pragma once

#include <string>

#include "vex/data/dataset.h"

namespace vex::client {

// Sets the flags of the dataset's fields for the list (its subscriber's name, "refHelpcalls");
// a list not named here keeps the server's flags.
void ApplyTableFields(const std::string& list, data::Dataset& dataset);

}  // namespace vex::client
