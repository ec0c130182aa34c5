// Builds raw byte sequences for tests that feed readers hand-made (often broken) input.
#pragma once

#include <string_view>

#include "platform/rpc/bytes.h"

namespace vex::rpc::testing {

class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  ByteBuilder& U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  ByteBuilder& Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // A String: 4-byte length, then the bytes.
  ByteBuilder& Str(std::string_view text) { return U32(static_cast<std::uint32_t>(text.size())).Text(text); }
  ByteBuilder& Append(ByteView more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // The start of a request to `operation` of `interface` as a client that skips compression
  // writes it, with a client id of zeros: its values follow.
  static ByteBuilder PlainRequest(std::string_view interface, std::string_view operation) {
    ByteBuilder start;
    start
        .Append(Bytes{'V', 'X', 'B', 'M', 1, 1, 0})  // magic, version, a request, not compressed
        .Append(Bytes(16, 0))
        .Str(interface)
        .Str(operation);
    return start;
  }
  const Bytes& bytes() const { return bytes_; }
  operator const Bytes&() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace vex::rpc::testing
