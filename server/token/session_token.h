// The session token every service call carries: 46 characters, positions 1-based:
//   1      session kind, the TSessionType ordinal as one decimal digit (0 to 4)
//   2-9    2147483647 - user id (the monitor id for a monitor session): its 4 bytes least
//          significant first, each as two upper-case hexadecimal digits
//   10-17  2147483647 - session number, written the same way
//   18-30  module flags: "1" when the access holds TModuleCode ordinal 0 to 12, else "0";
//          ordinal 12 is reserved and always "0"
//   31-46  ComputeTokenDigest of positions 1-30 under the server's token key
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/token/token_key.h"
#include "vexlib/enums.h"
#include "vexlib/types.h"

namespace vex {

inline constexpr std::size_t kSessionTokenLength = 46;

// The first 16 hexadecimal digits (upper case) of HMAC-SHA-256 of text under key.
std::string ComputeTokenDigest(std::string_view text, const TokenKey& key);

// Throws std::out_of_range for a negative user id or session number, which the layout cannot
// hold.
std::string BuildSessionToken(const TokenKey& key, contract::TSessionType sessionType,
                              std::int32_t userId, std::int32_t sessionNumber,
                              const contract::TUserAccess& access);

// True when the token has the layout above and its digest matches (compared in constant time);
// only then are the outputs set, the token's modules appended to access. Any malformed token is
// false, never an exception.
bool DecodeSessionToken(const TokenKey& key, std::string_view token,
                        contract::TSessionType& sessionType, std::int32_t& userId,
                        std::int32_t& sessionNumber, contract::TUserAccess& access);

// The column of qmUserConfigs holding the kind's current session number; empty for stMonitor,
// whose number is kept in qmMonitors.SessionId.
std::string SessionColumnName(contract::TSessionType sessionType);

// A fresh session number, 0 to 2147483647, from the operating system's CSPRNG.
std::int32_t NewSessionNumber();

}  // namespace vex
