/*
 * Reads the limit on each call and raises any value below one to one byte.
 */
#include "server/service/core/sessionless_requests.h"

#include <algorithm>

namespace vex::service {

std::size_t SessionlessRequestSize(ServiceSettings& settings) {
  return static_cast<std::size_t>(std::max(1, setting::ReadSetting(settings.Settings(), kSessionlessRequestSize)));
}

}  // namespace vex::service
