/*
 * Drives scan threads against a fake or blocking transport and an in-process service reached over
 * HTTP, then checks what was posted, which events and counters reached the owner, and that no
 * thread is left behind. Each ScanTest makes a ServedService, a ScanOwner pointing at it and a
 * fake transport, starts one scan, and drains the owner's queue until ThreadFinished has run.
 * Posts are compared as multisets, so a machine posted twice would show up twice. The ScanNetwork
 * tests sweep real addresses from the pinger's side of a test network.
 */
#include "client/inventory/scan/scan_thread.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "scan_owner.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/server.h"
#include "test_namespace.h"
#include "vex/lib/dotted_ip.h"
#include "vex/sysinfo/fake_transport.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex {
namespace {

using namespace std::chrono_literals;
using contract::TMachineExistsResult;
using contract::TMonitorEventId;
using contract::TResultCode;
using Clock = std::chrono::steady_clock;
using namespace scan_testing;

// The service's side of a scan: every machine the server was asked about or sent, by operation.
class RecordingService final : public contract::VexServiceBase {
 public:
  TResultCode MachineExists(const std::string&, std::shared_ptr<contract::TMachineAudit>&,
                            TMachineExistsResult& found) override {
    // Together with Record, the server reports every machine as unknown.
    found = TMachineExistsResult::MACHINE_NOT_FOUND;
    return TResultCode::VEX_RESULT_OK;
  }
  TResultCode PostAuditResults(const std::string& token, const contract::TMachineAudit* audit,
                               TMachineExistsResult& found) override {
    return Record("PostAuditResults", token, audit, found);
  }
  TResultCode PostScanResults(const std::string& token, const contract::TMachineAudit* audit,
                              TMachineExistsResult& found) override {
    return Record("PostScanResults", token, audit, found);
  }

  // Returns a copy taken under the lock, so a test can read it while scan threads still post; an
  // operation never posted gives an empty set.
  std::multiset<std::string> Posted(const std::string& operation) {
    std::lock_guard guard(lock_);
    return posted_[operation];
  }
  // The result code of every post; a test sets it before starting a scan to make the server
  // refuse.
  std::atomic<TResultCode> answer{TResultCode::VEX_RESULT_OK};

 private:
  TResultCode Record(const std::string& operation, const std::string& token, const contract::TMachineAudit* audit,
                     TMachineExistsResult& found) {
    std::lock_guard guard(lock_);
    // A post counts only with the owner's token and an audit, keyed by its remote name, or by its
    // machine name where the remote name is empty, as for a snapshot.
    if (token == "token" && audit) posted_[operation].insert(audit->RemoteName.empty() ? audit->MachineName : audit->RemoteName);
    found = TMachineExistsResult::MACHINE_NOT_FOUND;
    return answer;
  }
  std::mutex lock_;
  std::map<std::string, std::multiset<std::string>> posted_;
};

// The service over HTTP on the loopback of the namespace of the thread that makes it.
class ServedService {
 public:
  ServedService() {
    // Each request body is a binary service call, decoded and answered by ServeRequest against the
    // recording service.
    server_.Post("/VexServer.dll/BIN", [this](const httplib::Request& request, httplib::Response& response) {
      const rpc::Bytes answer = contract::testing::ServeRequest(service, rpc::ByteView(
          reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size()));
      response.set_content(std::string(answer.begin(), answer.end()), "application/octet-stream");
    });
    // Binding before listening makes the port known by the time the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    // The server makes its worker threads only once it runs; one answered call shows they are there.
    httplib::Client(ServerString()).Get("/");
  }
  ~ServedService() {
    // Stopping ends listen_after_bind, so the join returns.
    server_.stop();
    thread_.join();
  }
  std::string ServerString() const { return "127.0.0.1:" + std::to_string(port_); }
  RecordingService service;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Precondition: both bounds parse as dotted addresses, since the parsed value is dereferenced as
// it stands.
lib::Network Range(const std::string& first, const std::string& last, int thread_max = 4) {
  lib::Network network;
  network.Id = 7;
  network.NetType = lib::NetworkType::Range;
  network.RangeStart = *lib::StrToIP(first);
  network.RangeEnd = *lib::StrToIP(last);
  // The stop test lowers this to 3 and sees exactly three machines opened at once.
  network.ThreadMax = thread_max;
  return network;
}

class ScanTest : public ::testing::Test {
 protected:
  ScanTest() { fake_.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}}); }
  ScanSource Source() { return {{fake_, [](std::string_view) { return true; }}}; }
  // Every scan leaves no thread of its own behind, not even one still freeing itself.
  void TearDown() override { EXPECT_TRUE(BackTo(threads_)); }

  // Declared first because owner_ takes its address; threads_, declared last, counts the server's
  // threads into the baseline.
  ServedService served_;
  ScanOwner owner_{served_.ServerString()};
  sysinfo::FakeTransport fake_;
  const int threads_ = ThreadCount();
};

using Names = std::multiset<std::string>;

TEST_F(ScanTest, SweepAuditsEveryAnsweringAddressOnceAndSkipsSnapshotMachines) {
  owner_.networked = {"localhost", "wks-9"};  // localhost is found by its address
  // Expected once as an ignore event and never posted.
  owner_.snapshots = {"127.0.0.3"};
  // The whole 127/8 range is loopback, so all four addresses answer.
  ScanThread::StartForNetwork(owner_, Range("127.0.0.1", "127.0.0.4"), 7, Source(), &owner_.queue);
  ASSERT_TRUE(owner_.RunUntilFinished(10s));
  EXPECT_EQ(served_.service.Posted("PostAuditResults"), (Names{"127.0.0.1", "127.0.0.2", "127.0.0.4", "wks-9"}));
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditIgnoreSnapshotMachine), 1);
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditAuditComplete), 4);
  EXPECT_EQ(owner_.progress, (std::array<int, 4>{4, 4, 4, 4}));
}

TEST_F(ScanTest, NamedMachinesSkipManualOnesAndGoOnAfterARefusedPost) {
  owner_.manual = {"WKS-2"};
  // Every post is refused from here on.
  served_.service.answer = TResultCode::VEX_RESULT_ACCESS_DENIED;
  // WKS-2 in the manual list drops wks-2, so name matching ignores case; wks-1 and wks-3 remain.
  ScanThread::StartForMachines(owner_, Range("10.0.0.1", "10.0.0.1"), "wks-1, wks-2, wks-3", Source(), &owner_.queue);
  ASSERT_TRUE(owner_.RunUntilFinished(10s));
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditIgnoreManualMachine), 1);
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevServerAccessDenied), 2) << "one per machine, and the scan goes on";
  // A refused post raises access-denied in place of audit-complete.
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditAuditComplete), 0);
  // Three names minus the dropped manual one.
  EXPECT_EQ(owner_.progress[0], 2);
}

TEST_F(ScanTest, BrowsedMachineThatIsNetworkedIsAuditedOnceAndSnapshotOnesNever) {
  owner_.networked = {"WKS-1", "WKS-4"};
  owner_.snapshots = {"wks-2"};
  lib::Network domain;
  domain.RemoteName = "OFFICE";
  ScanSource source = Source();
  // Browsed names come with leading backslashes; the posts show them stripped.
  source.browse = [](const std::string& name) {
    return name == "OFFICE" ? std::vector<std::string>{"\\\\WKS-1", "\\\\WKS-2", "\\\\WKS-3"} : std::vector<std::string>{};
  };
  ScanThread::StartForNetwork(owner_, domain, 7, source, &owner_.queue);
  ASSERT_TRUE(owner_.RunUntilFinished(10s));
  // WKS-1 is both browsed and networked yet posted once; WKS-4 comes only from the networked list;
  // WKS-2 is dropped as the snapshot wks-2 regardless of case.
  EXPECT_EQ(served_.service.Posted("PostAuditResults"), (Names{"WKS-1", "WKS-3", "WKS-4"}));
  // The drop comes before any audit event and carries the snapshot list's spelling.
  EXPECT_EQ(owner_.events.front(), std::pair(TMonitorEventId::mevAuditIgnoreSnapshotMachine, std::string("wks-2")));
}

TEST_F(ScanTest, SnapshotIsPostedAsAnAudit) {
  contract::TMachineAudit audit;
  audit.MachineName = "LAPTOP-7";
  ScanThread::StartForSnapshot(owner_, audit, Source(), &owner_.queue);
  ASSERT_TRUE(owner_.RunUntilFinished(10s));
  EXPECT_EQ(served_.service.Posted("PostAuditResults"), Names{"LAPTOP-7"});
  // A snapshot counts as one machine, new, scanned and audited.
  EXPECT_EQ(owner_.progress, (std::array<int, 4>{1, 1, 1, 1}));
}

TEST_F(ScanTest, NamesThatAreNoHostNamesNeverReachTheTransport) {
  // Only wks-1 and \\WKS-3, once stripped of its backslashes, pass; the option-like name, the
  // user@host form and the name with a semicolon each end in a machine error.
  ScanThread::StartForMachines(owner_, Range("10.0.0.1", "10.0.0.1"),
                               "wks-1, -oProxyCommand=touch /tmp/x, root@wks-2, \\\\WKS-3, wks;reboot", Source(),
                               &owner_.queue);
  ASSERT_TRUE(owner_.RunUntilFinished(10s));
  EXPECT_EQ(served_.service.Posted("PostAuditResults"), (Names{"wks-1", "WKS-3"}));
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditScanMachineError), 3);
  EXPECT_EQ(owner_.progress[2], 5) << "each name counts as scanned";
}

// A host that accepts the connection and then never answers: only a stop ends the wait.
class SilentTransport final : public sysinfo::AuditTransport {
 public:
  std::unique_ptr<sysinfo::AuditSession> Open(std::string_view, const sysinfo::Credentials&,
                                              std::stop_token stop) override {
    // Counted before blocking, so the test sees how many opens were under way when it stops the
    // scan.
    ++opened;
    // The mutex exists only because the wait needs one; nothing else shares it.
    std::mutex lock;
    std::unique_lock guard(lock);
    // The predicate is never true, so only the stop token ends the wait.
    std::condition_variable_any().wait(guard, stop, [] { return false; });
    // A cancelled open; the test expects no machine error for it.
    throw sysinfo::WmiError(sysinfo::wmi_code::kOperationCancelled, "connecting");
  }
  std::atomic<int> opened{0};
};

TEST_F(ScanTest, StopMidwayReturnsPromptlyPostsNothingAndLeavesNoThread) {
  SilentTransport silent;
  // With a pool limit of 3 and six names, three opens block and the rest wait for a slot.
  ScanThread* scan = ScanThread::StartForMachines(owner_, Range("10.0.0.1", "10.0.0.1", 3), "a, b, c, d, e, f",
                                                  {{silent, [](std::string_view) { return true; }}}, &owner_.queue);
  while (silent.opened < 3) owner_.queue.Drain(10ms);
  const auto stopped = Clock::now();
  // The pointer stays valid here, because ThreadFinished has not yet run for this scan.
  scan->Terminate();
  ASSERT_TRUE(owner_.RunUntilFinished(2s));
  EXPECT_LT(Clock::now() - stopped, 2s);
  // No further machine was opened after the stop.
  EXPECT_EQ(silent.opened, 3);
  EXPECT_TRUE(served_.service.Posted("PostScanResults").empty());
  // A cancelled machine raises no scan-machine error.
  EXPECT_EQ(owner_.Count(TMonitorEventId::mevAuditScanMachineError), 0);
}

TEST(ScanNetwork, SweepOfANamespaceNetworkAuditsExactlyTheAnsweringHosts) {
  std::string why_not;
  // Only these three hosts exist; the sweep covers all 256 addresses of the /24.
  const auto network = sysinfo::TestNetwork::CreateWithHosts({"169.254.80.5", "169.254.80.9", "169.254.80.200"},
                                                             "169.254.80.0/24", why_not);
  if (!network) GTEST_SKIP() << why_not;
  // The service, the scan and every thread the scan starts live on the pinger's side.
  const auto served = sysinfo::TestNetwork::RunIn(network->PingerSide(), [] { return std::make_unique<ServedService>(); });
  sysinfo::FakeTransport fake;
  ScanOwner owner(served->ServerString());
  // Taken after the service is up, so its threads are not counted as the scan's.
  const int threads = ThreadCount();
  sysinfo::TestNetwork::RunIn(network->PingerSide(), [&] {
    ScanThread::StartForNetwork(owner, Range("169.254.80.0", "169.254.80.255"), 7,
                                {{fake, [](std::string_view) { return true; }}}, &owner.queue);
  });
  ASSERT_TRUE(owner.RunUntilFinished(20s));
  // The multiset orders names as strings, so ".200" sorts before ".5".
  EXPECT_EQ(served->service.Posted("PostAuditResults"), (Names{"169.254.80.200", "169.254.80.5", "169.254.80.9"}));
  EXPECT_TRUE(BackTo(threads));
}

// Bounds compare as unsigned numbers: a sweep from below 128.0.0.0 reaches above it, and one that
// ends at the last address ends. Every address pinged lies in the test's own namespaces.
TEST(ScanNetwork, SweepsCrossTheSignBitAndEndAtTheLastAddress) {
  std::string why_not;
  const auto network = sysinfo::TestNetwork::CreateWithHosts({"128.0.0.1", "255.255.255.252"}, "128.0.0.0/1", why_not);
  if (!network) GTEST_SKIP() << why_not;
  const auto served = sysinfo::TestNetwork::RunIn(network->PingerSide(), [] { return std::make_unique<ServedService>(); });
  struct Case {
    const char* first;
    const char* last;
    const char* answering;
  };
  for (const Case c : {Case{"127.255.255.254", "128.0.0.1", "128.0.0.1"},
                       Case{"255.255.255.250", "255.255.255.255", "255.255.255.252"}}) {
    sysinfo::FakeTransport fake;
    // A fresh owner per case, since its finished flag never resets.
    ScanOwner owner(served->ServerString());
    sysinfo::TestNetwork::RunIn(network->PingerSide(), [&] {
      ScanThread::StartForNetwork(owner, Range(c.first, c.last), 7, {{fake, [](std::string_view) { return true; }}},
                                  &owner.queue);
    });
    // Finishing in time shows the sweep ended; the count below shows the answering host was
    // audited once.
    ASSERT_TRUE(owner.RunUntilFinished(20s)) << c.first;
    EXPECT_EQ(served->service.Posted("PostAuditResults").count(c.answering), 1u) << c.first;
  }
}

}  // namespace
}  // namespace vex
