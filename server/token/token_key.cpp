#include "server/token/token_key.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "server/token/random_bytes.h"
#include "vex/lib/paths.h"

namespace vex {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw TokenKeyError(what + " " + path + ": " + std::strerror(error));
}

// Reads up to key.size() + 1 bytes, so that a longer file is told apart from a key.
ssize_t ReadKey(int fd, TokenKey& key) {
  std::uint8_t buffer[sizeof(TokenKey) + 1];
  size_t total = 0;
  while (total < sizeof buffer) {
    const auto n = ::read(fd, buffer + total, sizeof buffer - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  if (total == key.size()) std::memcpy(key.data(), buffer, key.size());
  return static_cast<ssize_t>(total);
}

std::optional<TokenKey> ReadExisting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("Unable to read the token key", path, errno);
  }
  TokenKey key{};
  const auto size = ReadKey(fd, key);
  const int error = errno;
  ::close(fd);
  if (size < 0) Fail("Unable to read the token key", path, error);
  if (size != static_cast<ssize_t>(key.size()))
    throw TokenKeyError("The token key " + path + " must hold exactly 32 bytes");
  return key;
}

// Written to a temporary file and linked into place, so that two servers starting together
// never see a half-written key: the second link fails and that server reads the first's key.
void CreateKey(const std::string& path) {
  TokenKey key{};
  FillRandomBytes(key.data(), key.size());
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) Fail("Unable to create the token key", path, errno);
  const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                       ::fsync(fd) == 0;
  int error = errno;
  ::close(fd);
  const bool linked = written && ::link(temporary.c_str(), path.c_str()) == 0;
  if (written && !linked) error = errno;
  ::unlink(temporary.c_str());
  if (linked || (written && error == EEXIST)) return;
  Fail("Unable to create the token key", path, error);
}

}  // namespace

TokenKey LoadOrCreateTokenKey(const std::string& dataFolder) {
  const auto path = lib::WithTrailingSlash(dataFolder) + "token.key";
  if (auto key = ReadExisting(path)) return *key;
  CreateKey(path);
  if (auto key = ReadExisting(path)) return *key;
  throw TokenKeyError("The token key " + path + " vanished while it was made");
}

}  // namespace vex
