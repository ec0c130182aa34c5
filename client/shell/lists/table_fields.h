// What the client knows of each list's fields beyond what the server sends: the key fields
// (those with none use "Id" where they have one, so that deletes and merges find their row),
// the fields whose changes are never sent, the lists that are read-only, the fields a posted row
// must fill and the values a new row starts with.
#pragma once

#include <string>

#include "vex/data/dataset.h"

namespace vex::client {

// Sets the flags of the dataset's fields for the list (its subscriber's name, "refHelpcalls");
// a list not named here keeps the server's flags.
void ApplyTableFields(const std::string& list, data::Dataset& dataset);

// A new row of the list: each field's default in the field's type, Null where it has none.
data::Row NewRowValues(const std::string& list, const data::Fields& fields);

}  // namespace vex::client
