// A channel that posts each request from a loopback address of the test's choosing, so that one
// test can be callers from many addresses.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/channel.h"
#include "vexlib/service.h"

namespace vex::service::testing {

class SourceChannel final : public rpc::Channel {
 public:
  // `port` on 127.0.0.1, the binary entry at `path`, from `source` (a 127.x.y.z address).
  SourceChannel(int port, std::string path, const std::string& source);
  rpc::Bytes Dispatch(rpc::ByteView request) override;

 private:
  httplib::Client client_;
  std::string path_;
};

// The service as a client at `source` reaches the served library on `port`.
struct SourceClient {
  SourceClient(int port, const std::string& source);
  SourceChannel channel;
  rpc::BinaryMessage message;
  std::unique_ptr<contract::IVexService> proxy;
};

}  // namespace vex::service::testing
