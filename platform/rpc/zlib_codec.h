// zlib compression of message bodies; inflating is capped so a small bomb cannot grow into
// an unbounded allocation.
#pragma once

#include "platform/rpc/bytes.h"
#include "platform/rpc/inflation_budget.h"

namespace vex::rpc {

// A zlib stream at the level the data pays for: stored blocks for small data or data whose
// sample does not shrink, the default level otherwise.
Bytes Compress(ByteView data);
// Appends the compressed `data` to `out`, compressing straight into its free capacity.
void CompressInto(ByteView data, Bytes& out);
// Raises StreamError for corrupt data, trailing bytes, or output beyond `max_size`. The output
// buffer is taken from `lease` as it grows, so an exhausted budget stops inflating at once.
Bytes Decompress(ByteView data, std::size_t max_size, InflationBudget::Lease* lease = nullptr);

}  // namespace vex::rpc
