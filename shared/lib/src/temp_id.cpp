/*
 * Hands out temporary ids by counting down atomically. NewTempId shares one counter and throws
 * before the value would wrap.
 */
#include "vex/lib/temp_id.h"

#include <limits>
#include <stdexcept>

namespace vex::lib {

std::int32_t TempIdCounter::Next() {
  std::int32_t last = last_.load();
  do {
    if (last == std::numeric_limits<std::int32_t>::min()) throw std::overflow_error("Integer overflow");
  } while (!last_.compare_exchange_weak(last, last - 1));
  return last - 1;
}

std::int32_t NewTempId() {
  static TempIdCounter counter;
  return counter.Next();
}

}  // namespace vex::lib
