// The codes of a message's folder and status that the help desk writes and counts.
#pragma once

#include <cstdint>

namespace vex::service {

constexpr std::int32_t kInboxFolder = -1;
constexpr std::int32_t kUnreadMessage = 0;

}  // namespace vex::service
