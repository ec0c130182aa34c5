#include "platform/host/http_host.h"

#include <httplib.h>
#include <sys/socket.h>

#include <stdexcept>
#include <string_view>

#include "vex/lib/text.h"
#include "platform/host/library_path_info.h"

namespace vex::host {
namespace {

constexpr size_t kKeepAliveRequestsPerConnection = 100000;
// cpp-httplib listens with a backlog of 5, which drops connections when many clients connect
// at once; listening again on the bound socket raises it.
constexpr int kListenBacklog = 512;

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
  size_t workers = settings.worker_threads == 0 ? 1 : settings.worker_threads;
  server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  server->set_payload_max_length(settings.max_request_bytes);
  server->set_keep_alive_max_count(kKeepAliveRequestsPerConnection);
  server->set_tcp_nodelay(true);
  return server;
}

HttpHost::HttpHost(const HostSettings& settings, VexHttpExtensionProc extension)
    : server_(MakeHttpServer(settings)),
      extension_(extension),
      uses_tls_(!settings.certificate_file.empty()) {
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::optional<std::string> path_info = LibraryPathInfo(request.path);
    if (!path_info) {
      response.status = 404;
      return;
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
    ecb.body = request.body.data();
    ecb.body_length = request.body.size();
    ecb.remote_address = request.remote_addr.c_str();
    ecb.write_response = WriteResponse;
    extension_(&ecb);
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
