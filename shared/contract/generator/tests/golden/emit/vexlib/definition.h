// generated from MiniLib.xml, do not edit
// The service-definition document (every definition file merged into one), which the
// server hands out for an empty request.
#pragma once

#include "platform/rpc/bytes.h"

namespace vex::contract {

rpc::ByteView ServiceDefinition();

}  // namespace vex::contract
