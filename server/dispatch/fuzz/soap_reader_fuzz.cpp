// Feeds arbitrary text to the server's SOAP side of a call: the envelope parsed, the values
// read by name into a binary request, the operation run on the echo service and its answer
// written back as SOAP. Malformed input must come back as a SOAP Fault, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "server/dispatch/server_dispatch.h"
#include "vexlib/testing/echo_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vex;
  static dispatch::ServerDispatch server("/nonexistent/", [] {
    return std::unique_ptr<contract::IVexService>(std::make_unique<contract::testing::EchoService>());
  });
  server.Dispatcher().ProcessSoap({reinterpret_cast<const char*>(data), size},
                                  {dispatch::Transport::Http, "127.0.0.1"});
  return 0;
}
