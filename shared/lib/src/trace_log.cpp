/*
 * Each call holds one shared static mutex until it returns.
 */
#include "vex/lib/trace_log.h"

#include <mutex>

namespace vex::lib {

void TraceLog(std::string_view) {
  static std::mutex logLock;
  const std::lock_guard lock(logLock);
}

}  // namespace vex::lib
