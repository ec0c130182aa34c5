/*
 * Runs one request through the loaded library: CallExtension fills a control block pointing back
 * at the Request, and the library's write callbacks turn its answer into an MHD_Response stored on
 * that Request. Only the first answer is kept; later ones, and failed responses, are destroyed and
 * reported as 0. If the library returns without answering, a 500 text answer is put in its place,
 * so a Request always leaves CallExtension with an answer.
 */
#include "platform/host/extension_call.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <unistd.h>

#include <string_view>

#include "vex/lib/text.h"

namespace vex::host {
namespace {

void AddHeaderLines(std::string_view lines, MHD_Response* response, std::string& content_type) {
  // Lines split on CRLF; a last line without one is still taken, and a line with no colon is
  // skipped.
  while (!lines.empty()) {
    size_t end = lines.find("\r\n");
    std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 2);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    // Leading spaces of a value are dropped, trailing ones kept.
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // Content-Type is held back and added once by the caller, so the last such line wins over the
    // default.
    if (lib::SameText(name, "Content-Type"))
      content_type = value;
    else
      MHD_add_response_header(response, name.c_str(), std::string(value).c_str());
  }
}

// Takes `response` as the request's answer, unless it has one.
int Answer(VexExtensionControlBlock* ecb, MHD_Response* response, int status, const char* headers) {
  auto* request = static_cast<Request*>(ecb->connection);
  // A null response, from a failed creation, returns 0 just as a second answer does.
  if (request->answer || !response) {
    if (response) MHD_destroy_response(response);
    return 0;
  }
  std::string content_type = "application/octet-stream";
  AddHeaderLines(headers ? headers : "", response, content_type);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, content_type.c_str());
  request->answer = response;
  request->status = status;
  return 1;
}

int WriteResponse(VexExtensionControlBlock* ecb, int status, const char* headers, const void* body,
                  uint64_t body_length) {
  // The library's buffer is its own only for the call.
  MHD_Response* response = MHD_create_response_from_buffer(static_cast<size_t>(body_length), const_cast<void*>(body),
                                                           MHD_RESPMEM_MUST_COPY);
  return Answer(ecb, response, status, headers);
}

int WriteResponseFile(VexExtensionControlBlock* ecb, int status, const char* headers, int fd, uint64_t body_length) {
  // The library's descriptor is its own only for the call; the response closes ours.
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return 0;
  MHD_Response* response = MHD_create_response_from_fd64(body_length, own);
  // Without a response nobody would close the duplicate; Answer then returns 0.
  if (!response) ::close(own);
  return Answer(ecb, response, status, headers);
}

}  // namespace

Request::~Request() {
  if (answer) MHD_destroy_response(answer);
}

MHD_Response* NewTextResponse(const std::string& text) {
  MHD_Response* response =
      MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
  return response;
}

void CallExtension(const Extension& extension, Request& request) {
  // Zeroed first, so fields not set here are null or 0.
  VexExtensionControlBlock ecb{};
  ecb.size = sizeof ecb;
  // Answer recovers the Request from this pointer.
  ecb.connection = &request;
  ecb.method = "POST";
  // These point into the Request's strings and body, valid only while the call runs.
  ecb.path_info = request.path_info.c_str();
  ecb.query = request.query.c_str();
  ecb.content_type = request.content_type.c_str();
  ecb.body = request.body.data();
  ecb.body_length = request.body.size();
  ecb.remote_address = request.remote_address.c_str();
  ecb.write_response = WriteResponse;
  ecb.write_response_file = WriteResponseFile;
  // The library's status is not looked at; only whether an answer was stored matters.
  extension.handle(&ecb);
  // A library that failed without answering still owes the client an answer.
  if (!request.answer) {
    request.answer = NewTextResponse("the server library gave no answer");
    request.status = 500;
  }
}

}  // namespace vex::host
