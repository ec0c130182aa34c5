// The one-shot thread that asks the server to fetch and send its mail now. Its owner keeps it and
// is told exactly once, on its main thread, also when the call failed; the owner frees it after
// that report (never inside it: freeing waits for the thread), or stops it with StopOrAbandon.
#pragma once

#include <functional>

#include "client/shell/threads/vex_server_thread.h"

namespace vex {

class MailCheckThread final : public VexServerThread {
 public:
  // The client's result check (messages, a new logon), run on the main thread.
  using ResultCheck = std::function<void(contract::TResultCode)>;

  // Starts the check.
  MailCheckThread(lib::IVexMailCheckImplementor& owner, MainThreadQueue* main_thread, ResultCheck check_result);
  ~MailCheckThread() override;

 private:
  void Run() override;
  void Finish() override;

  lib::IVexMailCheckImplementor& mail_owner_;
  ResultCheck check_result_;
};

}  // namespace vex
