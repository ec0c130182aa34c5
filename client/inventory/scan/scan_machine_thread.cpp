/*
 * Runs the audit of one machine on a thread of the audit pool and reports through events. The
 * counting events go to ScanThread::HandleEvent, which turns mevIncementScanCount,
 * mevIncrementAuditedCount and mevIncrementNewCount into its counters and progress; all other
 * events are logged. The outcome of the audit decides what is posted: a full audit, the scan
 * result, or nothing for an ignored machine.
 */
#include "client/inventory/scan/scan_machine_thread.h"

#include "client/inventory/audit/audit_thread.h"
#include "client/inventory/audit/local_now.h"
#include "client/inventory/scan/scan_pools.h"
#include "client/inventory/scan/scan_thread.h"

namespace vex {
namespace {

using contract::TMachineExistsResult;
using contract::TMonitorEventId;

constexpr std::chrono::milliseconds kWaitStep{100};

bool IsNewMachine(TMachineExistsResult found) {
  // A machine counts as new when the server did not know it, or when it is a connection
  // assignment.
  return found == TMachineExistsResult::MACHINE_NOT_FOUND || found == TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED;
}

}  // namespace

ScanMachineThread::ScanMachineThread(AuditHelper& pool, const lib::Network& network, std::uint8_t options,
                                     const std::string& machine_name)
    : VexServerThread(pool, pool.Scan().MainThread()),
      pool_(pool),
      network_(network),
      options_(options),
      machine_name_(machine_name) {}

void ScanMachineThread::Start(AuditHelper& pool, const lib::Network& network, std::uint8_t options,
                              const std::string& machine_name) {
  auto* thread = new ScanMachineThread(pool, network, options, machine_name);
  pool.AddThread(*thread);
  thread->VexServerThread::Start(Lifetime::FreesItself);
}

void ScanMachineThread::Event(TMonitorEventId id) {
  contract::TMonitorAuditEvent event;
  event.EventId = id;
  event.EventDate = LocalNow();
  event.MachineName = machine_name_;
  pool_.LogEvent(event);
}

void ScanMachineThread::Run() {
  try {
    AuditMachine();
  } catch (const std::exception& error) {
    // An error raised while the scan is stopping is dropped, not logged.
    if (Terminated()) return;
    contract::TMonitorEventError event;
    event.EventId = TMonitorEventId::mevAuditScanMachineError;
    event.EventDate = LocalNow();
    event.ErrorMessage = error.what();
    pool_.LogEvent(event);
  }
}

bool ScanMachineThread::Post(contract::TResultCode (contract::IVexService::*post)(
                                 const std::string&, const contract::TMachineAudit*, TMachineExistsResult&),
                             const contract::TMachineAudit& audit, bool& is_new) {
  ScanThread& scan = pool_.Scan();
  TMachineExistsResult found{};
  // Calls the chosen service operation through the member pointer with the scan's authentication
  // code. is_new is set from the reply even when the post is refused, but callers use it only
  // after an accepted post.
  const contract::TResultCode code = (GetService().*post)(scan.AuthenticationCode(), &audit, found);
  is_new = IsNewMachine(found);
  return scan.PostAccepted(code, machine_name_);
}

void ScanMachineThread::AuditMachine() {
  // The start event goes out before the audit is built, so the log shows the machine even if the
  // audit throws.
  Event(TMonitorEventId::mevAuditStart);
  AuditThread audit(pool_, lib::WmiServer{machine_name_, network_}, options_, pool_.Scan().Source(),
                    pool_.Scan().MainThread());
  // A stopped scan posts nothing: the audit is told to stop, which ends any wait of its transport
  // at once, and awaited as it goes out of scope.
  while (!audit.WaitFor(kWaitStep))
    if (Terminated()) return;
  if (Terminated()) return;

  contract::TMachineAudit& result = audit.Audit();
  // Domain networks are recorded as NETBIOS audits, all others as TCP/IP.
  result.AuditMethod = network_.NetType == lib::NetworkType::Domain ? contract::TAuditMethod::tamNETBIOS
                                                                     : contract::TAuditMethod::tamTCPIP;
  // Every machine that reaches this point counts as scanned, whatever its status.
  Event(TMonitorEventId::mevIncementScanCount);
  bool is_new = false;
  switch (audit.Status()) {
    case AuditStatus::Ignored: Event(TMonitorEventId::mevAuditIgnoreMachine); return;
    case AuditStatus::Audited:
      // A refused post ends here with no completion or counter event; PostAccepted has already
      // logged the refusal.
      if (!Post(&contract::IVexService::PostAuditResults, result, is_new)) return;
      Event(TMonitorEventId::mevAuditAuditComplete);
      Event(TMonitorEventId::mevIncrementAuditedCount);
      if (is_new) Event(TMonitorEventId::mevIncrementNewCount);
      return;
    // Any status other than Ignored or Audited posts the partial scan result and never raises the
    // audited count.
    default:
      if (!Post(&contract::IVexService::PostScanResults, result, is_new)) return;
      if (is_new) Event(TMonitorEventId::mevIncrementNewCount);
      Event(TMonitorEventId::mevAuditScanComplete);
  }
}

}  // namespace vex
