// POSTs each request to a URL with libcurl. An HTTP 500 whose body is an exception message
// is returned as the answer (reading it raises the server's exception); any other failure
// raises ChannelError, whose kind tells a server that cannot be reached from one that did not
// answer in time, from one that stopped reading a request sent too slowly (408), and from one
// whose host refused a request as too large (413) or, as its 503 answer says, for the large
// requests it reads already or for the user's slow ones. The URL is used as given, https included.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/rpc/channel.h"

namespace vex::rpc {

// The header of the host's 408 answer that gives the bytes a second it takes a request's body at,
// at least.
inline constexpr std::string_view kLeastBodyRateHeader = "X-Least-Body-Rate";
// The header of the host's 413 answer that gives the most bytes it takes in a request.
inline constexpr std::string_view kRequestLimitHeader = "X-Request-Limit";
// The header of the host's 503 answers that says which of its limits refused the request: too many
// large requests being read (kRefusedBusy), or none of this user's for a while, since one of his
// came too slowly (kRefusedPaused).
inline constexpr std::string_view kRefusalHeader = "X-Refusal";
inline constexpr std::string_view kRefusedBusy = "busy";
inline constexpr std::string_view kRefusedPaused = "paused";

// No call waits for ever: `connect` bounds the making of a connection, `transfer` the whole call.
struct HttpTimeouts {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds transfer{60'000};
};

class HttpChannel final : public Channel {
 public:
  explicit HttpChannel(std::string url, HttpTimeouts timeouts = {});
  ~HttpChannel() override;
  HttpChannel(const HttpChannel&) = delete;
  HttpChannel& operator=(const HttpChannel&) = delete;

  const std::string& Url() const { return url_; }
  Bytes Dispatch(ByteView request) override;

 private:
  std::string url_;
  HttpTimeouts timeouts_;
  void* curl_;  // CURL*, reused so connections are kept alive between calls
};

}  // namespace vex::rpc
