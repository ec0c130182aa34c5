// Settings of the service beyond the server's shared key table.
#pragma once

#include "server/settings/setting_keys.h"

namespace vex::service {

// The password a user gets when none is mailed to him, and the one a reset sets; kept
// enciphered, empty by default.
inline constexpr setting::Ciphered kInitialPassword{"Initial Password"};

}  // namespace vex::service
