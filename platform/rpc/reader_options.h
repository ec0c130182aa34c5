// Limits a reader applies to untrusted input; every length and count is also checked against
// the bytes that remain.
#pragma once

#include <cstddef>

namespace vex::rpc {

struct ReaderOptions {
  std::size_t max_message_size = std::size_t{256} << 20;       // bytes as received
  std::size_t max_decompressed_size = std::size_t{256} << 20;  // body after inflating
  int max_depth = 64;                 // nested objects and arrays
  std::size_t max_name_length = 256;  // class, interface and message names
};

}  // namespace vex::rpc
