// The library's C entry points: the host's four (extension_abi.h) and the in-process pair
// (DLLProcessMessage and DLLFreeMessage, framed as the client's library channel expects).
// Nothing may leave them as an exception: what escapes a request is reported through the
// crash report and answered with an error.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "platform/host/extension_abi.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/message_block.h"
#include "platform/rpc/reader_options.h"
#include "server/crash/crash_report.h"
#include "server/library/server_library.h"
#include "vex/settings/server_paths.h"
#include "vex/lib/paths.h"
#include "vexlib/registry.h"

namespace {

using vex::server::ServerLibrary;

// The library as made by GetExtensionVersion or an earlier call; else made now in its own
// folder, where config.ini lies beside it when the client loads it in-process.
ServerLibrary& TheLibrary() {
  if (ServerLibrary* library = ServerLibrary::Existing()) return *library;
  return ServerLibrary::Get(vex::lib::GetLibraryPath());
}

// The host's body limit, or the default where it names none; a size_t holds it on every
// platform this builds for, and a limit past that is no limit at all.
std::size_t MaxRequestBytes(std::uint64_t host_limit) {
  if (host_limit == 0) return vex::rpc::kDefaultMaxRequestBytes;
  return static_cast<std::size_t>(std::min<std::uint64_t>(host_limit, std::numeric_limits<std::size_t>::max()));
}

std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

vex::rpc::Bytes ExceptionAnswer(std::string_view class_name, std::string_view text) {
  vex::rpc::BinaryMessage message(vex::contract::Registry());
  message.InitializeException(class_name, text);
  return message.Finish();
}

vex::rpc::Bytes AnswerInProcess(const std::uint8_t* request) {
  vex::rpc::ByteView message;
  try {
    message = vex::rpc::ReadMessageBlock(request);
  } catch (const vex::rpc::StreamError& e) {
    return ExceptionAnswer(e.ClassName(), e.what());
  }
  vex::rpc::Bytes answer = TheLibrary().ProcessInProcess(message);
  if (answer.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return ExceptionAnswer("RangeError", "The answer of " + std::to_string(answer.size()) +
                                             " bytes is too large for an in-process call");
  return answer;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetExtensionVersion(VexExtensionVersion* version) {
  try {
    if (version->data_folder)
      ServerLibrary::Get(version->data_folder, MaxRequestBytes(version->max_request_bytes));
    else
      TheLibrary();
    // Hosted only: a client that loads the library keeps its own signal handling. Reports go
    // to the working folder, known since the library was made.
    vex::InstallFatalSignalHandler(vex::AppPath());
    std::string file_version = "unknown";
    vex::lib::GetFileVersion(file_version);
    const std::string description = "VexServer " + file_version;
    version->abi_version = VEX_EXTENSION_ABI_VERSION;
    std::snprintf(version->description, sizeof version->description, "%s", description.c_str());
    return 1;
  } catch (...) {
    // The host says only that the library refused: the reason is told here.
    vex::server::ReportStartupFault(ExceptionText(std::current_exception()));
    return 0;
  }
}

__attribute__((visibility("default"))) uint64_t HttpRequestLimit(const char* path_info, const void* head,
                                                                  uint64_t length, uint64_t* session_holder) {
  *session_holder = 0;
  try {
    const vex::dispatch::RequestJudgement judged = TheLibrary().JudgeRequest(
        path_info, {static_cast<const std::uint8_t*>(head), static_cast<std::size_t>(length)});
    *session_holder = judged.session_holder;
    return judged.limit;
  } catch (...) {
    // The call itself meets the fault (a settings file it cannot read) and answers it; until then
    // the request is one without a session.
    vex::ReportRequestException(std::current_exception(), std::string("judging a request to ") + path_info);
    return std::numeric_limits<uint64_t>::max();
  }
}

__attribute__((visibility("default"))) uint32_t HttpExtensionProc(VexExtensionControlBlock* ecb) {
  try {
    TheLibrary().HandleHttpRequest(*ecb);
    return VEX_EXTENSION_STATUS_SUCCESS;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    const std::string request = std::string(ecb->method) + " " + ecb->path_info + " from " + ecb->remote_address;
    vex::ReportRequestException(error, request);
    const std::string page = "Internal Server Error\n" + ExceptionText(error) + "\n" + ecb->path_info + "\n";
    ecb->write_response(ecb, 500, "Content-Type: text/plain\r\n", page.data(), page.size());
    return VEX_EXTENSION_STATUS_ERROR;
  }
}

__attribute__((visibility("default"))) int TerminateExtension(uint32_t) {
  try {
    if (ServerLibrary* library = ServerLibrary::Existing()) library->Terminate();
  } catch (...) {
    vex::ReportRequestException(std::current_exception(), "TerminateExtension");
  }
  return 1;
}

// The request block stays the caller's: it is read, never changed or kept.
__attribute__((visibility("default"))) std::uint8_t* DLLProcessMessage(const std::uint8_t* request) {
  if (request == nullptr) return nullptr;
  try {
    return vex::rpc::NewAnswerBlock(AnswerInProcess(request));
  } catch (...) {
    vex::ReportRequestException(std::current_exception(), "in-process call");
    try {
      return vex::rpc::NewAnswerBlock(ExceptionAnswer("Exception", ExceptionText(std::current_exception())));
    } catch (...) {
      return nullptr;  // the caller's channel reports a call without an answer
    }
  }
}

__attribute__((visibility("default"))) void DLLFreeMessage(std::uint8_t* response) { vex::rpc::FreeAnswerBlock(response); }

}  // extern "C"
