#include "client/shell/session/responsive_channel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <exception>
#include <mutex>

#include "client/shell/threads/kept_threads.h"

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

// While the application's thread waits for a call the user's input is not taken (the busy cursor
// says so), but closing is: a window's close and the commands let run while calls wait (Exit), so
// that closing never waits on a stalled server. Input for a dialog opened meanwhile goes through:
// its own loop runs above the wait's.
constexpr char kRunsWhileCallsWait[] = "vexRunsWhileCallsWait";  // a command's property

class InputGate final : public QObject {
 public:
  InputGate() : level_(QThread::currentThread()->loopLevel() + 1) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (QThread::currentThread()->loopLevel() != level_) return false;
    switch (event->type()) {
      case QEvent::Shortcut:
        return !target->property(kRunsWhileCallsWait).toBool();
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  const int level_;
};

bool OnApplicationThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

void SetCallBusyIndicator(std::function<void(bool)> indicator) { BusyIndicator() = std::move(indicator); }

void LetRunWhileCallsWait(QObject& command) { command.setProperty(kRunsWhileCallsWait, true); }

// What the worker and the waiting thread share; the worker keeps it alive when abandoned.
struct ChannelWork::State {
  std::function<void(rpc::Channel&)> work;
  std::shared_ptr<rpc::Channel> channel;
  std::mutex lock;
  QEventLoop* waiting = nullptr;  // cleared before the loop goes
  bool done = false;
  bool abandoned = false;
  std::exception_ptr error;

  void Run() {
    std::exception_ptr failure;
    try {
      work(*channel);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard guard(lock);
    error = failure;
    done = true;
    if (abandoned) return;  // the channel goes with this thread
    // The owner holds the channel too and takes it back; it must not be freed on this thread.
    work = nullptr;
    channel.reset();
    if (waiting != nullptr) QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
  }
};

ChannelWork::ChannelWork(std::shared_ptr<State> state, std::shared_ptr<rpc::Channel> channel,
                         std::weak_ptr<IdleChannels> idle)
    : state_(std::move(state)), channel_(std::move(channel)), idle_(std::move(idle)) {}

ChannelWork::ChannelWork(ChannelWork&&) noexcept = default;

ChannelWork::~ChannelWork() {
  if (!state_ || !channel_) return;
  std::lock_guard guard(state_->lock);
  if (!state_->done) {
    state_->abandoned = true;
    return;
  }
  GiveBackChannel();  // ended but never waited for (its owner gave up first): the channel still serves
}

void ChannelWork::GiveBackChannel() {
  if (const std::shared_ptr<IdleChannels> idle = idle_.lock()) idle->push_back(std::move(channel_));
  channel_.reset();
}

void ChannelWork::Wait() {
  {
    std::unique_lock guard(state_->lock);
    if (!state_->done) {
      QEventLoop loop;
      BusyShown busy;
      QTimer busy_delay;
      busy_delay.setSingleShot(true);
      QObject::connect(&busy_delay, &QTimer::timeout, [&busy] { busy.Show(); });
      busy_delay.start(kBusyDelayMs);
      state_->waiting = &loop;
      guard.unlock();
      {
        const InputGate gate;
        loop.exec();
      }
      guard.lock();
      state_->waiting = nullptr;
      // The loop also ends when the application quits; the worker then finishes alone.
      if (!state_->done) {
        state_->abandoned = true;
        channel_.reset();  // the worker's now
        throw CallAbandoned();
      }
    }
  }
  GiveBackChannel();
  if (state_->error) std::rethrow_exception(state_->error);
}

std::shared_ptr<rpc::Channel> ResponsiveChannel::Take() {
  if (idle_->empty()) return open_();
  std::shared_ptr<rpc::Channel> channel = std::move(idle_->back());
  idle_->pop_back();
  return channel;
}

ChannelWork ResponsiveChannel::Start(std::function<void(rpc::Channel&)> work) {
  auto state = std::make_shared<ChannelWork::State>();
  state->work = std::move(work);
  state->channel = Take();
  ChannelWork started(state, state->channel, idle_);
  if (OnApplicationThread())
    RunOnKeptThread([state] { state->Run(); });
  else
    state->Run();
  return started;
}

rpc::Bytes ResponsiveChannel::Dispatch(rpc::ByteView request) {
  auto answer = std::make_shared<rpc::Bytes>();
  Start([request = rpc::Bytes(request.begin(), request.end()), answer](rpc::Channel& channel) {
    *answer = channel.Dispatch(request);
  }).Wait();
  return std::move(*answer);
}

}  // namespace vex::client
