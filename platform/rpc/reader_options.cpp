#include "platform/rpc/reader_options.h"

#include <algorithm>
#include <limits>

namespace vex::rpc {
namespace {

// Real requests (text, datasets, audits) deflate to a fifth of their size or so; a
// deflate bomb reaches a thousand times.
constexpr std::size_t kRequestInflationRatio = 64;
constexpr std::size_t kInflatedPerRequestByte = 4;

std::size_t SaturatingProduct(std::size_t a, std::size_t b) {
  return b != 0 && a > std::numeric_limits<std::size_t>::max() / b ? std::numeric_limits<std::size_t>::max() : a * b;
}

}  // namespace

std::size_t InflatedSizeLimit(const ReaderOptions& options, std::size_t compressed_size) {
  if (options.max_inflation_ratio == 0) return options.max_decompressed_size;
  const std::size_t by_ratio = std::max(kInflationFloor, SaturatingProduct(compressed_size, options.max_inflation_ratio));
  return std::min(options.max_decompressed_size, by_ratio);
}

std::size_t MaxInflatedRequest(std::size_t max_request_bytes) {
  return SaturatingProduct(max_request_bytes, kInflatedPerRequestByte);
}

ReaderOptions RequestReaderOptions(std::size_t max_request_bytes, InflationBudget& budget) {
  ReaderOptions options;
  options.max_message_size = max_request_bytes;
  options.max_decompressed_size = MaxInflatedRequest(max_request_bytes);
  options.max_inflation_ratio = kRequestInflationRatio;
  options.inflation_budget = &budget;
  return options;
}

}  // namespace vex::rpc
