// The base of every worker thread that may call the server: each thread owns its binary message,
// its channel and its lazily created service proxy, never shared with another thread. The thread
// runs Run, then Finish, which tells the owner that the thread has finished, also when Run raised.
// Calls into the owner that must run on its main thread go through the owner's MainThreadQueue;
// without one they run on the worker itself (the audit agent has no main loop).
//
// A derived class starts the thread as the last step of its constructor (Start), and a class
// whose Run uses its own members waits for the thread in its destructor (TerminateAndWait), since
// the base's destructor runs after those members are gone.
//
// An owner that must not wait on a stalled server stops its threads with StopOrAbandon: a thread
// still in a call after the grace is left to end on its own; it then frees itself, tells the
// owner nothing and makes no further call on the owner's main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "client/shell/threads/main_thread_queue.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/channel.h"
#include "vex/lib/thread_owners.h"
#include "vexlib/service.h"

namespace vex {

class VexServerThread {
 public:
  virtual ~VexServerThread();
  VexServerThread(const VexServerThread&) = delete;
  VexServerThread& operator=(const VexServerThread&) = delete;

  // Asks Run to stop at its next check of Terminated; waits that Run is in (a slow host) end at
  // once through StopToken.
  void Terminate() { stop_.request_stop(); }
  bool Terminated() const { return stop_.stop_requested(); }
  std::stop_token StopToken() const { return stop_.get_token(); }

  // True once Run and Finish have ended; waits at most `timeout`.
  bool WaitFor(std::chrono::milliseconds timeout);

  // Asks the thread to stop and waits for it until `deadline`, serving its calls to the main
  // thread meanwhile. False when it was still running then: it is abandoned (see above) and the
  // caller must release it, never free it.
  bool StopBy(std::chrono::steady_clock::time_point deadline);

  // What ended Run or Finish, if anything did; read after WaitFor answered true.
  std::exception_ptr FatalException() const { return fatal_; }

  // The owner's server string, asked on the main thread and kept.
  std::string GetServerURL();
  const std::string& ServerURL() const { return server_url_; }

  // The thread's own proxy, made on first use over the channel GetServerURL chooses: the server
  // library in the program's folder when the server string names a file there, else HTTP.
  contract::IVexService& GetService();

 protected:
  VexServerThread(lib::IVexServerImplementor& owner, MainThreadQueue* main_thread);

  // Starts the thread. A thread that frees itself is deleted when Finish has run, and nobody may
  // touch it after Start.
  enum class Lifetime { OwnerFrees, FreesItself };
  void Start(Lifetime lifetime = Lifetime::OwnerFrees);
  void TerminateAndWait();

  // Runs `call` on the owner's main thread and waits for it.
  void Synchronize(const std::function<void()>& call);

  virtual void Run() = 0;
  // For threads that must stop helpers of their own before the owner is told.
  virtual void Cleanup() {}
  // Cleanup, then the owner's ThreadFinished on this worker.
  virtual void Finish();
  // Cleanup, then `tell`, which runs also when Cleanup raised.
  void CleanupThenTell(const std::function<void()>& tell);

  lib::IVexServerImplementor& Owner() const { return owner_; }

  // The thread's own message and channel, for calls outside the contract (event polling).
  rpc::BinaryMessage& Message() { return message_; }
  rpc::Channel& Channel() { return channel_ ? *channel_ : OpenChannel(); }

 private:
  void Execute(Lifetime lifetime);
  rpc::Channel& OpenChannel();

  lib::IVexServerImplementor& owner_;
  std::shared_ptr<MainThreadCalls> main_thread_;
  rpc::BinaryMessage message_;
  std::unique_ptr<rpc::Channel> channel_;
  std::unique_ptr<contract::IVexService> service_;
  std::string server_url_;

  std::stop_source stop_;
  std::exception_ptr fatal_;
  std::mutex done_lock_;
  std::condition_variable done_signal_;
  bool finishing_ = false;  // Run has ended and Finish runs: the owner is being told
  bool done_ = false;
  bool abandoned_ = false;
  std::thread thread_;
};

// How long an owner closing on the main thread waits for its threads to end.
inline constexpr std::chrono::milliseconds kStopGrace{1000};

// Stops the thread by `deadline` and frees it, or abandons it to end and free itself.
template <class T>
void StopOrAbandon(std::unique_ptr<T>& thread, std::chrono::steady_clock::time_point deadline) {
  if (thread && !thread->StopBy(deadline)) static_cast<void>(thread.release());
  thread.reset();
}

// Tells the owner on its main thread that the thread has finished.
class SynchronizedVexServerThread : public VexServerThread {
 protected:
  using VexServerThread::VexServerThread;
  void Finish() override;
};

}  // namespace vex
