#include "client/shell/session/responsive_channel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <exception>
#include <mutex>
#include <thread>

namespace vex::client {
namespace {

// A shorter call shows no busy indicator, so quick calls do not make the cursor flicker.
constexpr int kBusyDelayMs = 100;

std::function<void(bool)>& BusyIndicator() {
  static std::function<void(bool)> indicator;
  return indicator;
}

// Main thread only: the calls that show the indicator.
class BusyShown {
 public:
  BusyShown() = default;
  BusyShown(const BusyShown&) = delete;
  BusyShown& operator=(const BusyShown&) = delete;
  ~BusyShown() {
    if (shown_ && --depth == 0 && BusyIndicator()) BusyIndicator()(false);
  }
  void Show() {
    if (shown_) return;
    shown_ = true;
    if (depth++ == 0 && BusyIndicator()) BusyIndicator()(true);
  }

 private:
  static inline int depth = 0;
  bool shown_ = false;
};

// What the worker and the waiting thread share; the worker keeps it alive when abandoned.
struct PendingCall {
  rpc::Bytes request;
  std::shared_ptr<rpc::Channel> channel;
  std::mutex lock;
  QEventLoop* waiting = nullptr;  // cleared before the loop goes
  bool done = false;
  rpc::Bytes answer;
  std::exception_ptr error;
};

bool OnApplicationThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

void Transfer(const std::shared_ptr<PendingCall>& call) {
  rpc::Bytes answer;
  std::exception_ptr error;
  try {
    answer = call->channel->Dispatch(call->request);
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard guard(call->lock);
  call->answer = std::move(answer);
  call->error = error;
  call->done = true;
  if (call->waiting == nullptr) return;  // abandoned: the channel goes with this thread
  // The caller holds the channel too and takes it back; it must not be freed on this thread.
  call->channel.reset();
  QMetaObject::invokeMethod(call->waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

}  // namespace

void SetCallBusyIndicator(std::function<void(bool)> indicator) { BusyIndicator() = std::move(indicator); }

std::shared_ptr<rpc::Channel> ResponsiveChannel::Take() {
  if (idle_.empty()) return open_();
  std::shared_ptr<rpc::Channel> channel = std::move(idle_.back());
  idle_.pop_back();
  return channel;
}

rpc::Bytes ResponsiveChannel::Dispatch(rpc::ByteView request) {
  std::shared_ptr<rpc::Channel> channel = Take();
  if (!OnApplicationThread()) {
    rpc::Bytes answer = channel->Dispatch(request);
    idle_.push_back(std::move(channel));
    return answer;
  }
  auto call = std::make_shared<PendingCall>();
  call->request.assign(request.begin(), request.end());
  call->channel = channel;
  QEventLoop loop;
  BusyShown busy;
  QTimer busy_delay;
  busy_delay.setSingleShot(true);
  QObject::connect(&busy_delay, &QTimer::timeout, [&busy] { busy.Show(); });
  busy_delay.start(kBusyDelayMs);
  call->waiting = &loop;
  std::thread([call] { Transfer(call); }).detach();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  {
    std::lock_guard guard(call->lock);
    call->waiting = nullptr;
    // The loop also ends when the application quits; the worker then finishes alone.
    if (!call->done) throw CallAbandoned();
  }
  idle_.push_back(std::move(channel));
  if (call->error) std::rethrow_exception(call->error);
  return std::move(call->answer);
}

}  // namespace vex::client
