// generated from MiniLib.xml, do not edit
// The contract's classes as the platform knows them: the 4 struct and 3 array
// classes by name in definition order (so a reader can create the class that travels in a
// message or snapshot), the proxy by interface GUID, and for each event sink its writer by
// GUID and its invoker by sink name. Built once, on first use, before any message is read.
#pragma once

#include "platform/rpc/class_registry.h"

namespace vex::contract {

const rpc::ClassRegistry& Registry();

}  // namespace vex::contract
