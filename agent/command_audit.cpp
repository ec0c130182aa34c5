/*
 * Runs one local audit. Run starts an AuditThread against localhost, polls it until it finishes,
 * and maps its status to an exit code. It then marks the result as a snapshot, times the run, and
 * hands it to HandleSnapshot to write and optionally mail. PrintLine takes a lock because the
 * audit thread prints its events through LogEvent while Run prints too. Any exception from the
 * audit or the file write becomes a printed line and exit code 1.
 */
#include "agent/command_audit.h"

#include <stdexcept>

#include "agent/event_text.h"
#include "agent/snapshot_mail.h"
#include "client/inventory/audit/snapshot_file.h"
#include "vex/lib/text.h"

namespace vex::agent {

// Zero-pads the remainder to three digits: 7052 ms gives "7" and "52", padded to "052", so
// "7.052".
std::string FormatSeconds(std::chrono::milliseconds elapsed) {
  const auto milliseconds = std::to_string(elapsed.count() % 1000);
  return std::to_string(elapsed.count() / 1000) + "." + std::string(3 - milliseconds.size(), '0') + milliseconds;
}

CommandAudit::CommandAudit(std::ostream& out, AgentCommand command, std::string home, AuditSource source)
    : out_(out), command_(std::move(command)), home_(std::move(home)), source_(std::move(source)) {}

void CommandAudit::PrintLine(const std::string& line) {
  std::lock_guard guard(out_lock_);
  out_ << line << '\n' << std::flush;
}

void CommandAudit::LogEvent(const contract::TMonitorEvent& event) { PrintLine(EventText(event)); }

int CommandAudit::Run() {
  start_time_ = std::chrono::steady_clock::now();
  PrintLine("Audit started");
  try {
    AuditThread thread(*this, lib::WmiServer{"localhost", {}}, audit_option::kAgent, source_);
    // Loops until WaitFor returns true, waiting 100 ms each time.
    while (!thread.WaitFor(std::chrono::milliseconds{100})) {
    }
    switch (thread.Status()) {
      case AuditStatus::Ignored:
        PrintLine("Machine ignored");
        return kExitAuditFailed;
      case AuditStatus::Unreachable:
      case AuditStatus::ExistsNotAudited:
      case AuditStatus::Error:
        // These statuses leave no audit to save, so they jump to the catch below and exit with
        // kExitAuditFailed.
        throw std::runtime_error("Audit failed: " + thread.ErrorText());
      default:
        break;
    }
    contract::TMachineAudit& audit = thread.Audit();
    PrepareSnapshot(audit);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_time_);
    PrintLine("Audit completed in " + FormatSeconds(elapsed) + " seconds");
    // A failed mail still leaves the written snapshot, hence its own exit code 2.
    if (!HandleSnapshot(audit)) return kExitMailFailed;
    PrintLine("Finished!");
    return kExitOk;
  } catch (const std::exception& error) {
    PrintLine(error.what());
    return kExitAuditFailed;
  }
}

void CommandAudit::PrepareSnapshot(contract::TMachineAudit& audit) const {
  audit.RemoteName = audit.MachineName;
  audit.NetworkStatus = 0;
  audit.AuditMethod = contract::TAuditMethod::tamSnapshot;
}

bool CommandAudit::HandleSnapshot(const contract::TMachineAudit& audit) {
  // The folder already ends in "/", so the path is the folder, then the machine name as
  // lib::StripUNCPrefix returns it, then ".vxs", e.g. /out/WKS.vxs.
  const std::string path =
      command_.folder.value_or(home_) + std::string(lib::StripUNCPrefix(audit.MachineName)) + ".vxs";
  PrintLine("Writing snapshot file to " + path);
  // A failed write throws and is caught in Run, so no mail is attempted.
  audit::WriteSnapshot(path, audit);
  if (!command_.email) return true;
  PrintLine("Emailing snapshot file");
  try {
    return EmailSnapshot(path, audit.MachineName);
  } catch (const std::exception& error) {
    PrintLine(error.what());
    return false;
  }
}

}  // namespace vex::agent
