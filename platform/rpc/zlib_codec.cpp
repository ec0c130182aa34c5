#include "platform/rpc/zlib_codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "platform/rpc/errors.h"

namespace vex::rpc {
namespace {

// zlib counts in uInt; larger buffers go in slices.
constexpr std::size_t kSlice = std::numeric_limits<uInt>::max();

// A deflate or inflate state, made once per thread and reset for each message: setting a
// state up costs more than compressing a small message.
template <int (*ResetFn)(z_streamp), int (*EndFn)(z_streamp)>
class ZState {
 public:
  template <class Init>
  ZState(Init init, const char* failure) {
    if (init(&stream_) != Z_OK) throw StreamError(failure);
  }
  ~ZState() { EndFn(&stream_); }
  ZState(const ZState&) = delete;
  ZState& operator=(const ZState&) = delete;
  z_stream& Reset() {
    ResetFn(&stream_);
    return stream_;
  }

 private:
  z_stream stream_{};
};

using Deflater = ZState<deflateReset, deflateEnd>;

ZState<inflateReset, inflateEnd>& Inflater() {
  thread_local ZState<inflateReset, inflateEnd> inflater([](z_streamp z) { return inflateInit(z); },
                                                          "Cannot start decompression");
  return inflater;
}

// Bodies below this size are stored: they cannot shrink by much, and a deflate state's reset
// costs more than a call's whole answer.
constexpr std::size_t kStoredBelow = 256;
// A body this large is sampled at the fastest level first; a sample that keeps more than 7/8
// of its size (media, archives, enciphered bytes) has the whole body stored.
constexpr std::size_t kSampledFrom = std::size_t{16} << 10;
constexpr std::size_t kSample = std::size_t{2} << 10;

// The deflate state of this thread at `level`.
Deflater& DeflaterAt(int level) {
  // memLevel 1 for stored blocks, which need no hash chains: resetting them is then cheap.
  thread_local Deflater stored([](z_streamp z) { return deflateInit2(z, 0, Z_DEFLATED, 15, 1, Z_DEFAULT_STRATEGY); },
                               "Cannot start compression");
  thread_local Deflater fast([](z_streamp z) { return deflateInit(z, Z_BEST_SPEED); }, "Cannot start compression");
  thread_local Deflater normal([](z_streamp z) { return deflateInit(z, Z_DEFAULT_COMPRESSION); },
                              "Cannot start compression");
  return level == 0 ? stored : level == Z_BEST_SPEED ? fast : normal;
}

// Bytes spread about evenly over all 256 values (media, archives, enciphered bytes) leave deflate
// nothing to code shorter; counting them costs a tenth of trying. The sum of squared counts is
// within a quarter of what an even spread gives; text, even base64, is far above it.
bool SpreadEvenly(ByteView sample) {
  std::array<std::uint32_t, 256> counts{};
  for (const std::uint8_t byte : sample) ++counts[byte];
  std::uint64_t squares = 0;
  for (const std::uint32_t count : counts) squares += std::uint64_t{count} * count;
  return squares * 256 * 4 <= std::uint64_t{sample.size()} * sample.size() * 5;
}

bool SampleShrinks(ByteView data) {
  const ByteView sample = data.subspan(data.size() / 2 - kSample / 2, kSample);
  if (SpreadEvenly(sample)) return false;
  z_stream& z = DeflaterAt(Z_BEST_SPEED).Reset();
  Bytef out[kSample];
  z.next_in = const_cast<Bytef*>(sample.data());
  z.avail_in = static_cast<uInt>(sample.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(sizeof out * 7 / 8);
  return deflate(&z, Z_FINISH) == Z_STREAM_END;
}

int LevelFor(ByteView data) {
  if (data.size() < kStoredBelow) return 0;
  if (data.size() >= kSampledFrom && !SampleShrinks(data)) return 0;
  return Z_DEFAULT_COMPRESSION;
}

// What CompressInto makes room for at a time.
constexpr std::size_t kCompressStep = std::size_t{1} << 20;

using ByteSpan = std::span<std::uint8_t>;

// Inflates the whole of `data`, writing into the room `room(made)` gives once `made` bytes came
// out (all of it, or raising); answers the bytes that came out. Raises StreamError for a corrupt
// body, one that ends early, or bytes after its end.
template <typename Room>
std::size_t Inflate(ByteView data, const Room& room) {
  z_stream& z = Inflater().Reset();
  std::size_t in_pos = 0;
  std::size_t made = 0;
  Bytef none = 0;  // where no room is left, for the stream's end
  for (;;) {
    const ByteSpan out = room(made);
    z.next_in = const_cast<Bytef*>(data.data() + in_pos);
    z.avail_in = static_cast<uInt>(std::min(kSlice, data.size() - in_pos));
    z.next_out = out.empty() ? &none : out.data();
    z.avail_out = static_cast<uInt>(std::min(kSlice, out.size()));
    const uInt in_before = z.avail_in;
    const uInt out_before = z.avail_out;
    const int rc = inflate(&z, Z_NO_FLUSH);
    in_pos += in_before - z.avail_in;
    made += out_before - z.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) throw StreamError("Corrupt compressed message body");
    if (rc == Z_BUF_ERROR && in_pos == data.size() && z.avail_out > 0)
      throw StreamError("Compressed message body ends early");
    if (rc == Z_BUF_ERROR && z.avail_in == in_before && z.avail_out == out_before)
      throw StreamError("Corrupt compressed message body");
  }
  if (in_pos != data.size()) throw StreamError("Unexpected bytes after the compressed message body");
  return made;
}

}  // namespace

void CompressInto(ByteView data, Bytes& out) {
  if (data.size() > kSlice) throw StreamError("Message body too large to compress");
  z_stream& z = DeflaterAt(LevelFor(data)).Reset();
  const std::size_t start = out.size();
  const std::size_t bound = start + deflateBound(&z, static_cast<uLong>(data.size()));
  // The bound is reserved, and made room in a step at a time ahead of what deflate wrote: the
  // pages a body does not fill are never touched, so a body that shrinks costs what it became.
  out.reserve(bound);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  std::size_t end = start;
  for (;;) {
    out.resize(std::min(bound, end + kCompressStep));
    z.next_out = out.data() + end;
    z.avail_out = static_cast<uInt>(out.size() - end);
    const uInt room = z.avail_out;
    const int rc = deflate(&z, Z_FINISH);
    end += room - z.avail_out;
    if (rc == Z_STREAM_END) break;
    if ((rc != Z_OK && rc != Z_BUF_ERROR) || out.size() == bound) throw StreamError("Compression failed");
  }
  out.resize(end);
}

struct PieceCompressor::State {
  State() {
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw StreamError("Cannot start compression");
  }
  ~State() { deflateEnd(&stream); }
  z_stream stream{};
  Bytes out = Bytes(std::size_t{1} << 18);
};

PieceCompressor::PieceCompressor(ByteSink sink) : state_(std::make_unique<State>()), sink_(std::move(sink)) {}

PieceCompressor::~PieceCompressor() = default;

void PieceCompressor::Add(ByteView piece) {
  while (!piece.empty()) {
    const std::size_t slice = std::min(kSlice, piece.size());
    Deflate(piece.first(slice), Z_NO_FLUSH);
    piece = piece.subspan(slice);
  }
}

void PieceCompressor::End() { Deflate({}, Z_FINISH); }

void PieceCompressor::Deflate(ByteView piece, int flush) {
  z_stream& z = state_->stream;
  z.next_in = const_cast<Bytef*>(piece.data());
  z.avail_in = static_cast<uInt>(piece.size());
  for (;;) {
    z.next_out = state_->out.data();
    z.avail_out = static_cast<uInt>(state_->out.size());
    const int rc = deflate(&z, flush);
    if (rc == Z_STREAM_ERROR) throw StreamError("Compression failed");
    const std::size_t made = state_->out.size() - z.avail_out;
    if (made > 0) sink_(ByteView(state_->out.data(), made));
    if (flush == Z_FINISH ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) return;
  }
}

Bytes Compress(ByteView data) {
  Bytes out;
  CompressInto(data, out);
  return out;
}

Bytes Decompress(ByteView data, std::size_t max_size, ByteBudget::Lease* lease) {
  // Inflated twice: once to learn the size without keeping the bytes, then into one buffer of
  // that size. A bomb is refused before anything is allocated for it, and a body costs its size,
  // not the room a guess at it would take.
  thread_local Bytes scratch(std::size_t{64} << 10);
  const auto refuse_beyond_limit = [max_size](std::size_t made) {
    if (made > max_size) throw StreamError("Decompressed message larger than " + std::to_string(max_size) + " bytes");
  };
  const std::size_t size = Inflate(data, [&](std::size_t made) {
    refuse_beyond_limit(made);
    return ByteSpan(scratch);
  });
  refuse_beyond_limit(size);
  if (lease != nullptr && !lease->Grow(size))
    throw StreamError("The server is inflating too many messages at once (" + std::to_string(lease->Budget()->Total()) +
                      " bytes); try again later");
  Bytes out(size);
  Inflate(data, [&](std::size_t made) { return ByteSpan(out).subspan(made); });
  return out;
}

Bytes InflatedStart(ByteView data, std::size_t wanted) {
  z_stream& z = Inflater().Reset();
  Bytes out(wanted);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(std::min(kSlice, data.size()));
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  inflate(&z, Z_SYNC_FLUSH);
  out.resize(out.size() - z.avail_out);
  return out;
}

}  // namespace vex::rpc
