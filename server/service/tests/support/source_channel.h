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
  // `port` on `server`, the binary entry at `path`, from `source` (an address of the loopback:
  // 127.x.y.z, or one a test's network namespace gave it, of the server's family).
  SourceChannel(int port, std::string path, const std::string& source, const std::string& server = "127.0.0.1");
  rpc::Bytes Dispatch(rpc::ByteView request) override;

 private:
  httplib::Client client_;
  std::string path_;
};

// The service as a client at `source` reaches the served library on `port`.
struct SourceClient {
  SourceClient(int port, const std::string& source, const std::string& server = "127.0.0.1");
  SourceChannel channel;
  rpc::BinaryMessage message;
  std::unique_ptr<contract::IVexService> proxy;
};

}  // namespace vex::service::testing
