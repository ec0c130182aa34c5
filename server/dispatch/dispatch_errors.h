// The failures that message processing answers, with their texts. A name the caller sent is
// named by its first characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/rpc/errors.h"
#include "vex/lib/text.h"

namespace vex::dispatch {

inline rpc::Error NoInterfaceName() {
  return rpc::Error("The message does not have an interface name");
}
inline rpc::Error NoMessageName() { return rpc::Error("The message does not have a name"); }
inline rpc::Error ClassFactoryNotFound(std::string_view interface_name) {
  return rpc::Error("Class factory for interface " + lib::Shortened(interface_name) + " not found");
}
inline rpc::Error UnknownMethod(std::string_view operation, std::string_view interface_name) {
  return rpc::Error("Unknown method " + lib::Shortened(operation) + " for interface " + std::string(interface_name));
}
inline rpc::Error NoInstance(std::string_view interface_name) {
  return rpc::Error("Class factory did not return an instance of \"" +
                    std::string(interface_name) + "\"");
}

}  // namespace vex::dispatch
