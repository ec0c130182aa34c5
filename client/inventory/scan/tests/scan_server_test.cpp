// A scan end to end: a sweep of a namespace network finds the test's sshd, which answers as a
// machine of its own name; it and this machine (a networked name) are audited, the one over SSH
// and the other through its own files, and posted to vexserverd on PostgreSQL.
#include <gtest/gtest.h>

#include "client/inventory/scan/scan_thread.h"
#include "scan_owner.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/test_cluster.h"
#include "test_namespace.h"
#include "test_sshd.h"
#include "vex/lib/dotted_ip.h"
#include "vex/lib/variant.h"
#include "vex/sysinfo/machine_transport.h"

namespace vex {
namespace {

using namespace std::chrono_literals;
using contract::TMonitorEventId;
using scan_testing::ScanOwner;
using service::testing::QueryValue;

constexpr char kTarget[] = "169.254.81.5";
constexpr char kTargetName[] = "vex-scan-target";

class ScanIntoServer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why_not;
    network_ = sysinfo::TestNetwork::CreateWithHosts({kTarget}, "169.254.81.0/28", why_not);
    if (network_) sshd_ = sysinfo::TestSshd::Start(why_not, {kTarget, network_->TargetSide(), kTargetName});
    if (!sshd_) GTEST_SKIP() << why_not;
    // The server and every thread of the scan live on the pinger's side; the database is reached
    // through its socket folder from either side.
    served_ = sysinfo::TestNetwork::RunIn(network_->PingerSide(),
                                          [] { return std::make_unique<service::testing::ServedServer>(); });
    network_record_.Id = std::stoi(QueryValue(served_->Catalog(),
                                              "INSERT INTO qmNetworks (Description) VALUES ('lab') RETURNING Id"));
    network_record_.NetType = lib::NetworkType::Range;
    network_record_.RangeStart = *lib::StrToIP("169.254.81.0");
    network_record_.RangeEnd = *lib::StrToIP("169.254.81.15");
    network_record_.ThreadMax = 4;
    const sysinfo::Credentials key = sshd_->KeyLogOn();
    network_record_.UserName = key.userName;
    network_record_.Password = key.password;
  }

  // One scan of the network, with this machine among its networked machines.
  std::array<int, 4> Scan() {
    ScanOwner owner(served_->Address(), served_->AdminToken());
    owner.networked = {"localhost"};
    sysinfo::MachineTransport transport(sshd_->Settings());
    const int threads = scan_testing::ThreadCount();
    sysinfo::TestNetwork::RunIn(network_->PingerSide(), [&] {
      ScanThread::StartForNetwork(owner, network_record_, 7, {{transport, sysinfo::PingHost}}, &owner.queue);
    });
    EXPECT_TRUE(owner.RunUntilFinished(60s));
    EXPECT_TRUE(scan_testing::BackTo(threads));
    EXPECT_EQ(owner.Count(TMonitorEventId::mevAuditAuditComplete), 2);
    for (const auto& [id, machine] : owner.events)
      EXPECT_TRUE(id == TMonitorEventId::mevAuditStart || id == TMonitorEventId::mevAuditAuditComplete)
          << "event " << static_cast<int>(id) << " for " << machine;
    return owner.progress;
  }
  std::string Value(const std::string& sql) { return QueryValue(served_->Catalog(), sql); }

  std::unique_ptr<sysinfo::TestNetwork> network_;
  std::unique_ptr<sysinfo::TestSshd> sshd_;
  std::unique_ptr<service::testing::ServedServer> served_;
  lib::Network network_record_;
};

TEST_F(ScanIntoServer, SweptAndNetworkedMachinesAreStoredOnceAndRescannedUnchanged) {
  EXPECT_EQ(Scan(), (std::array<int, 4>{2, 2, 2, 2}));
  const std::string stored = "SELECT count(*) FROM qmMachines";
  EXPECT_EQ(Value(stored), "2");
  EXPECT_EQ(Value("SELECT count(*) FROM qmMachines WHERE lower(MachineName) = '" + std::string(kTargetName) + "'"), "1");
  EXPECT_EQ(Value("SELECT string_agg(RemoteName, ',' ORDER BY RemoteName) FROM qmNetworkMachines"
                  " WHERE MachineId IS NOT NULL AND NetworkId = " + std::to_string(lib::VarToInt(network_record_.Id))),
            std::string(kTarget) + ",localhost");
  EXPECT_GT(std::stoi(Value("SELECT count(*) FROM qmMachinesSoftware")), 0);
  const std::string devices = Value("SELECT count(*) FROM qmPNPDevices");

  // The same machines again: nothing new, nothing changed.
  EXPECT_EQ(Scan(), (std::array<int, 4>{2, 0, 2, 2}));
  EXPECT_EQ(Value(stored), "2");
  EXPECT_EQ(Value("SELECT count(*) FROM qmPNPDevices"), devices);
  EXPECT_EQ(Value("SELECT count(*) FROM qmAlerts"), "0");
}

}  // namespace
}  // namespace vex
