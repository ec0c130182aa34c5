// The text form of a client id as "RegisterClient", "UnregisterClient" and "GetEventsData"
// carry it: "{" 8-4-4-4-12 hexadecimal digits "}", the 16 bytes in their wire order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rpc/binary_message.h"

namespace vex::dispatch {

std::string ClientIdText(const rpc::ClientId& id);

// Accepts the form above with or without braces, digits in either case; nothing otherwise.
std::optional<rpc::ClientId> ParseClientId(std::string_view text);

}  // namespace vex::dispatch
