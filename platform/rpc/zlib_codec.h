// zlib compression of message bodies; inflating is capped so a small bomb cannot grow into
// an unbounded allocation.
#pragma once

#include <memory>

#include "platform/rpc/bytes.h"
#include "platform/rpc/byte_budget.h"

namespace vex::rpc {

// A zlib stream at the level the data pays for: stored blocks for small data or data whose
// sample does not shrink, the default level otherwise.
Bytes Compress(ByteView data);
// Appends the compressed `data` to `out`, compressing straight into its free capacity, of which
// it touches only what the compressed bytes take.
void CompressInto(ByteView data, Bytes& out);
// Compresses a body given in pieces into the stream Compress makes of them whole, handing the
// compressed bytes to `sink` a slice at a time, so that no piece need be in memory long.
class PieceCompressor {
 public:
  explicit PieceCompressor(ByteSink sink);
  ~PieceCompressor();
  PieceCompressor(const PieceCompressor&) = delete;
  PieceCompressor& operator=(const PieceCompressor&) = delete;

  void Add(ByteView piece);
  // Ends the stream; nothing is added after.
  void End();

 private:
  void Deflate(ByteView piece, int flush);

  struct State;
  std::unique_ptr<State> state_;
  ByteSink sink_;
};

// Raises StreamError for corrupt data, trailing bytes, or output beyond `max_size`, before
// anything is allocated for the output; the output's size is taken from `lease` before it is
// allocated, so an exhausted budget refuses the body without holding it.
Bytes Decompress(ByteView data, std::size_t max_size, ByteBudget::Lease* lease = nullptr);
// The first `wanted` bytes `data` inflates to, or fewer when it ends sooner, is cut short or is
// corrupt (which Decompress tells): a look at a body's start before it is inflated whole.
Bytes InflatedStart(ByteView data, std::size_t wanted);

}  // namespace vex::rpc
