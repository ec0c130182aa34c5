// A server library for worker-thread tests, loaded over the in-process channel. Its answers are
// scripted by the session token, so tests need no state shared with the library:
//   CheckMail: the token is the result code.
//   MachineExists: the token is "<result code>:<search result>"; the audit comes back with Id
//   "known" and its MachineName, so a test sees that the server's record replaced its own.
#include <charconv>
#include <string>

#include "platform/rpc/message_block.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/server.h"
#include "vexlib/types.h"

namespace {

using namespace vex::contract;

int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class ScriptedService final : public VexServiceBase {
 public:
  TResultCode CheckMail(const std::string& token) override { return static_cast<TResultCode>(Number(token)); }

  TResultCode MachineExists(const std::string& token, std::shared_ptr<TMachineAudit>& audit,
                            TMachineExistsResult& search_result) override {
    const auto colon = token.find(':');
    search_result = static_cast<TMachineExistsResult>(Number(std::string_view(token).substr(colon + 1)));
    auto known = std::make_shared<TMachineAudit>();
    known->Id = "known";
    if (audit) known->MachineName = audit->MachineName;
    audit = known;
    return static_cast<TResultCode>(Number(std::string_view(token).substr(0, colon)));
  }
};

}  // namespace

extern "C" std::uint8_t* DLLProcessMessage(const std::uint8_t* request) {
  using namespace vex::rpc;
  try {
    ScriptedService service;
    const Bytes answer = vex::contract::testing::ServeRequest(service, ReadMessageBlock(request));
    return NewAnswerBlock(answer);
  } catch (...) {
    return nullptr;  // nothing may cross the C boundary
  }
}

extern "C" void DLLFreeMessage(std::uint8_t* response) { vex::rpc::FreeAnswerBlock(response); }
