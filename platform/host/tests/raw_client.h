// A client that writes raw bytes to a host over loopback, for requests no HTTP library would
// send: bad framing, bodies cut off, headers a byte at a time.
#pragma once

#include <string>
#include <string_view>

namespace vex::host::testing {

// A TCP connection to `port` on `to` from the address `from` (both numeric, IPv4 or IPv6, of one
// family) that gives up reading or writing after `seconds`; throws when it cannot connect.
int Connect(int port, int seconds = 5, const char* from = "127.0.0.1", const char* to = "127.0.0.1");

// Whether all of `bytes` went out before the connection failed.
bool SendAll(int sock, std::string_view bytes);

// Reads until `end` has arrived or the connection ends; answers what arrived.
std::string ReceiveUntil(int sock, std::string_view end);

}  // namespace vex::host::testing
