/*
 * Runs one mail check on the worker: it reads the session token on the main thread, calls the
 * server, and hands the result to the owner's check there.
 */
#include "client/shell/threads/mail_check_thread.h"

namespace vex {

MailCheckThread::MailCheckThread(lib::IVexMailCheckImplementor& owner, MainThreadQueue* main_thread,
                                 ResultCheck check_result)
    : VexServerThread(owner, main_thread), mail_owner_(owner), check_result_(std::move(check_result)) {
  // Started last, once the owner and the result check that Run reads are both set.
  Start();
}

MailCheckThread::~MailCheckThread() { TerminateAndWait(); }

void MailCheckThread::Run() {
  std::string token;
  Synchronize([&] { token = mail_owner_.GetAuthenticationCode(); });
  // A call that raised skips the result check.
  const contract::TResultCode result = GetService().CheckMail(token);
  Synchronize([&] { check_result_(result); });
}

void MailCheckThread::Finish() {
  Synchronize([this] { Owner().ThreadFinished(*this); });
}

}  // namespace vex
