// Exceptions of the remote-call platform. ClassName() is what an exception answer carries on
// the wire, so a client can tell the server's failure kinds apart.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vex::rpc {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* ClassName() const noexcept { return "RpcError"; }
};

// Malformed or truncated input: a message, a snapshot, a stream value.
class StreamError : public Error {
 public:
  using Error::Error;
  const char* ClassName() const noexcept override { return "StreamError"; }
};

// The transport failed: no connection, an HTTP error, a library that cannot be loaded.
class ChannelError : public Error {
 public:
  enum class Kind {
    kUnreachable,  // no connection could be made
    kTimedOut,     // connected, but the answer did not come in time
    kTooSlow,      // the server stopped reading the request: it came slower than the server takes
    kTooLarge,     // the server refused the request as larger than it takes
    kBusy,         // the server refused the request: it is reading too many large ones
    kPaused,       // the server takes no large request of this user for a while: one came too slowly
    kFailed,       // any other failure
  };
  // `bytes`: for kTooSlow, the bytes a second the server takes a request at, at least; for
  // kTooLarge, the most bytes it takes in a request; 0 when it did not say.
  explicit ChannelError(const std::string& message, Kind kind = Kind::kFailed, std::uint64_t bytes = 0)
      : Error(message), kind_(kind), bytes_(bytes) {}
  const char* ClassName() const noexcept override { return "ChannelError"; }
  Kind GetKind() const { return kind_; }
  std::uint64_t LeastRate() const { return kind_ == Kind::kTooSlow ? bytes_ : 0; }
  std::uint64_t RequestLimit() const { return kind_ == Kind::kTooLarge ? bytes_ : 0; }

 private:
  Kind kind_;
  std::uint64_t bytes_;
};

// Assign between unrelated classes.
class ConversionError : public Error {
 public:
  using Error::Error;
  const char* ClassName() const noexcept override { return "ConversionError"; }
};

// An array index outside the elements.
class IndexError : public Error {
 public:
  using Error::Error;
  const char* ClassName() const noexcept override { return "IndexError"; }
};

// Raised on the client for an exception answer; keeps the server's class name and text.
class ServerException : public Error {
 public:
  ServerException(std::string server_class, std::string server_message);
  const char* ClassName() const noexcept override { return "ServerException"; }
  const std::string& ServerClassName() const { return server_class_; }
  const std::string& ServerMessage() const { return server_message_; }

 private:
  std::string server_class_;
  std::string server_message_;
};

// The class name an exception answer carries for `e`.
std::string_view ExceptionClassName(const std::exception& e);

}  // namespace vex::rpc
