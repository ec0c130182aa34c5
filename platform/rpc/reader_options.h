// Limits a reader applies to untrusted input; every length and count is also checked against
// the bytes that remain.
#pragma once

#include <cstddef>

namespace vex::rpc {

class ByteBudget;

struct ReaderOptions {
  std::size_t max_message_size = std::size_t{256} << 20;       // bytes as received
  std::size_t max_decompressed_size = std::size_t{256} << 20;  // body after inflating
  int max_depth = 64;                 // nested objects and arrays
  std::size_t max_name_length = 256;  // class, interface and message names
  // Shared by every reader of the process when set; must outlive them.
  ByteBudget* inflation_budget = nullptr;
  // Whether each String value must be text (utf8_text.h): one that is not is refused, naming it.
  bool texts_only = false;
};

// The largest request a server takes unless configured otherwise.
constexpr std::size_t kDefaultMaxRequestBytes = std::size_t{64} << 20;

// The most a request's body may inflate to where requests are at most `max_request_bytes`:
// four times that. A server's inflation budget of this size lets the largest request through
// alone while bounding what many at once can take.
std::size_t MaxInflatedRequest(std::size_t max_request_bytes);

// The limits for requests a server accepts up to `max_request_bytes`: a body inflates to at
// most MaxInflatedRequest, within `budget`. A bomb is bounded by these sizes, not by how well it
// compresses: valid requests of repetitive values compress as well as bombs do. Their String
// values are text, which no statement then finds malformed.
ReaderOptions RequestReaderOptions(std::size_t max_request_bytes, ByteBudget& budget);

}  // namespace vex::rpc
