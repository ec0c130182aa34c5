#include "client/shell/threads/vex_server_thread.h"

#include "client/shell/threads/server_channel.h"
#include "vex/lib/paths.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex {

VexServerThread::VexServerThread(lib::IVexServerImplementor& owner, MainThreadQueue* main_thread)
    : owner_(owner),
      main_thread_(main_thread != nullptr ? main_thread->Calls() : nullptr),
      message_(contract::Registry()) {}

VexServerThread::~VexServerThread() { TerminateAndWait(); }

void VexServerThread::Start(Lifetime lifetime) {
  // A thread that frees itself may be gone before std::thread returns, so it is never stored.
  if (lifetime == Lifetime::FreesItself)
    std::thread([this, lifetime] { Execute(lifetime); }).detach();
  else
    thread_ = std::thread([this, lifetime] { Execute(lifetime); });
}

void VexServerThread::TerminateAndWait() {
  Terminate();
  if (!thread_.joinable()) return;
  // A worker may be waiting for a call on the main thread, which would otherwise wait for it.
  if (main_thread_ != nullptr && main_thread_->OnMainThread())
    while (!WaitFor(std::chrono::milliseconds{10})) main_thread_->Drain();
  thread_.join();
}

bool VexServerThread::StopBy(std::chrono::steady_clock::time_point deadline) {
  Terminate();
  if (!thread_.joinable()) return true;
  const bool main = main_thread_ != nullptr && main_thread_->OnMainThread();
  while (!WaitFor(std::chrono::milliseconds{10})) {
    if (main) main_thread_->Drain();
    if (std::chrono::steady_clock::now() < deadline) continue;
    std::lock_guard guard(done_lock_);
    if (finishing_) continue;  // telling the owner takes no server call
    abandoned_ = true;
    thread_.detach();
    return false;
  }
  thread_.join();
  return true;
}

void VexServerThread::Execute(Lifetime lifetime) {
  try {
    Run();
  } catch (...) {
    fatal_ = std::current_exception();
  }
  bool abandoned = false;
  {
    std::lock_guard guard(done_lock_);
    abandoned = abandoned_;
    finishing_ = !abandoned;
  }
  if (!abandoned) {
    try {
      Finish();
    } catch (...) {
      if (!fatal_) fatal_ = std::current_exception();
    }
  }
  if (lifetime == Lifetime::FreesItself || abandoned) {
    delete this;
    return;
  }
  {
    std::lock_guard guard(done_lock_);
    done_ = true;
  }
  done_signal_.notify_all();
}

bool VexServerThread::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock guard(done_lock_);
  return done_signal_.wait_for(guard, timeout, [this] { return done_; });
}

void VexServerThread::Synchronize(const std::function<void()>& call) {
  // The owner of an abandoned thread may be gone, also when it was abandoned while the call
  // waited in the main thread's queue: the check runs where the call runs.
  const auto call_while_owned = [this, &call] {
    {
      std::lock_guard guard(done_lock_);
      if (abandoned_) throw MainThreadClosed();
    }
    call();
  };
  if (main_thread_ != nullptr)
    main_thread_->Run(call_while_owned);
  else
    call_while_owned();
}

std::string VexServerThread::GetServerURL() {
  Synchronize([this] { server_url_ = owner_.GetServerURL(); });
  return server_url_;
}

rpc::Channel& VexServerThread::OpenChannel() {
  channel_ = OpenServerChannel(lib::GetAppPath(), GetServerURL(), ServerChannelTimeouts());
  return *channel_;
}

contract::IVexService& VexServerThread::GetService() {
  if (!service_) service_ = std::make_unique<contract::TVexService_Proxy>(message_, OpenChannel());
  return *service_;
}

void VexServerThread::CleanupThenTell(const std::function<void()>& tell) {
  try {
    Cleanup();
  } catch (...) {
    tell();
    throw;
  }
  tell();
}

void VexServerThread::Finish() {
  CleanupThenTell([this] { owner_.ThreadFinished(*this); });
}

void SynchronizedVexServerThread::Finish() {
  CleanupThenTell([this] { Synchronize([this] { Owner().ThreadFinished(*this); }); });
}

}  // namespace vex
