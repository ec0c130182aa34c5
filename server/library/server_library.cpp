#include "server/library/server_library.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "vex/settings/event_log.h"
#include "vex/settings/ini_file.h"
#include "vex/settings/server_paths.h"
#include "vex/lib/text.h"

namespace vex::server {
namespace {

std::once_flag made;
std::unique_ptr<ServerLibrary> owner;
// Published once made, so that later requests find the library without the once-flag.
std::atomic<ServerLibrary*> instance{nullptr};

// The working folder is known before anything else is made, so that start-up faults, crash
// reports and the event log have a place.
std::string WithPathsLoaded(const std::string& data_folder) {
  LoadServerPaths(data_folder);
  return data_folder;
}

constexpr const char* kBinaryHeaders = "Content-Type: application/octet-stream\r\n";
constexpr const char* kSoapHeaders = "Content-Type: text/xml; charset=utf-8\r\n";

}  // namespace

void ReportStartupFault(std::string_view text) {
  // Texts from below (libpq's) may run over several lines; the report is one.
  std::string line;
  for (const char c : lib::Trim(text)) {
    if (c != '\n' && c != '\r' && c != '\t') {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  std::fprintf(stderr, "VexServer: %s\n", line.c_str());
  WriteEventLog(line);
}

ServerLibrary& ServerLibrary::Get(const std::string& data_folder, std::size_t max_request_bytes) {
  std::call_once(made, [&] {
    owner.reset(new ServerLibrary(data_folder, max_request_bytes));
    instance.store(owner.get(), std::memory_order_release);
  });
  return *owner;
}

ServerLibrary* ServerLibrary::Existing() { return instance.load(std::memory_order_acquire); }

ServerLibrary::ServerLibrary(const std::string& data_folder, std::size_t max_request_bytes)
    : data_folder_(WithPathsLoaded(WithTrailingSlash(data_folder))),
      area_(MakeServiceArea(data_folder_)),
      dispatch_(data_folder_, area_.create_service, area_.check_token, {}, max_request_bytes) {
  dispatch_.Dispatcher().SetSessionlessSize(area_.sessionless_size);
  dispatch_.Dispatcher().SetSessionHolder(area_.session_holder);
  dispatch_.Dispatcher().SetJudgesOwnTexts(area_.judges_own_texts);
  if (!area_.startup_fault.empty()) ReportStartupFault(area_.startup_fault);
}

dispatch::RequestJudgement ServerLibrary::JudgeRequest(std::string_view path_info, rpc::ByteView head) {
  const IniFile::Scope settings_as_now;
  const bool soap = lib::SameText(path_info, "/SOAP");
  if (!soap && !lib::SameText(path_info, "/BIN")) return dispatch_.Dispatcher().JudgeUnserved();
  return dispatch_.Dispatcher().JudgeHead(soap, head);
}

void ServerLibrary::HandleHttpRequest(VexExtensionControlBlock& ecb) {
  std::call_once(agent_started_, [this] {
    if (area_.start_agent) area_.start_agent(dispatch_.Events());
  });
  // The message reads its settings files as they are when it first reads one.
  const IniFile::Scope settings_as_now;
  const std::string_view path_info = ecb.path_info;
  const dispatch::Caller caller{dispatch::Transport::Http, ecb.remote_address};
  const auto* body = static_cast<const std::uint8_t*>(ecb.body);
  dispatch::DispatchAnswer answer;
  const char* headers = kBinaryHeaders;
  if (lib::SameText(path_info, "/BIN")) {
    answer = dispatch_.Dispatcher().ProcessBinary({body, ecb.body_length}, caller,
                                                  [] { return CurrentServerPaths().TempPath; });
  } else if (lib::SameText(path_info, "/SOAP")) {
    answer = dispatch_.Dispatcher().ProcessSoap(
        {reinterpret_cast<const char*>(body), ecb.body_length}, caller);
    headers = kSoapHeaders;
  } else {
    const std::string text = "No service answers at " + lib::Quoted(path_info);
    ecb.write_response(&ecb, 404, "Content-Type: text/plain\r\n", text.data(), text.size());
    return;
  }
  const int status = answer.is_exception ? 500 : 200;
  if (answer.file)
    ecb.write_response_file(&ecb, status, headers, answer.file->Descriptor(), answer.file->Size());
  else
    ecb.write_response(&ecb, status, headers, answer.body.data(), answer.body.size());
}

rpc::Bytes ServerLibrary::ProcessInProcess(rpc::ByteView request) {
  const IniFile::Scope settings_as_now;
  return dispatch_.Dispatcher().ProcessBinary(request, {dispatch::Transport::InProcess, ""}).body;
}

// The host stops: a call that runs away (a report's loop, a statement that waits on a lock)
// must not keep it from ending.
void ServerLibrary::Terminate() {
  if (area_.cancel_calls) {
    if (const std::size_t running = area_.cancel_calls(); running > 0)
      WriteEventLog("Stopping: the statements running on " + std::to_string(running) + " database connections were cancelled");
  }
  if (area_.stop_agent) area_.stop_agent();
  if (area_.stopped) area_.stopped();
}

}  // namespace vex::server
