/*
 * Answers one binary request in process. rpc::ProcessMessage parses it against the contract's
 * Registry and runs the callback. The callback checks the interface name and passes the message to
 * the invoker, which runs the named operation on `service`.
 */
#include "shared/contract/testing/serve_request.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/rpc/errors.h"
#include "platform/rpc/message_processing.h"
#include "vexlib/registry.h"
#include "vexlib/server.h"

namespace vex::contract::testing {
namespace {

// Compares byte by byte after std::tolower, so only single-byte letters fold. The four-iterator
// std::equal also compares lengths: "abc" matches "ABC" but not "ABCD". Casting to unsigned char
// keeps std::tolower defined for bytes above 127.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

rpc::Bytes ServeRequest(IVexService& service, rpc::ByteView request, const rpc::ReaderOptions& options) {
  return rpc::ProcessMessage(request, Registry(), options, [&service](rpc::BinaryMessage& message) {
    // A request for any other interface is refused before an operation is looked up.
    if (!SameIgnoringCase(message.InterfaceName(), kServiceName))
      throw rpc::Error("Class factory for interface " + message.InterfaceName() + " not found");
    TVexService_Invoker::Invoke(service, message);
  });
}

}  // namespace vex::contract::testing
