// zlib compression of message bodies; inflating is capped so a small bomb cannot grow into
// an unbounded allocation.
#pragma once

#include "platform/rpc/bytes.h"

namespace vex::rpc {

Bytes Compress(ByteView data);
// Raises StreamError for corrupt data, trailing bytes, or output beyond `max_size`.
Bytes Decompress(ByteView data, std::size_t max_size);

}  // namespace vex::rpc
