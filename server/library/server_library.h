// The server library's state: one per process, made by the first entry that needs it (the
// host's GetExtensionVersion with its data folder, or the first in-process call with the
// library's own folder) through one std::call_once, never by load-order tricks.
#pragma once

#include <mutex>
#include <string>

#include "platform/host/extension_abi.h"
#include "platform/rpc/bytes.h"
#include "platform/rpc/reader_options.h"
#include "server/dispatch/server_dispatch.h"
#include "server/library/service_area.h"

namespace vex::server {

// A fault found at start-up, as one line on stderr and in EventLog.txt.
void ReportStartupFault(std::string_view text);

class ServerLibrary {
 public:
  // The library, made on the first call with `data_folder` and the largest request it reads;
  // later calls ignore both.
  static ServerLibrary& Get(const std::string& data_folder,
                            std::size_t max_request_bytes = rpc::kDefaultMaxRequestBytes);
  // The library if it exists, else null.
  static ServerLibrary* Existing();

  ServerLibrary(const ServerLibrary&) = delete;
  ServerLibrary& operator=(const ServerLibrary&) = delete;

  // A web request judged from its body's first bytes `head` (see MessageDispatcher::JudgeHead);
  // path info that no service answers gets the smallest limit there is, whatever the head.
  dispatch::RequestJudgement JudgeRequest(std::string_view path_info, rpc::ByteView head);
  // Serves one web request and writes its answer; path info "/BIN" or "/SOAP" (without
  // regard to case) reach the service, any other gets 404 without a call.
  void HandleHttpRequest(VexExtensionControlBlock& ecb);
  // The answer message to one in-process request message.
  rpc::Bytes ProcessInProcess(rpc::ByteView request);
  // Stops what the first web request started.
  void Terminate();

 private:
  ServerLibrary(const std::string& data_folder, std::size_t max_request_bytes);

  const std::string data_folder_;
  ServiceArea area_;
  dispatch::ServerDispatch dispatch_;
  std::once_flag agent_started_;
};

}  // namespace vex::server
