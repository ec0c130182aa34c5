// A network namespace made for one test, on a thread of its own: its loopback is up and also holds
// the IPv6 addresses the test names, so that clients can connect from many addresses of one
// network without touching the machine's. It ends with its thread and the sockets made in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vex::host::testing {

// Runs `action` on a thread in such a namespace, and whatever threads it starts there with it;
// false, with the reason in `why_not`, when the namespace cannot be made (it takes root).
bool RunInOwnNetwork(const std::vector<std::string>& ipv6_addresses, const std::function<void()>& action,
                     std::string& why_not);

}  // namespace vex::host::testing
