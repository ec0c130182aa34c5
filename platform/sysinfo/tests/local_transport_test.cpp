/*
 * Tests the local transport against the fixture tree. Each audit query has an expected set of
 * rows, compared without regard to the order of values in a row. The software walk reads the
 * package database. Unreadable or missing files give empty answers instead of errors, and Open
 * accepts only this machine and only without credentials. The ThisMachine tests run on the real
 * root. They check only what every machine has, and that device ids are stable across runs and
 * distinct.
 */
#include "vex/sysinfo/local_transport.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <set>

#include "local/root_files.h"
#include "local_fixture.h"
#include "vex/lib/date_time.h"
#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

// Device ids of the fixture machine in the form the transport builds. The PCI ones end with the
// device's PCI address, and the USB root hub and the controller share that address.
const std::string kEthernetId = "PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086&REV_02\\0000:00:03.0";
const std::string kVideoId = "PCI\\VEN_8086&DEV_4680&SUBSYS_0B1A1028&REV_0C\\0000:00:02.0";
const std::string kUsbControllerId = "PCI\\VEN_8086&DEV_A0ED&SUBSYS_0B1A1028&REV_20\\0000:00:14.0";
const std::string kSataId = "PCI\\VEN_8086&DEV_A0D3&SUBSYS_0B1A1028&REV_20\\0000:00:17.0";
const std::string kRootHubId = "USB\\VID_1D6B&PID_0002\\0000:00:14.0";
const std::string kStickId = "USB\\VID_0781&PID_5581\\4C530001";
const std::string kUsbEthernetId = "USB\\VID_0B95&PID_1790\\1-2";  // no serial: its port
const std::string kSsdId = "DISK\\Samsung_SSD_870_EVO_1TB_S6PTNM0T000001";
const std::string kStickDiskId = "DISK\\pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host2/target2:0:0/2:0:0:0/block/sdb";

// Doubles each backslash and leaves quotes alone, so "A\B" becomes "A\\B", the form the device
// links and the PnP query conditions use.
std::string Escaped(const std::string& id) {
  std::string result;
  for (char c : id) result += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return result;
}

// One device link row. Both sides name the same id, the first under the device's own class and the
// second under Win32_PnPEntity, prefixed by the fixture's host name and namespace.
ValueRow Link(const std::string& wmiClassName, const std::string& id) {
  return {{"SameElement", "\\\\wks-017\\root\\cimv2:" + wmiClassName + ".DeviceID=\"" + Escaped(id) + "\""},
          {"SystemElement", "\\\\wks-017\\root\\cimv2:Win32_PnPEntity.DeviceID=\"" + Escaped(id) + "\""}};
}

// The onboard card, a USB card whose id ends in its port, and a bridge with no device behind it.
// Only the MAC address query returns the bridge.
const ValueRow kEthernet{{"DeviceID", std::string("2")},
                         {"NetConnectionID", std::string("eth0")},
                         {"MACAddress", std::string("52:54:00:AB:CD:EF")},
                         {"AdapterType", std::string("Ethernet 802.3")},
                         {"PNPDeviceID", kEthernetId},
                         {"Description", std::string("82540EM Gigabit Ethernet Controller")},
                         {"Manufacturer", std::string("Intel Corporation")}};
const ValueRow kUsbEthernet{{"DeviceID", std::string("3")},
                            {"NetConnectionID", std::string("enx001122334455")},
                            {"MACAddress", std::string("00:11:22:33:44:55")},
                            {"AdapterType", std::string("Ethernet 802.3")},
                            {"PNPDeviceID", kUsbEthernetId},
                            {"Description", std::string("AX88179")},
                            {"Manufacturer", std::string("ASIX")}};
const ValueRow kBridge{{"DeviceID", std::string("4")},
                       {"NetConnectionID", std::string("br0")},
                       {"MACAddress", std::string("02:42:AC:11:00:01")},
                       {"AdapterType", std::string("Ethernet 802.3")}};
// TotalPhysicalMemory is given as a count times 1024, so it is in bytes.
const ValueRow kComputerSystem{{"Name", std::string("wks-017")},
                               {"Domain", std::string("example.lan")},
                               {"Manufacturer", std::string("Example Computers Ltd.")},
                               {"Model", std::string("Model 7")},
                               {"TotalPhysicalMemory", std::int64_t{16384000} * 1024},
                               {"UserName", std::string("ann")},
                               {"CurrentTimeZone", std::int64_t{0}}};

// One processor row per package; only the id and the two clocks differ between the two packages.
ValueRow Processor(const std::string& id, std::int64_t maxClock, std::int64_t extClock) {
  return {{"DeviceID", id},
          {"Name", std::string("Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz")},
          {"Manufacturer", std::string("GenuineIntel")},
          {"ProcessorType", std::int64_t{3}},
          {"Architecture", std::int64_t{9}},
          {"AddressWidth", std::int64_t{64}},
          {"Revision", std::int64_t{106 << 8 | 6}},
          {"MaxClockSpeed", maxClock},
          {"L2CacheSize", std::int64_t{2 * 1280}},
          {"ExtClock", extClock}};
}

// The name doubles as the name of the parameterized test, so it must be a valid gtest test name.
struct QueryCase {
  std::string name;
  QueryRequest request;
  ValueRows expected;
};

// Lets gtest name the failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const QueryCase& c) { return out << c.name; }

// Rows are compared after SortedRows, so the order of values within a row does not matter but the
// order of rows does. PnP entities come back in the machine's order, not in the order their ids
// were asked for. Slot tags number the slots from 0 in table order. Disk sizes are sector counts
// times 512. Asking for UserAccount without a name gives no rows.
const QueryCase kQueryCases[] = {
    {"MacAddressesHardwareFirst", {AuditQuery::MacAddresses}, {kEthernet, kUsbEthernet, kBridge}},
    {"NetworkAdaptersOnDevicesOnly", {AuditQuery::NetworkAdapters}, {kEthernet, kUsbEthernet}},
    {"ComputerName", {AuditQuery::ComputerName}, {kComputerSystem}},
    {"ComputerSystem", {AuditQuery::ComputerSystem}, {kComputerSystem}},
    {"Motherboard", {AuditQuery::Motherboard}, {{{"DeviceID", std::string("Motherboard")}, {"PrimaryBusType", std::string("PCI")}}}},
    {"Bios",
     {AuditQuery::Bios},
     {{{"Manufacturer", std::string("Example BIOS Inc.")},
       {"SMBIOSBIOSVersion", std::string("1.2.3")},
       {"ReleaseDate", lib::EncodeDateTime({2022, 3, 15})}}}},
    {"OperatingSystem",
     {AuditQuery::OperatingSystem},
     {{{"Caption", std::string("Debian GNU/Linux 12 (bookworm)")},
       {"Version", std::string("12")},
       {"BuildNumber", std::string("6.1.0-18-amd64")},
       {"LastBootupTime", lib::EncodeDateTime({2023, 11, 14, 22, 13, 20})}}}},
    {"PnpEntitiesOfTheEscapedIds",
     {AuditQuery::PnpEntities, {Escaped(kStickId), Escaped(kSataId)}},
     {{{"Caption", std::string()}, {"DeviceID", kSataId}, {"Manufacturer", std::string("Intel Corporation")}},
      {{"Caption", std::string("Ultra")}, {"DeviceID", kStickId}, {"Manufacturer", std::string("SanDisk Corp.")}}}},
    {"ProcessorsByPackage", {AuditQuery::Processors}, {Processor("CPU0", 3200, 100), Processor("CPU1", 2000, 66)}},
    {"VideoControllers",
     {AuditQuery::VideoControllers},
     {{{"Caption", std::string("AlderLake-S GT1")}, {"PNPDeviceID", kVideoId}}}},
    {"SystemSlots",
     {AuditQuery::SystemSlots},
     {{{"SlotDesignation", std::string("PCIe Slot 1")},
       {"CurrentUsage", std::int64_t{4}},
       {"SupportsHotPlug", true},
       {"Tag", std::string("System Slot 0")}},
      {{"SlotDesignation", std::string("PCIe Slot 2")},
       {"CurrentUsage", std::int64_t{3}},
       {"SupportsHotPlug", false},
       {"Tag", std::string("System Slot 1")}}}},
    {"DiskDrivesWithoutOpticalOrVirtual",
     {AuditQuery::DiskDrives},
     {{{"Caption", std::string("Samsung SSD 870")},
       {"DeviceID", std::string("/dev/sda")},
       {"InterfaceType", std::string("IDE")},
       {"Manufacturer", std::string("ATA")},
       {"Partitions", std::int64_t{2}},
       {"PNPDeviceID", kSsdId},
       {"Size", std::int64_t{1953525168} * 512}},
      {{"Caption", std::string("Ultra")},
       {"DeviceID", std::string("/dev/sdb")},
       {"InterfaceType", std::string("USB")},
       {"Manufacturer", std::string("SanDisk")},
       {"Partitions", std::int64_t{0}},
       {"PNPDeviceID", kStickDiskId},
       {"Size", std::int64_t{61440000} * 512}}}},
    {"PnpDeviceLinks",
     {AuditQuery::PnpDeviceLinks},
     {Link("Win32_VideoController", kVideoId), Link("Win32_NetworkAdapter", kEthernetId),
      Link("Win32_PnPEntity", kUsbControllerId), Link("Win32_PnPEntity", kSataId),
      Link("Win32_PnPEntity", kStickId), Link("Win32_NetworkAdapter", kUsbEthernetId),
      Link("Win32_PnPEntity", kRootHubId), Link("Win32_Processor", "CPU0"), Link("Win32_Processor", "CPU1"),
      Link("Win32_DiskDrive", kSsdId), Link("Win32_DiskDrive", kStickDiskId)}},
    {"UserAccountOfTheName",
     {AuditQuery::UserAccount, {}, "ann"},
     {{{"Caption", std::string("ann")}, {"Name", std::string("ann")}, {"FullName", std::string("Ann Example")}}}},
    {"UserAccountOfNoName", {AuditQuery::UserAccount}, {}},
    {"ComputerSystemProduct", {AuditQuery::ComputerSystemProduct}, {{{"IdentifyingNumber", std::string("SN-12345")}}}},
};

class LocalQuery : public ::testing::TestWithParam<QueryCase> {};

// Each case builds its own fixture tree, so no case can disturb another through the files.
TEST_P(LocalQuery, AnswersTheFixtureMachine) {
  const FixtureMachine machine;
  LocalTransport transport(machine.Root());
  const auto session = transport.Open("localhost", {}, {});
  EXPECT_EQ(SortedRows(session->Query(GetParam().request)), SortedRows(GetParam().expected));
}

// The naming lambda makes each case's name the name of its test.
INSTANTIATE_TEST_SUITE_P(Fixture, LocalQuery, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return info.param.name; });

// Each package gives one uninstall entry whose id adds the architecture. tzdata comes back with an
// empty install date, while the other two get the times set by the fixture.
TEST(LocalSoftware, ListsInstalledPackagesAsUninstallEntries) {
  const FixtureMachine machine;
  LocalTransport transport(machine.Root());
  const auto session = transport.Open("localhost", {}, {});
  const auto software = AuditSoftware(*session, {});
  ASSERT_TRUE(software.has_value());
  const std::vector<SoftwareItem> expected = {
      {false, "bash:amd64", "bash", "5.2.15-2+b2", "2023-05-04", "Matthias Klose",
       "http://tiswww.case.edu/php/chet/bash/bashtop.html"},
      {false, "libc6:amd64", "libc6", "2.36-9+deb12u4", "2024-01-31", "GNU Libc Maintainers",
       "https://www.gnu.org/software/libc/libc.html"},
      {false, "tzdata:all", "tzdata", "2024a-0+deb12u1", "", "GNU Libc Maintainers", ""},
  };
  EXPECT_EQ(*software, expected);
}

// Reads as an unprivileged user even when the tests run as root, who could read anything.
class UnprivilegedFileAccess {
public:
  // setfsuid changes only the id used for file access checks and returns the previous one. It is
  // called only when the tests run as root, and -1 records that nothing was changed.
  UnprivilegedFileAccess() : previous_(geteuid() == 0 ? setfsuid(kNobody) : -1) {}
  ~UnprivilegedFileAccess() {
    if (previous_ >= 0) setfsuid(static_cast<uid_t>(previous_));
  }

private:
  static constexpr uid_t kNobody = 65534;
  int previous_;
};

TEST(LocalUnreadable, RootOnlyFilesGiveEmptyValues) {
  const FixtureMachine machine;
  machine.LockRootOnlyFiles();
  LocalTransport transport(machine.Root());
  const auto session = transport.Open("localhost", {}, {});
  // Made after Open, so only the queries below read as the unprivileged user.
  const UnprivilegedFileAccess unprivileged;

  // Each locked file empties only the values it feeds. The serial number comes back empty, the
  // slots disappear, the processors keep their names but lose ExtClock, and the system model
  // stays.
  EXPECT_EQ(session->Query({AuditQuery::ComputerSystemProduct}).at(0).Text("IdentifyingNumber"), "");
  EXPECT_TRUE(session->Query({AuditQuery::SystemSlots}).empty());
  const ValueRows processors = session->Query({AuditQuery::Processors});
  ASSERT_EQ(processors.size(), 2u);
  EXPECT_TRUE(processors[0].IsNull("ExtClock"));
  EXPECT_EQ(processors[0].Text("Name"), "Intel(R) Xeon(R) Gold 6338 CPU @ 2.00GHz");
  EXPECT_EQ(session->Query({AuditQuery::ComputerSystem}).at(0).Text("Model"), "Model 7");
}

TEST(LocalUnreadable, MissingTreeGivesEmptyAnswers) {
  // Open accepts a root that does not exist. The list queries then answer empty, and the operating
  // system query still returns one row with empty text.
  LocalTransport transport("/nonexistent/vex-sysinfo-root");
  const auto session = transport.Open("127.0.0.1", {}, {});
  EXPECT_TRUE(session->Query({AuditQuery::Processors}).empty());
  EXPECT_TRUE(session->Query({AuditQuery::DiskDrives}).empty());
  EXPECT_TRUE(session->Query({AuditQuery::PnpDeviceLinks}).empty());
  EXPECT_EQ(session->Query({AuditQuery::OperatingSystem}).at(0).Text("Caption"), "");
  EXPECT_EQ(AuditSoftware(*session, {}), std::vector<SoftwareItem>{});
}

TEST(LocalOpen, AcceptsTheMachineByNameOrLocalAddress) {
  const FixtureMachine machine;
  LocalTransport transport(machine.Root());
  EXPECT_NE(transport.Open("WKS-017", {}, {}), nullptr);
  EXPECT_NE(transport.Open("127.0.0.2", {}, {}), nullptr);
}

TEST(LocalOpen, OtherHostsAreUnreachable) {
  LocalTransport transport;
  try {
    // Any other host fails with kRpcServerUnavailable instead of being reached over the network.
    transport.Open("192.0.2.10", {}, {});
    FAIL() << "a remote host was opened";
  } catch (const WmiError& error) {
    EXPECT_EQ(error.Code(), wmi_code::kRpcServerUnavailable);
  }
}

TEST(LocalOpen, RefusesCredentialsLikeWmiDoesForTheLocalMachine) {
  LocalTransport transport;
  try {
    // Credentials for the local machine are refused even when the domain is empty.
    transport.Open("localhost", {"", "admin", "secret"}, {});
    FAIL() << "credentials were accepted";
  } catch (const WmiError& error) {
    EXPECT_EQ(error.Code(), wmi_code::kLocalCredentials);
  }
}

// This machine, whatever it is: what every machine has must not come back empty.
class ThisMachine : public ::testing::Test {
protected:
  // Builds a new transport on the real root for each query, so no state carries over between
  // queries.
  ValueRows Query(AuditQuery query, std::string userName = {}) {
    LocalTransport transport;
    return transport.Open("localhost", {}, {})->Query({query, {}, std::move(userName)});
  }
};

TEST_F(ThisMachine, HasNameSystemAndMemory) {
  const ValueRow system = Query(AuditQuery::ComputerSystem).at(0);
  EXPECT_NE(system.Text("Name"), "");
  EXPECT_GT(system.Int64("TotalPhysicalMemory"), 0);
  EXPECT_NE(Query(AuditQuery::OperatingSystem).at(0).Text("Caption"), "");
  // LastBootupTime must be a DateTime value, not text.
  EXPECT_NE(Query(AuditQuery::OperatingSystem).at(0).Find("LastBootupTime")->Get<lib::DateTime>(), nullptr);
}

TEST_F(ThisMachine, HasProcessorsWithNames) {
  const ValueRows processors = Query(AuditQuery::Processors);
  ASSERT_FALSE(processors.empty());
  for (const ValueRow& processor : processors) EXPECT_EQ(processor.Text("DeviceID").substr(0, 3), "CPU");
  EXPECT_NE(processors[0].Text("Name"), "");
  EXPECT_GT(processors[0].Integer("MaxClockSpeed"), 0);
}

TEST_F(ThisMachine, ListsDisksAndAdaptersItHas) {
  // Works out from sysfs what to expect. Only block devices and interfaces with a device link
  // count, so a machine that has only virtual ones may answer empty.
  const RootFiles files("/");
  bool hasDisk = false;
  for (const std::string& name : files.List("sys/block")) hasDisk = hasDisk || files.Exists("sys/block/" + name + "/device");
  bool hasAdapter = false;
  for (const std::string& name : files.List("sys/class/net"))
    hasAdapter = hasAdapter || files.Exists("sys/class/net/" + name + "/device");
  if (hasDisk) {
    EXPECT_FALSE(Query(AuditQuery::DiskDrives).empty());
  }
  if (hasAdapter) {
    EXPECT_FALSE(Query(AuditQuery::NetworkAdapters).empty());
  }
  // Every listed disk must report a size, and the failure message names the disk.
  for (const ValueRow& disk : Query(AuditQuery::DiskDrives)) EXPECT_GT(disk.Int64("Size"), 0) << disk.Text("DeviceID");
}

TEST_F(ThisMachine, ListsInstalledPackages) {
  if (!RootFiles("/").Exists("var/lib/dpkg/status")) GTEST_SKIP() << "no dpkg database on this machine";
  LocalTransport transport;
  const auto software = AuditSoftware(*transport.Open("localhost", {}, {}), {});
  ASSERT_TRUE(software.has_value());
  EXPECT_FALSE(software->empty());
  // Each id pairs the package with its architecture, as in "bash:amd64".
  for (const SoftwareItem& item : *software) EXPECT_NE(item.wmiId.find(':'), std::string::npos) << item.wmiId;
}

TEST_F(ThisMachine, DeviceIdsAreTheSameOnTwoRuns) {
  // Collects every device id the transport builds and compares two runs in order, so both the ids
  // and their order must be stable.
  const auto ids = [this] {
    std::vector<std::string> result;
    for (const AuditQuery q : {AuditQuery::NetworkAdapters, AuditQuery::DiskDrives, AuditQuery::VideoControllers})
      for (const ValueRow& row : Query(q)) result.push_back(row.Text("PNPDeviceID"));
    for (const ValueRow& row : Query(AuditQuery::Processors)) result.push_back(row.Text("DeviceID"));
    for (const ValueRow& row : Query(AuditQuery::PnpDeviceLinks)) result.push_back(row.Text("SystemElement"));
    return result;
  };
  const std::vector<std::string> first = ids();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(ids(), first);
}

// No two link rows may name the same device.
TEST_F(ThisMachine, DevicesHaveDistinctIds) {
  const ValueRows links = Query(AuditQuery::PnpDeviceLinks);
  std::set<std::string> distinct;
  for (const ValueRow& link : links) distinct.insert(link.Text("SystemElement"));
  EXPECT_EQ(distinct.size(), links.size());
}

}  // namespace
}  // namespace vex::sysinfo
