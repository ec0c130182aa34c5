// The server's secret for session-token digests: 32 random bytes kept in "token.key" in the data
// folder, made on the first start and readable by the server's user only. Every server that
// checks tokens another issued must share the file.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vex {

using TokenKey = std::array<std::uint8_t, 32>;

class TokenKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the key, or makes it when the file is missing. A file of another size is refused rather
// than replaced, since replacing it would end every open session without saying why.
TokenKey LoadOrCreateTokenKey(const std::string& dataFolder);

}  // namespace vex
