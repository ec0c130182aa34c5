// Time of a full audit of this machine through the local transport, as the agent runs it, and of
// writing and reading its snapshot. The counter "software" is the number of programs audited.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "client/inventory/audit/audit_thread.h"
#include "client/inventory/audit/snapshot_file.h"
#include "vex/sysinfo/local_transport.h"
#include "vex/sysinfo/ping.h"

namespace vex {
namespace {

// The agent's owner without its printing.
class QuietOwner final : public lib::IVexAuditImplementor {
 public:
  void ThreadFinished(VexServerThread&) override {}
  std::string GetServerURL() override { return {}; }
  const contract::TCustomUser* GetUser() override { return nullptr; }
  void LogEvent(const contract::TMonitorEvent&) override {}
};

// Audits this machine; the caller keeps the thread for its audit.
std::unique_ptr<AuditThread> AuditLocalMachine(sysinfo::LocalTransport& transport, QuietOwner& owner) {
  auto thread = std::make_unique<AuditThread>(owner, lib::WmiServer{"localhost", {}}, audit_option::kAgent,
                                              AuditSource{transport, sysinfo::PingHost});
  if (!thread->WaitFor(std::chrono::minutes{5}) || thread->Status() != AuditStatus::Audited)
    throw std::runtime_error("the audit of this machine failed");
  return thread;
}

void BM_LocalAudit(benchmark::State& state) {
  sysinfo::LocalTransport transport;
  QuietOwner owner;
  std::int32_t software = 0;
  for (auto _ : state) software = AuditLocalMachine(transport, owner)->Audit().Software->Count();
  state.counters["software"] = software;
}
BENCHMARK(BM_LocalAudit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnapshotWriteAndRead(benchmark::State& state) {
  sysinfo::LocalTransport transport;
  QuietOwner owner;
  const auto thread = AuditLocalMachine(transport, owner);
  const std::string path = (std::filesystem::temp_directory_path() / "vex-bench-snapshot.vxs").string();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    audit::WriteSnapshot(path, thread->Audit());
    benchmark::DoNotOptimize(audit::ReadSnapshot(path));
    bytes += static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(bytes);
  state.counters["software"] = thread->Audit().Software->Count();
}
BENCHMARK(BM_SnapshotWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
