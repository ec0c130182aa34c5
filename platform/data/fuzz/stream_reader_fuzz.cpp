// Feeds arbitrary bytes to the dataset stream reader, whole and deltas only, under limits small
// enough that the fuzzer's memory bound would catch a reader that reserves before it counts.
// A malformed stream must come back as a StreamError; a stream that reads must write back to
// bytes that read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vex/data/errors.h"
#include "vex/data/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vex::data;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StreamLimits limits{.max_values = 1u << 16, .max_decoded_bytes = 16u << 20};
  try {
    const std::string written = DataStream::Decode(bytes, limits).Encode();
    if (DataStream::Decode(written, limits).Encode() != written) std::abort();
  } catch (const StreamError&) {
  }
  limits.deltas_only = true;
  try {
    DataStream::Decode(bytes, limits);
  } catch (const StreamError&) {
  }
  return 0;
}
