/*
 * Audits one remote machine on a worker thread that the constructor starts. Run walks fixed stages
 * in order: ping and open a WMI session, read the MAC address and name, ask the server whether the
 * machine is known, and decide from the options whether to go on. It then reads system, device and
 * software data, stopping at the first stage that returns false or when the thread is terminated.
 * Each stage writes into the shared audit_ record, and failing stages set status_ and, in most
 * cases, NetworkStatus, so the owner can tell where the audit stopped.
 */
#include "client/inventory/audit/audit_thread.h"

#include "client/inventory/audit/audit_rows.h"
#include "client/inventory/audit/local_now.h"
#include "vex/lib/date_time.h"
#include "vex/lib/text.h"
#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex {
namespace {

using contract::TMachineExistsResult;
using contract::TResultCode;
using sysinfo::AuditQuery;

// The text of a server answer that ends the audit; empty for the codes that let it go on.
std::string ServerErrorText(TResultCode code) {
  switch (code) {
    case TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE: return "Server Error: Authentication Failure";
    case TResultCode::VEX_RESULT_ACCESS_DENIED: return "Server Error: Access denied";
    case TResultCode::VEX_RESULT_ERROR: return "Server Error: There was an error processing your request on the server";
    // Any code not listed returns the empty text and lets the audit continue.
    default: return {};
  }
}

}  // namespace

AuditThread::AuditThread(lib::IVexAuditImplementor& owner, const lib::WmiServer& server, std::uint8_t options,
                         AuditSource source, MainThreadQueue* main_thread)
    : VexServerThread(owner, main_thread),
      owner_(owner),
      options_(options),
      source_(std::move(source)),
      credentials_{server.Network.Authority, server.Network.UserName, server.Network.Password},
      audit_(std::make_shared<contract::TMachineAudit>()) {
  // The record is seeded from the network entry before the thread runs. A domain network also
  // supplies DomainName, which ReadComputerSystem can later overwrite.
  audit_->NetworkId = lib::VarToStr(server.Network.Id);
  if (server.Network.NetType == lib::NetworkType::Domain) audit_->DomainName = server.Network.RemoteName;
  audit_->RemoteName = lib::StripUNCPrefix(server.Name);
  // Start comes last, so the thread sees every field set above.
  Start();
}

// This waits for Run to finish before the members it uses are destroyed.
AuditThread::~AuditThread() { TerminateAndWait(); }

void AuditThread::Run() {
  // The time is stamped at the start, so a stopped or failed audit still has one. A completed
  // audit is stamped again after the software stage.
  audit_->AuditTime = LocalNow();
  try {
    contract::TMachineExistsResult found{};
    // A stage that fails sets its own status. A stop through Terminated returns leaving status_ as
    // that stage left it.
    if (!ConnectToMachine() || Terminated()) return;
    if (!ReadIdentity() || Terminated()) return;
    if (!AskServer(found) || Terminated()) return;
    if (!ShouldAudit(found)) return;
    if (!AuditSystem() || Terminated()) return;
    if (!AuditDevices() || Terminated()) return;
    if (!AuditSoftware()) return;
    audit_->AuditTime = LocalNow();
    status_ = AuditStatus::Audited;
  } catch (const std::exception& error) {
    // An exception escaping any stage is logged by ReportError, which also sets NetworkStatus. Its
    // message is then kept as the error text.
    ReportError(error.what());
    status_ = AuditStatus::Error;
    error_text_ = error.what();
  }
}

void AuditThread::Fail(AuditStatus status, std::int32_t network_status) {
  // Used for failures that carry a code. The code is stored as NetworkStatus, and the calling
  // stage then returns false.
  audit_->NetworkStatus = network_status;
  status_ = status;
}

void AuditThread::ReportError(const std::string& message) {
  contract::TMonitorAuditError event;
  event.EventId = contract::TMonitorEventId::mevAuditError;
  event.EventDate = LocalNow();
  event.MachineName = audit_->RemoteName;
  event.ErrorMessage = message;
  owner_.LogEvent(event);
  // This overrides any code stored earlier with the exception marker.
  audit_->NetworkStatus = kNetworkStatusException;
}

bool AuditThread::ConnectToMachine() {
  const std::string& host = audit_->RemoteName;
  // An unanswered ping ends the stage before any WMI connection is tried.
  if (!source_.ping(host)) {
    Fail(AuditStatus::Unreachable, kNetworkStatusNoPing);
    return false;
  }
  try {
    try {
      session_ = source_.transport.Open(host, credentials_, StopToken());
    } catch (const sysinfo::WmiError& error) {
      // The machine itself refuses credentials; it is reached without them.
      if (error.Code() != sysinfo::wmi_code::kLocalCredentials) throw;
      // The member itself is cleared, so the retry and any later use go without credentials.
      credentials_ = {};
      session_ = source_.transport.Open(host, credentials_, StopToken());
    }
    // Zero NetworkStatus marks a machine that was reached.
    audit_->NetworkStatus = 0;
    return true;
  } catch (const sysinfo::WmiError& error) {
    contract::TMonitorAuditWMIError event;
    event.EventId = contract::TMonitorEventId::mevAuditWMIConnectError;
    event.EventDate = LocalNow();
    event.MachineName = host;
    event.WMIErrorCode = error.Code();
    owner_.LogEvent(event);
    // The WMI error code becomes NetworkStatus, so the owner can read the reason.
    Fail(AuditStatus::Unreachable, error.Code());
  } catch (const std::exception& error) {
    // A connection failure leaves ErrorText empty.
    ReportError(error.what());
    status_ = AuditStatus::Unreachable;
  }
  return false;
}

// Any exception from the query is swallowed here. NetworkStatus then holds the numeric value of
// the failed query's enumerator.
bool AuditThread::RunQuery(const sysinfo::QueryRequest& request, sysinfo::ValueRows& rows) {
  try {
    rows = session_->Query(request);
    return true;
  } catch (const std::exception&) {
    Fail(AuditStatus::Error, static_cast<std::int32_t>(request.query));
    return false;
  }
}

bool AuditThread::RunSingleRowQuery(AuditQuery query,
                                    void (*read)(const sysinfo::ValueRow&, contract::TMachineAudit&)) {
  sysinfo::ValueRows rows;
  if (!RunQuery({query}, rows)) return false;
  // An empty result is not a failure: the fields keep their values. Only the first row is ever
  // read.
  if (!rows.empty()) read(rows.front(), *audit_);
  return true;
}

bool AuditThread::ReadIdentity() {
  sysinfo::ValueRows rows;
  if (!RunQuery({AuditQuery::MacAddresses}, rows)) return false;
  // When no row has an address, MACAddress keeps its value.
  if (const sysinfo::ValueRow* row = audit::MachineAddressRow(rows)) audit_->MACAddress = row->Text("MACAddress");
  return RunSingleRowQuery(AuditQuery::ComputerName, [](const sysinfo::ValueRow& row, contract::TMachineAudit& audit) {
    audit.MachineName = row.Text("Name");
  });
}

bool AuditThread::AskServer(TMachineExistsResult& found) {
  // This is set before the option check. So with kNoServerCheck every machine counts as not found,
  // and ShouldAudit then requires kAuditNew.
  found = TMachineExistsResult::MACHINE_NOT_FOUND;
  if (options_ & audit_option::kNoServerCheck) return true;
  std::string token;
  // The user is read through Synchronize. With no user, the token stays empty and the request is
  // still sent.
  Synchronize([&] {
    if (const contract::TCustomUser* user = owner_.GetUser()) token = user->AuthenticationCode;
  });
  std::shared_ptr<contract::TMachineAudit> record = audit_;
  const TResultCode code = GetService().MachineExists(token, record, found);
  // A server that sends no record back leaves the audit read so far in place.
  if (record) audit_ = record;
  const std::string error = ServerErrorText(code);
  if (error.empty()) return true;
  status_ = AuditStatus::Error;
  error_text_ = error;
  return false;
}

bool AuditThread::ShouldAudit(TMachineExistsResult found) {
  // Each found result is paired with the option that allows it. A result whose option is set, or
  // one not listed, is audited. E.g. MACHINE_EXISTS without kAuditExisting gives ExistsNotAudited,
  // and MACHINE_CONNECTION_ONLY also depends on kAuditNew.
  const auto without = [this](std::uint8_t option) { return (options_ & option) == 0; };
  if (found == TMachineExistsResult::MACHINE_CONNECTION_ONLY && without(audit_option::kAuditNew))
    status_ = AuditStatus::Ignored;
  else if (found == TMachineExistsResult::MACHINE_NOT_FOUND && without(audit_option::kAuditNew))
    status_ = AuditStatus::NewNotAudited;
  else if (found == TMachineExistsResult::MACHINE_EXISTS && without(audit_option::kAuditExisting))
    status_ = AuditStatus::ExistsNotAudited;
  else if (found == TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED && without(audit_option::kAuditAssigned))
    status_ = AuditStatus::Ignored;
  else
    return true;
  return false;
}

bool AuditThread::AuditSystem() {
  if (!RunSingleRowQuery(AuditQuery::OperatingSystem, audit::ReadOperatingSystem)) return false;
  if (!RunSingleRowQuery(AuditQuery::Motherboard, audit::ReadMotherboard)) return false;
  if (!RunSingleRowQuery(AuditQuery::Bios, audit::ReadBios)) return false;
  if (!RunSingleRowQuery(AuditQuery::ComputerSystem, audit::ReadComputerSystem)) return false;

  // Runs also for an empty user name.
  sysinfo::ValueRows accounts;
  // UserName was set by ReadComputerSystem just above, so this query must follow it.
  if (!RunQuery({.query = AuditQuery::UserAccount, .userName = audit_->UserName}, accounts)) return false;
  if (!accounts.empty()) audit_->UserRealName = accounts.front().Text("FullName");

  return RunSingleRowQuery(AuditQuery::ComputerSystemProduct,
                           [](const sysinfo::ValueRow& row, contract::TMachineAudit& audit) {
                             audit.SerialNumber = row.Text("IdentifyingNumber");
                           });
}

template <class Array, class Read>
bool AuditThread::ReadItems(const sysinfo::QueryRequest& request, Array& items, Read read) {
  sysinfo::ValueRows rows;
  if (!RunQuery(request, rows)) return false;
  for (const sysinfo::ValueRow& row : rows) read(row, items);
  return true;
}

bool AuditThread::AuditDevices() {
  sysinfo::ValueRows links;
  if (!RunQuery({AuditQuery::PnpDeviceLinks}, links)) return false;
  // A machine that lists no device links has no devices to read.
  if (links.empty()) return true;

  // This turns a reader of one item into a row reader that appends a new item and fills it.
  const auto append = [](auto read) {
    return [read](const sysinfo::ValueRow& row, auto& items) { read(row, items.Add()); };
  };
  const std::vector<std::string> plain_ids = audit::PlainDeviceIds(links);
  // With no plain ids, the PnpEntities query is skipped rather than run with an empty filter.
  if (!plain_ids.empty() && !ReadItems({.query = AuditQuery::PnpEntities, .deviceIds = plain_ids},
                                       *audit_->PNPDevices, append(audit::ReadPnpDevice)))
    return false;
  // The chain stops at the first failed query, and the lists after it stay unread.
  return ReadItems({AuditQuery::SystemSlots}, *audit_->Slots, append(audit::ReadSlot)) &&
         ReadItems({AuditQuery::Processors}, *audit_->Processors, append(audit::ReadProcessor)) &&
         ReadItems({AuditQuery::VideoControllers}, *audit_->VideoControllers, append(audit::ReadVideoController)) &&
         ReadItems({AuditQuery::DiskDrives}, *audit_->Disks, append(audit::ReadDisk)) &&
         ReadItems({AuditQuery::NetworkAdapters}, *audit_->NetworkAdapters,
                   [](const sysinfo::ValueRow& row, contract::TNetworkAdapters& adapters) {
                     // Software adapters are queried but never added.
                     if (!audit::IsSoftwareAdapter(row)) audit::ReadNetworkAdapter(row, adapters.Add());
                   });
}

bool AuditThread::AuditSoftware() {
  // The callback lets the software scan stop once the thread is terminated. When no result comes
  // back, the stage returns false and Run stops before status_ becomes Audited.
  const auto items = sysinfo::AuditSoftware(*session_, [this] { return Terminated(); });
  if (!items) return false;
  for (const sysinfo::SoftwareItem& item : *items) audit::ReadSoftware(item, audit_->Software->Add());
  return true;
}

}  // namespace vex
