// Audits one machine through an audit transport into a TMachineAudit: pings it, connects, reads
// its MAC address and name, asks the server (unless told not to) whether the machine is known,
// and then, as the options and the answer decide, audits its system, devices and software. The
// network scan runs one per machine; the audit agent runs one on this machine.
//
// The creator waits for the thread (WaitFor) and then reads Audit, Status and ErrorText. A
// terminated audit stops at the next stage boundary and its result is not to be used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/shell/threads/vex_server_thread.h"
#include "vex/lib/scan_records.h"
#include "vex/sysinfo/audit_transport.h"
#include "vexlib/types.h"

namespace vex {

// Option bits: which machines are audited in full, by the server's search result.
namespace audit_option {
inline constexpr std::uint8_t kAuditAssigned = 1;    // MACHINE_CONNECTION_ASSIGNED
inline constexpr std::uint8_t kAuditNew = 2;         // MACHINE_NOT_FOUND, MACHINE_CONNECTION_ONLY
inline constexpr std::uint8_t kAuditExisting = 4;    // MACHINE_EXISTS
inline constexpr std::uint8_t kNoServerCheck = 8;    // the result is taken as MACHINE_NOT_FOUND
inline constexpr std::uint8_t kAgent = 15;           // every reachable machine, no server
}  // namespace audit_option

enum class AuditStatus : std::uint8_t {
  Audited = 0,           // also the value before the audit ends
  Unreachable = 1,       // no ping answer, or no connection
  Ignored = 2,           // the server says not to audit it
  ExistsNotAudited = 3,  // MACHINE_EXISTS without kAuditExisting
  NewNotAudited = 4,     // MACHINE_NOT_FOUND without kAuditNew
  Error = 5,             // a query failed, the server answered an error, or an exception
};

// Values of the audit's NetworkStatus besides 0, the failed step and a connection's WMI code.
inline constexpr std::int32_t kNetworkStatusException = 99;
inline constexpr std::int32_t kNetworkStatusNoPing = 100;

// Where the audit reads the machine: the transport (which must outlive the thread) and the ping.
struct AuditSource {
  sysinfo::AuditTransport& transport;
  std::function<bool(std::string_view host)> ping;
};

class AuditThread final : public VexServerThread {
 public:
  // Starts at once. The owner gets the audit's events (LogEvent, on this thread) and, when the
  // server is asked, supplies the user (GetUser, on the main thread); it is never told
  // ThreadFinished.
  AuditThread(lib::IVexAuditImplementor& owner, const lib::WmiServer& server, std::uint8_t options,
              AuditSource source, MainThreadQueue* main_thread = nullptr);
  ~AuditThread() override;

  contract::TMachineAudit& Audit() { return *audit_; }
  AuditStatus Status() const { return status_; }
  // The message of the failure that set AuditStatus::Error.
  const std::string& ErrorText() const { return error_text_; }

 private:
  void Run() override;
  void Finish() override {}

  bool ConnectToMachine();
  bool ReadIdentity();
  bool AskServer(contract::TMachineExistsResult& found);
  bool ShouldAudit(contract::TMachineExistsResult found);
  bool AuditSystem();
  bool AuditDevices();
  bool AuditSoftware();
  // The query's rows; a failure records its step as the network status and fails the stage.
  bool RunQuery(const sysinfo::QueryRequest& request, sysinfo::ValueRows& rows);
  bool RunSingleRowQuery(sysinfo::AuditQuery query, void (*read)(const sysinfo::ValueRow&, contract::TMachineAudit&));
  template <class Array, class Read>
  bool ReadItems(const sysinfo::QueryRequest& request, Array& items, Read read);

  void Fail(AuditStatus status, std::int32_t network_status);
  // The error event; the network status records that an exception ended the audit.
  void ReportError(const std::string& message);

  lib::IVexAuditImplementor& owner_;
  std::uint8_t options_;
  AuditSource source_;
  sysinfo::Credentials credentials_;
  std::unique_ptr<sysinfo::AuditSession> session_;
  std::shared_ptr<contract::TMachineAudit> audit_;
  AuditStatus status_ = AuditStatus::Audited;
  std::string error_text_;
};

}  // namespace vex
