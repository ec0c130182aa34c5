// A field's text as the network windows read it: empty when the field is null.
#pragma once

#include <string>

#include "vex/data/value.h"

namespace vex::client {

inline std::string TextOf(const data::Value& value) { return value.IsNull() ? std::string() : value.AsString(); }

}  // namespace vex::client
