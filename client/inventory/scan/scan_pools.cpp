/*
 * Forwards the pool threads' calls to the owning ScanThread. StartMachineAudit and Ping create
 * threads that are counted by this pool and free themselves when done. LogEvent routes machine
 * events into ScanThread::HandleEvent, which updates the counters and logs the rest.
 */
#include "client/inventory/scan/scan_pools.h"

#include "client/inventory/scan/ping_thread.h"
#include "client/inventory/scan/scan_machine_thread.h"
#include "client/inventory/scan/scan_thread.h"

namespace vex {

void AuditHelper::StartMachineAudit(const lib::Network& network, std::uint8_t options,
                                    const std::string& machine_name) {
  ScanMachineThread::Start(*this, network, options, machine_name);
}

std::string AuditHelper::GetServerURL() { return scan_.ServerURL(); }

const contract::TCustomUser* AuditHelper::GetUser() { return scan_.OwnerUser(); }

void AuditHelper::LogEvent(const contract::TMonitorEvent& event) { scan_.HandleEvent(event); }

// One call starts one thread for the whole block of addresses passed in.
void PingHelper::Ping(std::vector<sysinfo::Ipv4Address> addresses) { PingThread::Start(*this, std::move(addresses)); }

std::string PingHelper::GetServerURL() { return scan_.ServerURL(); }

void PingHelper::HostReachable(const std::string& host) { scan_.HostReachable(host); }

}  // namespace vex
