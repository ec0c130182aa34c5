/*
 * Lets a test make service calls from a chosen local source address. SourceChannel binds an
 * httplib client to that address and posts raw request bytes, and SourceClient wires it to a
 * message and the proxy.
 */
#include "server/service/tests/support/source_channel.h"

#include "platform/rpc/errors.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::service::testing {

SourceChannel::SourceChannel(int port, std::string path, const std::string& source, const std::string& server)
    : client_(server, port), path_(std::move(path)) {
  // Outgoing connections are bound to `source`, so the server sees the request coming from there.
  client_.set_interface(source);
}

rpc::Bytes SourceChannel::Dispatch(rpc::ByteView request) {
  const auto answer = client_.Post(path_, reinterpret_cast<const char*>(request.data()), request.size(),
                                   "application/octet-stream");
  // A 500's body is still handed back for the message to read. No response or any other status
  // becomes ChannelError.
  if (!answer || (answer->status != 200 && answer->status != 500))
    throw rpc::ChannelError("no answer from the server at " + path_);
  return rpc::Bytes(answer->body.begin(), answer->body.end());
}

SourceClient::SourceClient(int port, const std::string& source, const std::string& server)
    : channel(port, "/VexServer.dll/BIN", source, server),
      message(contract::Registry()),
      proxy(contract::CoVexService::Create(message, channel)) {}

}  // namespace vex::service::testing
