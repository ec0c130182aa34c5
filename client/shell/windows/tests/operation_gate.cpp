#include "client/shell/windows/tests/operation_gate.h"

#include <httplib.h>

#include <QCoreApplication>
#include <cstdint>
#include <stdexcept>

namespace vex::client::testing {
namespace {

constexpr char kScheme[] = "http://";

// The message name of a binary request (binary_message.h states the header's layout); empty for
// anything else.
std::string OperationOf(const std::string& body) {
  std::size_t at = 23;  // magic, version, kind, flags, client id
  std::string name;
  for (int field = 0; field < 2; ++field) {
    if (body.size() < at + 4 || body.compare(0, 4, "VXBM") != 0) return {};
    std::uint32_t length = 0;
    for (int byte = 3; byte >= 0; --byte) length = (length << 8) | static_cast<unsigned char>(body[at + byte]);
    at += 4;
    if (body.size() < at + length) return {};
    name = body.substr(at, length);
    at += length;
  }
  return name;
}

}  // namespace

OperationGate::OperationGate(const std::string& server) : server_(std::make_unique<httplib::Server>()) {
  if (server.rfind(kScheme, 0) != 0) throw std::invalid_argument("not an http address: " + server);
  const std::size_t host_start = sizeof kScheme - 1;
  const std::size_t colon = server.find(':', host_start);
  const std::size_t path = server.find('/', host_start);
  host_ = server.substr(host_start, colon - host_start);
  port_ = std::stoi(server.substr(colon + 1, path - colon - 1));
  path_ = path == std::string::npos ? std::string() : server.substr(path);

  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    if (const std::function<bool()> step = StepFor(OperationOf(request.body))) {
      bool goes_on = false;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&] { goes_on = step(); }, Qt::BlockingQueuedConnection);
      if (!goes_on) {
        response.status = 503;
        return;
      }
    }
    httplib::Client onward(host_, port_);
    onward.set_read_timeout(std::chrono::minutes(5));
    const httplib::Result answer =
        onward.Post(request.path, request.body, request.get_header_value("Content-Type"));
    if (!answer) {
      response.status = 502;
      return;
    }
    response.status = answer->status;
    response.set_content(answer->body, answer->get_header_value("Content-Type"));
  });
  // A client keeps a connection for each call it has had waiting at once; an idle one is given
  // up soon, since the gate's end waits for it.
  server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
  server_->set_keep_alive_timeout(1);
  listening_port_ = server_->bind_to_any_port("127.0.0.1");
  if (listening_port_ < 0) throw std::runtime_error("the gate cannot listen on loopback");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
}

OperationGate::~OperationGate() {
  server_->stop();
  listener_.join();
}

std::string OperationGate::Address() const {
  return kScheme + std::string("127.0.0.1:") + std::to_string(listening_port_) + path_;
}

void OperationGate::When(const std::string& operation, std::function<bool()> step) {
  const std::lock_guard guard(lock_);
  steps_[operation] = std::move(step);
}

std::function<bool()> OperationGate::StepFor(const std::string& operation) {
  const std::lock_guard guard(lock_);
  const auto found = steps_.find(operation);
  return found != steps_.end() ? found->second : nullptr;
}

void OperationGate::Route(ServerAccess& access) const {
  const QString token = QString::fromStdString(access.Token());
  access.SetServer(Address());
  access.Settings().WriteString(access.ServerSetting("AuthenticationCode"), token);
}

}  // namespace vex::client::testing
