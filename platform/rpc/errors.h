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
    kFailed,       // any other failure
  };
  // `least_rate`, for kTooSlow: the bytes a second the server takes a request at, at least; 0 when
  // it did not say.
  explicit ChannelError(const std::string& message, Kind kind = Kind::kFailed, std::uint64_t least_rate = 0)
      : Error(message), kind_(kind), least_rate_(least_rate) {}
  const char* ClassName() const noexcept override { return "ChannelError"; }
  Kind GetKind() const { return kind_; }
  std::uint64_t LeastRate() const { return least_rate_; }

 private:
  Kind kind_;
  std::uint64_t least_rate_;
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
