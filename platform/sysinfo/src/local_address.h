// Does an address belong to this machine?
#pragma once

#include <string_view>

#include "vex/sysinfo/ping.h"

namespace vex::sysinfo {

// The loopback network, or an address of one of this machine's interfaces.
bool IsLocalAddress(const Ipv4Address& address);

}  // namespace vex::sysinfo
