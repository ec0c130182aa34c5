// One run of the agent: audits this machine with the audit thread (no server is asked), writes
// the snapshot file and mails it when asked. Every message is one line on `out`.
#pragma once

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>

#include "agent/command_line.h"
#include "client/inventory/audit/audit_thread.h"
#include "vex/lib/thread_owners.h"

namespace vex::agent {

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitAuditFailed = 1;  // no snapshot written
inline constexpr int kExitMailFailed = 2;   // the snapshot was written but not mailed

class CommandAudit final : public lib::IVexAuditImplementor {
 public:
  // `home` (with a trailing "/") is the folder for the snapshot when the command names none.
  CommandAudit(std::ostream& out, AgentCommand command, std::string home, AuditSource source);

  int Run();

  // The audit thread's owner: it never asks for a server or a user, and its events are printed.
  void ThreadFinished(VexServerThread&) override {}
  std::string GetServerURL() override { return {}; }
  const contract::TCustomUser* GetUser() override { return nullptr; }
  void LogEvent(const contract::TMonitorEvent& event) override;

 private:
  // The audit as its snapshot records it.
  void PrepareSnapshot(contract::TMachineAudit& audit) const;
  // False when the mail was not sent.
  bool HandleSnapshot(const contract::TMachineAudit& audit);
  void PrintLine(const std::string& line);

  std::ostream& out_;
  std::mutex out_lock_;  // the audit thread prints its events itself
  AgentCommand command_;
  std::string home_;
  AuditSource source_;
  std::chrono::steady_clock::time_point start_time_;
};

// Whole seconds, a point and three digits of milliseconds: 4.052, 75.300.
std::string FormatSeconds(std::chrono::milliseconds elapsed);

}  // namespace vex::agent
