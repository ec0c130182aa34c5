// A user whose large requests the served program refuses for a while, as its host does after a
// body of his came too slowly: for the tests of what he is then told.
#pragma once

#include <string>

namespace vex::service::testing {

// Opens a large body with the session `token` on the program at `port`, sends its head and nothing
// more, waits for the host to close it past its deadline (some 11 s: the host's grace and its rate)
// and then until the host refuses the session holder's large requests. Throws when it does not
// come to that.
void PauseLargeRequests(int port, const std::string& token);

}  // namespace vex::service::testing
