/*
 * Runs one scan on its own thread in one of three modes: an address sweep or domain browse of a
 * network, a typed list of machine names, or posting one snapshot audit. A network scan reads the
 * owner's snapshot, manual and (when asked) networked machine lists. It then finds machines
 * through the ping pool or the browse callback, drops snapshot and manual machines, and feeds the
 * rest to the audit pool. Machine threads report back through HandleEvent. Every call into owner_
 * goes through Synchronize. Terminated() is checked between steps. Cleanup stops, waits for and
 * frees the ping pool, then the audit pool.
 */
#include "client/inventory/scan/scan_thread.h"

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include "client/inventory/audit/local_now.h"
#include "client/inventory/scan/machine_name.h"
#include "vex/lib/text.h"
#include "vex/lib/variant.h"

namespace vex {
namespace {

using contract::TMachineExistsResult;
using contract::TMonitorEventId;

constexpr std::chrono::milliseconds kStartStep{100};
constexpr std::chrono::milliseconds kDrainStep{50};
// Addresses one ping thread sweeps over its socket.
constexpr std::uint32_t kPingBlock = 256;

// Bits of options_; StartForMachines sets all three.
enum OptionBit : std::uint8_t { kFindNew = 1, kAuditNew = 2, kRescan = 4 };

// The entry of the list that names the machine, ignoring case, with or without its "\\".
std::vector<std::string>::iterator FindName(std::vector<std::string>& list, const std::string& name) {
  const auto named = [&](std::string_view candidate) {
    return std::find_if(list.begin(), list.end(), [&](const std::string& entry) { return lib::SameText(entry, candidate); });
  };
  // The stripped form is tried first, so "\\PC1" matches an entry "pc1"; only then is the name
  // tried as written.
  const auto found = named(lib::StripUNCPrefix(name));
  return found != list.end() ? found : named(name);
}

// Finds the entry that names the machine or, for a found address, the entry that resolves to it;
// each name is resolved once.
class MachineFinder {
 public:
  std::vector<std::string>::iterator operator()(std::vector<std::string>& list, const std::string& name) {
    // A textual match wins without any lookup; only otherwise is the found name resolved and
    // compared with each entry's resolved address.
    const auto found = FindName(list, name);
    if (found != list.end()) return found;
    const sysinfo::Ipv4Address address = AddressOf(name);
    // A name that does not resolve matches nothing by address.
    if (address == sysinfo::Ipv4Address{}) return list.end();
    return std::find_if(list.begin(), list.end(), [&](const std::string& entry) { return AddressOf(entry) == address; });
  }

 private:
  sysinfo::Ipv4Address AddressOf(const std::string& name) {
    // Failed lookups are cached too, so an entry that does not resolve is not looked up again for
    // the next host.
    const auto known = resolved_.find(name);
    if (known != resolved_.end()) return known->second;
    return resolved_[name] = sysinfo::ResolveHostAddress(lib::StripUNCPrefix(name));
  }
  std::map<std::string, sysinfo::Ipv4Address> resolved_;
};

std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> list;
  // Splits on commas and trims each part, skipping empty ones: "A, B,," gives "A" and "B", and ""
  // gives an empty list; start <= size lets the last part after the final comma be read.
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    const std::string_view name = lib::Trim(std::string_view(names).substr(start, end - start));
    if (!name.empty()) list.emplace_back(name);
    start = end + 1;
  }
  return list;
}

}  // namespace

ScanThread::ScanThread(lib::IVexScanImplementor& owner, const lib::Network& network, std::uint8_t options, Mode mode,
                       ScanSource source, MainThreadQueue* main_thread)
    : SynchronizedVexServerThread(owner, main_thread),
      owner_(owner),
      network_(network),
      options_(options),
      mode_(mode),
      source_(std::move(source)),
      main_thread_(main_thread),
      audit_pool_(std::make_unique<AuditHelper>(*this, mode == Mode::Snapshot ? 1 : network.ThreadMax)),
      ping_pool_(std::make_unique<PingHelper>(*this)) {}

ScanThread* ScanThread::StartForNetwork(lib::IVexScanImplementor& owner, const lib::Network& network,
                                        std::uint8_t options, ScanSource source, MainThreadQueue* main_thread) {
  auto* scan = new ScanThread(owner, network, options, Mode::Network, std::move(source), main_thread);
  scan->Start(Lifetime::FreesItself);
  return scan;
}

ScanThread* ScanThread::StartForMachines(lib::IVexScanImplementor& owner, const lib::Network& network,
                                         const std::string& machine_names, ScanSource source,
                                         MainThreadQueue* main_thread) {
  auto* scan = new ScanThread(owner, network, kFindNew | kAuditNew | kRescan, Mode::Machines, std::move(source),
                              main_thread);
  // The typed names are parsed into networked_ before Start, since DoScan reads that list on the
  // scan thread.
  scan->networked_ = SplitNames(machine_names);
  scan->Start(Lifetime::FreesItself);
  return scan;
}

ScanThread* ScanThread::StartForSnapshot(lib::IVexScanImplementor& owner, const contract::TMachineAudit& audit,
                                         ScanSource source, MainThreadQueue* main_thread) {
  auto* scan = new ScanThread(owner, lib::Network{}, 0, Mode::Snapshot, std::move(source), main_thread);
  // Filled before Start, because PostSnapshot reads it on the scan thread.
  scan->snapshot_ = std::make_shared<contract::TMachineAudit>();
  scan->snapshot_->Assign(audit);
  scan->Start(Lifetime::FreesItself);
  return scan;
}

void ScanThread::Run() {
  try {
    GetServerURL();  // kept for the pools' threads
    DoScan();
    UpdateProgress();
  } catch (const std::exception& error) {
    ErrorEvent(TMonitorEventId::mevScanError, error.what());
  }
}

void ScanThread::DoScan() {
  switch (mode_) {
    case Mode::Network:
      // The server's networked list is fetched only when new machines are audited or rescans are
      // wanted; otherwise networked_ stays empty and only machines found now are audited.
      FetchLists((options_ & (kAuditNew | kRescan)) != 0);
      if (network_.NetType == lib::NetworkType::Domain)
        BrowseNetwork();
      else
        PingSweep();
      // By now BrowseNetwork or PingSweep has removed every found machine from networked_, so this
      // audits known machines not found in this pass.
      AuditMachineList(networked_);
      return;
    case Mode::Machines:
      FetchLists(false);
      // Typed names are matched textually only; no name is resolved in this mode.
      DropSnapshotAndManual(networked_, FindName);
      // Names that are not valid machine names stay in the total; AuditMachineList counts them as
      // scanned.
      total_ = static_cast<int>(networked_.size());
      if (!UpdateProgress()) return;
      AuditMachineList(networked_);
      return;
    case Mode::Snapshot:
      total_ = 1;
      PostSnapshot();
      return;
  }
}

void ScanThread::FetchLists(bool networked) {
  const int id = lib::VarToInt(network_.Id);
  Synchronize([&] {
    owner_.GetSnapshotMachines(id, snapshots_);
    owner_.GetManualMachines(id, manual_);
    if (networked) owner_.GetNetworkedMachines(id, networked_);
  });
}

void ScanThread::DropSnapshotAndManual(std::vector<std::string>& names, const FindIn& find) {
  // Walks the list backwards and erases in place. A snapshot match is checked before a manual one,
  // and the event names the list's own spelling of the machine.
  for (auto name = names.rbegin(); name != names.rend();) {
    TMonitorEventId dropped{};
    std::string entry;
    if (const auto snapshot = find(snapshots_, *name); snapshot != snapshots_.end()) {
      dropped = TMonitorEventId::mevAuditIgnoreSnapshotMachine;
      entry = *snapshot;
    } else if (const auto manual = find(manual_, *name); manual != manual_.end()) {
      dropped = TMonitorEventId::mevAuditIgnoreManualMachine;
      entry = *manual;
    } else {
      ++name;
      continue;
    }
    // std::next(name).base() is the forward iterator to *name; erase returns the element after it,
    // and the reverse iterator built from that points at the element before the erased one, the
    // next to visit.
    name = std::make_reverse_iterator(names.erase(std::next(name).base()));
    MachineEvent(dropped, entry);
  }
}

void ScanThread::BrowseNetwork() {
  std::vector<std::string> entries;
  // Nothing is browsed when finding new machines is off or no browse callback was given.
  if ((options_ & kFindNew) && source_.browse) entries = source_.browse(network_.RemoteName);
  // A browsed machine is audited as a found one, not a second time as a networked one.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    if (const auto networked = FindName(networked_, *entry); networked != networked_.end()) networked_.erase(networked);
  DropSnapshotAndManual(entries, FindName);
  // Counters restart here, so progress counts only this pass.
  total_ = static_cast<int>(networked_.size() + entries.size());
  new_ = scanned_ = audited_ = 0;
  if (!UpdateProgress()) return;
  AuditMachineList(entries);
}

void ScanThread::PingSweep() {
  // The signed stored range is reinterpreted as unsigned addresses.
  const auto first = static_cast<std::uint32_t>(network_.RangeStart);
  const auto last = static_cast<std::uint32_t>(network_.RangeEnd);
  if (options_ & kFindNew) {
    // Addresses compare as unsigned numbers: a range across 128.0.0.0 is not empty.
    for (std::uint64_t block = first; block <= last && !Terminated(); block += kPingBlock) {
      std::vector<sysinfo::Ipv4Address> addresses;
      for (std::uint64_t value = block; value <= last && value < block + kPingBlock; ++value)
        addresses.push_back(sysinfo::Ipv4FromValue(static_cast<std::uint32_t>(value)));
      while (!ping_pool_->CanStart() && !Terminated()) std::this_thread::sleep_for(kStartStep);
      if (Terminated()) break;
      ping_pool_->Ping(std::move(addresses));
    }
  }
  // All ping threads must end before found_hosts_ is read; this also runs when nothing was
  // started.
  Drain(*ping_pool_);

  std::vector<std::string> found;
  {
    // The copy is taken under the same lock HostReachable takes.
    std::lock_guard guard(found_lock_);
    found = found_hosts_;
  }
  // A networked machine found by its address is audited once, as found; snapshot and manual
  // machines are not audited over the network.
  MachineFinder find_machine;
  for (const std::string& host : found)
    if (const auto networked = find_machine(networked_, host); networked != networked_.end()) networked_.erase(networked);
  // std::ref makes the drop reuse this finder and its cache of resolved names.
  DropSnapshotAndManual(found, std::ref(find_machine));
  total_ = static_cast<int>(found.size() + networked_.size());
  new_ = scanned_ = audited_ = 0;
  // Found hosts are audited here; the networked remainder is audited by DoScan afterwards.
  if (UpdateProgress()) AuditMachineList(found);
}

void ScanThread::HostReachable(const std::string& host) {
  std::lock_guard guard(found_lock_);
  // A host that answers more than once is listed once.
  if (std::find(found_hosts_.begin(), found_hosts_.end(), host) == found_hosts_.end()) found_hosts_.push_back(host);
}

void ScanThread::AuditMachineList(const std::vector<std::string>& names) {
  if (Terminated() || names.empty()) return;
  for (const std::string& name : names) {
    while (!audit_pool_->CanStart() && !Terminated()) std::this_thread::sleep_for(kStartStep);
    if (Terminated()) break;
    // A rejected name still counts as scanned, so the total stays reachable.
    if (!IsMachineName(name)) {
      // Never handed to a transport: it could read as an option or another user.
      ErrorEvent(TMonitorEventId::mevAuditScanMachineError, "\"" + name + "\" is not a machine name");
      ++scanned_;
      UpdateProgress();
      continue;
    }
    audit_pool_->StartMachineAudit(network_, options_, name);
  }
  // Returns only when every audit thread of this list has ended.
  Drain(*audit_pool_);
}

void ScanThread::Drain(VexThreadManager& pool) {
  while (pool.IsBusy()) {
    // Termination is forwarded to the pool's threads on each pass, and the wait goes on until they
    // have all ended.
    if (Terminated()) pool.TerminateAll();
    std::this_thread::sleep_for(kDrainStep);
  }
}

void ScanThread::PostSnapshot() {
  try {
    TMachineExistsResult found{};
    // Posts through the scan's own service connection, not through a pool thread.
    const contract::TResultCode code = GetService().PostAuditResults(AuthenticationCode(), snapshot_.get(), found);
    if (!PostAccepted(code, snapshot_->MachineName)) return;
    // Told as a scan tells an audited machine: in the log and in the counters.
    MachineEvent(TMonitorEventId::mevAuditAuditComplete, snapshot_->MachineName);
    ++scanned_;
    ++audited_;
    // The same new-machine test as a machine thread applies.
    if (found == TMachineExistsResult::MACHINE_NOT_FOUND || found == TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED)
      ++new_;
    UpdateProgress();
  } catch (const std::exception& error) {
    ErrorEvent(TMonitorEventId::mevAuditSnapshotError, error.what());
  }
}

void ScanThread::Cleanup() {
  // The ping pool is stopped and freed before the audit pool, and each pool is drained before it
  // is reset.
  ping_pool_->TerminateAll();
  Drain(*ping_pool_);
  ping_pool_.reset();
  audit_pool_->TerminateAll();
  Drain(*audit_pool_);
  audit_pool_.reset();
}

bool ScanThread::UpdateProgress() {
  // False means the caller must stop; it is checked again after the owner's update, which may
  // itself have stopped the scan.
  if (Terminated()) return false;
  Synchronize([this] { owner_.UpdateProgress(total_, new_, scanned_, audited_); });
  return !Terminated();
}

void ScanThread::HandleEvent(const contract::TMonitorEvent& event) {
  // Counter events bump a counter and refresh progress without being logged; every other event is
  // only logged.
  switch (event.EventId) {
    case TMonitorEventId::mevIncementScanCount: ++scanned_; break;
    case TMonitorEventId::mevIncrementNewCount: ++new_; break;
    case TMonitorEventId::mevIncrementAuditedCount: ++audited_; break;
    default: LogEvent(event); return;
  }
  UpdateProgress();
}

void ScanThread::LogEvent(const contract::TMonitorEvent& event) {
  Synchronize([&] { owner_.LogEvent(event); });
}

void ScanThread::MachineEvent(TMonitorEventId id, const std::string& machine) {
  contract::TMonitorAuditEvent event;
  event.EventId = id;
  event.EventDate = LocalNow();
  event.MachineName = machine;
  LogEvent(event);
}

void ScanThread::ErrorEvent(TMonitorEventId id, const std::string& message) {
  contract::TMonitorEventError event;
  event.EventId = id;
  event.EventDate = LocalNow();
  event.ErrorMessage = message;
  LogEvent(event);
}

bool ScanThread::PostAccepted(contract::TResultCode code, const std::string& machine_name) {
  TMonitorEventId refused{};
  switch (code) {
    // Authentication failure and access denied both log as server access denied, and
    // VEX_RESULT_ERROR as an unexpected error. Any other code counts as accepted.
    case contract::TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE:
    case contract::TResultCode::VEX_RESULT_ACCESS_DENIED: refused = TMonitorEventId::mevServerAccessDenied; break;
    case contract::TResultCode::VEX_RESULT_ERROR: refused = TMonitorEventId::mevUnexpectedError; break;
    default: return true;
  }
  contract::TMonitorAuditEvent event;
  event.EventId = refused;
  event.EventDate = LocalNow();
  event.MachineName = machine_name;
  LogEvent(event);
  return false;
}

std::string ScanThread::AuthenticationCode() {
  std::string token;
  Synchronize([&] {
    // Empty when the owner has no user.
    if (const contract::TCustomUser* user = owner_.GetUser()) token = user->AuthenticationCode;
  });
  return token;
}

}  // namespace vex
