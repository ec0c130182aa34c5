// Settings of the service beyond the server's shared key table.
#pragma once

#include "server/settings/setting_keys.h"
#include "vex/data/connection_helper.h"

namespace vex::service {

// The database the settings name. Raises lib::CredentialError when "DB Password" cannot be
// deciphered with the settings' cipher key.
inline data::DatabaseLogin ReadDatabaseLogin() {
  return {setting::ReadSetting(setting::kDbServer), setting::ReadSetting(setting::kDbCatalog),
          setting::ReadSetting(setting::kDbUserId), setting::ReadSetting(setting::kDbPassword)};
}

// The password a user gets when none is mailed to him, and the one a reset sets; kept
// enciphered, empty by default.
inline constexpr setting::Ciphered kInitialPassword{"Initial Password"};

// Failed logons allowed per user name and per source address within the window (minutes)
// before logons are refused for the rest of it; 0 allows any number.
inline constexpr setting::Integer kLogonFailureLimit{"Logon Failure Limit", 10};
inline constexpr setting::Integer kLogonFailureWindow{"Logon Failure Window", 10};

}  // namespace vex::service
