// The one-shot thread that asks the server to fetch and send its mail now. It frees itself when it
// ends; the owner is told exactly once, on its main thread, also when the call failed.
#pragma once

#include <functional>

#include "client/shell/threads/vex_server_thread.h"

namespace vex {

class MailCheckThread final : public VexServerThread {
 public:
  // The client's result check (messages, a new logon), run on the main thread.
  using ResultCheck = std::function<void(contract::TResultCode)>;

  // Starts the check; the thread is not the caller's to keep.
  static void Create(lib::IVexMailCheckImplementor& owner, MainThreadQueue* main_thread, ResultCheck check_result);

 private:
  MailCheckThread(lib::IVexMailCheckImplementor& owner, MainThreadQueue* main_thread, ResultCheck check_result);

  void Run() override;
  void Finish() override;

  lib::IVexMailCheckImplementor& mail_owner_;
  ResultCheck check_result_;
};

}  // namespace vex
