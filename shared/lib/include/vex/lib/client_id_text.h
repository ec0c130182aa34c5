// The text form of a client id as "RegisterClient", "UnregisterClient" and "GetEventsData"
// carry it: "{" 8-4-4-4-12 hexadecimal digits "}", the 16 bytes in their wire order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <array>
#include <cstdint>

namespace vex::lib {

// The 16 bytes of a client id (the binary message's ClientId).
using ClientIdBytes = std::array<std::uint8_t, 16>;

std::string ClientIdText(const ClientIdBytes& id);

// Accepts the form above with or without braces, digits in either case; nothing otherwise.
std::optional<ClientIdBytes> ParseClientId(std::string_view text);

}  // namespace vex::lib
