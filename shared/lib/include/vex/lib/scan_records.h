// The records a network scan hands to its worker threads, each thread keeping its own copy.
#pragma once

#include <cstdint>
#include <string>

#include "vex/lib/variant.h"

namespace vex::lib {

enum class NetworkType : std::uint8_t {
  Domain = 0,  // the machines of the domain or workgroup named by RemoteName
  Range = 1,   // the IPv4 addresses from RangeStart to RangeEnd
};

// One network's scan settings.
struct Network {
  Variant Id;  // Null when a machine is audited outside any network, as the agent does
  NetworkType NetType = NetworkType::Domain;
  std::string Authority;  // passed to the remote connection, may be empty
  std::string RemoteName;
  Variant LocationId;
  std::string UserName;
  std::string Password;  // in the clear, deciphered with the network key
  std::int32_t RangeStart = 0;  // first octet most significant (see dotted_ip.h)
  std::int32_t RangeEnd = 0;
  int ThreadMax = 0;  // most machine audits of one scan running at once
};

// One machine to audit.
struct WmiServer {
  std::string Name;  // a leading "\\" is removed before use; "localhost" for this machine
  lib::Network Network;
};

}  // namespace vex::lib
