#include "client/shell/windows/tests/operation_gate.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vex::client::testing {
namespace {

constexpr char kScheme[] = "http://";
// The longest a request waits for its step: the main thread runs it as soon as it serves its events
// (it waits on the call in its event loop), so only a main thread that is stuck comes near it.
constexpr std::chrono::seconds kStepWait(60);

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
    if (!StepLetsGoOn(OperationOf(request.body))) {
      response.status = 503;
      return;
    }
    httplib::Client onward(host_, port_);
    onward.set_read_timeout(std::chrono::minutes(5));
    const httplib::Result answer = onward.Post(request.path, request.body, request.get_header_value("Content-Type"));
    if (!answer) {
      response.status = 502;
      return;
    }
    response.status = answer->status;
    response.set_content(answer->body, answer->get_header_value("Content-Type"));
  });
  // A thread for each call waiting at once. Each answer closes its connection: the gate's end
  // would otherwise wait for the client's idle connections to time out.
  server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
  server_->set_keep_alive_max_count(1);
  listening_port_ = server_->bind_to_any_port("127.0.0.1");
  if (listening_port_ < 0) throw std::runtime_error("the gate cannot listen on loopback");
  listener_ = std::thread([this] {
    server_->listen_after_bind();
    listened_ = true;
  });
  // stop() does nothing to a listener not running yet, which would then never end.
  while (!server_->is_running() && !listened_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

OperationGate::~OperationGate() {
  {
    const std::lock_guard guard(steps_->lock);
    steps_->closed = true;
  }
  steps_->answered.notify_all();  // requests waiting on a step fail now
  server_->stop();
  listener_.join();
}

std::string OperationGate::Address() const {
  return kScheme + std::string("127.0.0.1:") + std::to_string(listening_port_) + path_;
}

void OperationGate::When(const std::string& operation, std::function<bool()> step) {
  const std::lock_guard guard(steps_->lock);
  if (step)
    steps_->by_operation[operation] = std::move(step);
  else
    steps_->by_operation.erase(operation);
}

bool OperationGate::StepLetsGoOn(const std::string& operation) {
  const std::shared_ptr<Steps> steps = steps_;
  struct Answer {
    std::optional<bool> goes_on;
    bool abandoned = false;
  };
  const auto answer = std::make_shared<Answer>();
  {
    const std::lock_guard guard(steps->lock);
    if (steps->by_operation.count(operation) == 0) return true;
  }
  // Run on the main thread as soon as it serves its events; the call holds what it needs, since
  // the request may have given up on it, or the gate have gone, by then.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [steps, answer, operation] {
        std::function<bool()> step;
        {
          const std::lock_guard guard(steps->lock);
          if (steps->closed || answer->abandoned) return;
          const auto found = steps->by_operation.find(operation);
          if (found != steps->by_operation.end()) step = found->second;
        }
        const bool goes_on = !step || step();
        {
          const std::lock_guard guard(steps->lock);
          answer->goes_on = goes_on;
        }
        steps->answered.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock guard(steps->lock);
  if (!steps->answered.wait_for(guard, kStepWait, [&] { return answer->goes_on.has_value() || steps->closed; })) {
    answer->abandoned = true;
    ADD_FAILURE() << "the gate's step for " << operation << " did not run within "
                  << std::chrono::duration_cast<std::chrono::seconds>(kStepWait).count()
                  << " s: the main thread did not serve its events";
    return false;
  }
  return answer->goes_on.value_or(false);
}

void OperationGate::Route(ServerAccess& access) const {
  const QString token = QString::fromStdString(access.Token());
  access.SetServer(Address());
  access.Settings().WriteString(access.ServerSetting("AuthenticationCode"), token);
}

}  // namespace vex::client::testing
