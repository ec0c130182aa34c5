#include "platform/host/http_host.h"

#include <httplib.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "vex/lib/text.h"
#include "platform/host/connection_threads.h"
#include "platform/host/library_path_info.h"

namespace vex::host {
namespace {

constexpr size_t kKeepAliveRequestsPerConnection = 100000;
// An idle keep-alive connection holds a connection thread (not a worker) until this time-out.
constexpr time_t kKeepAliveSeconds = 5;
// Connections served at once; more wait for a thread. Each desktop client keeps two or so.
constexpr size_t kMaxConnectionThreads = 4096;
// cpp-httplib listens with a backlog of 5, which drops connections when many clients connect
// at once; listening again on the bound socket raises it.
constexpr int kListenBacklog = 512;

// Holds one of the host's worker slots for the length of a service call.
class CallSlot {
 public:
  explicit CallSlot(std::counting_semaphore<>& slots) : slots_(slots) { slots_.acquire(); }
  ~CallSlot() { slots_.release(); }
  CallSlot(const CallSlot&) = delete;
  CallSlot& operator=(const CallSlot&) = delete;

 private:
  std::counting_semaphore<>& slots_;
};

// The answer of one request as the library writes it through the control block.
struct ResponseSlot {
  httplib::Response* response;
  bool written = false;
};

void AddHeaderLines(std::string_view lines, httplib::Response& response,
                      std::string& content_type) {
  while (!lines.empty()) {
    size_t end = lines.find("\r\n");
    std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 2);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (lib::SameText(name, "Content-Type"))
      content_type = value;
    else
      response.set_header(name, std::string(value));
  }
}

int WriteResponse(VexExtensionControlBlock* ecb, int status, const char* headers,
                   const void* body, uint64_t body_length) {
  auto* slot = static_cast<ResponseSlot*>(ecb->connection);
  if (slot->written) return 0;
  slot->written = true;
  std::string content_type = "application/octet-stream";
  AddHeaderLines(headers ? headers : "", *slot->response, content_type);
  slot->response->status = status;
  slot->response->set_content(static_cast<const char*>(body), body_length, content_type);
  return 1;
}

std::string QueryOf(const std::string& target) {
  size_t mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

// Reads the body as it arrives, whatever its transfer encoding, and stops at `limit` bytes.
// Answers false when the body could not be read whole; `too_large` tells the limit was hit.
bool ReadBody(const httplib::ContentReader& reader, size_t limit, std::string& body, bool& too_large) {
  too_large = false;
  return reader([&](const char* data, size_t length) {
    if (length > limit - body.size()) {
      too_large = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
}

// An answer after which the connection is closed: the rest of the body is never read, so the
// connection cannot carry another request.
void AnswerAndClose(httplib::Response& response, int status, std::string text) {
  response.status = status;
  response.set_header("Connection", "close");
  auto shared_text = std::make_shared<const std::string>(std::move(text));
  response.set_content_provider(shared_text->size(), "text/plain",
                                [shared_text](size_t offset, size_t length, httplib::DataSink& sink) {
                                  sink.write(shared_text->data() + offset, length);
                                  return false;  // cpp-httplib closes a connection whose answer was cut short
                                });
}

}  // namespace

std::unique_ptr<httplib::Server> MakeHttpServer(const HostSettings& settings) {
  std::unique_ptr<httplib::Server> server;
  bool tls = !settings.certificate_file.empty() || !settings.private_key_file.empty();
  if (tls) {
    if (settings.certificate_file.empty() || settings.private_key_file.empty())
      throw std::runtime_error("TLS needs both a certificate and a private key");
    server = std::make_unique<httplib::SSLServer>(settings.certificate_file.c_str(),
                                                  settings.private_key_file.c_str());
    if (!server->is_valid())
      throw std::runtime_error("cannot use the certificate " + settings.certificate_file +
                               " with the private key " + settings.private_key_file);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  server->new_task_queue = [] { return new ConnectionThreads(kMaxConnectionThreads); };
  server->set_payload_max_length(settings.max_request_bytes);
  server->set_keep_alive_max_count(kKeepAliveRequestsPerConnection);
  server->set_keep_alive_timeout(kKeepAliveSeconds);
  server->set_tcp_nodelay(true);
  return server;
}

void RaiseOpenFileLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

HttpHost::HttpHost(const HostSettings& settings, VexHttpExtensionProc extension)
    : server_(MakeHttpServer(settings)),
      extension_(extension),
      uses_tls_(!settings.certificate_file.empty()),
      max_request_bytes_(settings.max_request_bytes),
      call_slots_(static_cast<std::ptrdiff_t>(std::max<size_t>(settings.worker_threads, 1))) {
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
    std::optional<std::string> path_info = LibraryPathInfo(request.path);
    if (!path_info) return AnswerAndClose(response, 404, "Not found");
    std::string body;
    bool too_large = false;
    if (!ReadBody(reader, max_request_bytes_, body, too_large)) {
      if (too_large || response.status == 413)
        return AnswerAndClose(response, 413, "The request is larger than " + std::to_string(max_request_bytes_) + " bytes");
      return AnswerAndClose(response, 400, "The request body could not be read");
    }
    ResponseSlot slot{&response};
    std::string query = QueryOf(request.target);
    std::string content_type = request.get_header_value("Content-Type");
    VexExtensionControlBlock ecb{};
    ecb.size = sizeof ecb;
    ecb.connection = &slot;
    ecb.method = request.method.c_str();
    ecb.path_info = path_info->c_str();
    ecb.query = query.c_str();
    ecb.content_type = content_type.c_str();
    ecb.body = body.data();
    ecb.body_length = body.size();
    ecb.remote_address = request.remote_addr.c_str();
    ecb.write_response = WriteResponse;
    {
      CallSlot slot_taken(call_slots_);
      extension_(&ecb);
    }
    // A library that failed without answering still owes the client an answer.
    if (!slot.written) {
      response.status = 500;
      response.set_content("the server library gave no answer", "text/plain");
    }
  });
}

HttpHost::~HttpHost() = default;

int BindHttpServer(httplib::Server& server, const std::string& address, int port) {
  socket_t listening = -1;
  server.set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  bool bound = port == 0 ? (port = server.bind_to_any_port(address)) > 0
                         : server.bind_to_port(address, port);
  server.set_socket_options(httplib::default_socket_options);
  if (!bound || ::listen(listening, kListenBacklog) != 0)
    throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
  return port;
}

int HttpHost::Bind(const std::string& address, int port) { return BindHttpServer(*server_, address, port); }

void HttpHost::Run() { server_->listen_after_bind(); }

void HttpHost::Stop() { server_->stop(); }

}  // namespace vex::host
