/*
 * Derives a server's request limits from its largest request size.
 */
#include "platform/rpc/reader_options.h"

#include <limits>

namespace vex::rpc {
namespace {

constexpr std::size_t kInflatedPerRequestByte = 4;

std::size_t SaturatingProduct(std::size_t a, std::size_t b) {
  // Returns the size_t maximum when a * b would wrap, tested as a > max / b after checking b is
  // nonzero; e.g. the 64 MiB default times 4 gives 256 MiB.
  return b != 0 && a > std::numeric_limits<std::size_t>::max() / b ? std::numeric_limits<std::size_t>::max() : a * b;
}

}  // namespace

std::size_t MaxInflatedRequest(std::size_t max_request_bytes) {
  return SaturatingProduct(max_request_bytes, kInflatedPerRequestByte);
}

ReaderOptions RequestReaderOptions(std::size_t max_request_bytes, ByteBudget& budget) {
  ReaderOptions options;
  options.max_message_size = max_request_bytes;
  options.max_decompressed_size = MaxInflatedRequest(max_request_bytes);
  options.inflation_budget = &budget;
  options.texts_only = true;
  return options;
}

}  // namespace vex::rpc
