// The audit password of a network as the Networks table keeps it: enciphered with the network
// key. A password the cipher's block cannot hold whole is refused, never cut.
#pragma once

#include <optional>
#include <string>

namespace vex::client {

// The stored form; none when the password is too long to be kept whole (or holds a NUL).
std::optional<std::string> EncipherNetworkPassword(const std::string& password);
// The password of a stored form; empty for a form that is not one.
std::string DecipherNetworkPassword(const std::string& stored);

}  // namespace vex::client
