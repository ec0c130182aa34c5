// POSTs each request to a URL with libcurl. An HTTP 500 whose body is an exception message
// is returned as the answer (reading it raises the server's exception); any other failure
// raises ChannelError. The URL is used as given, https included.
#pragma once

#include <string>

#include "platform/rpc/channel.h"

namespace vex::rpc {

class HttpChannel final : public Channel {
 public:
  explicit HttpChannel(std::string url);
  ~HttpChannel() override;
  HttpChannel(const HttpChannel&) = delete;
  HttpChannel& operator=(const HttpChannel&) = delete;

  const std::string& Url() const { return url_; }
  Bytes Dispatch(ByteView request) override;

 private:
  std::string url_;
  void* curl_;  // CURL*, reused so connections are kept alive between calls
};

}  // namespace vex::rpc
