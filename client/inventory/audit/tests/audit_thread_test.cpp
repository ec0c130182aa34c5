/*
 * Drives AuditThread end to end against a FakeTransport, wrapped in a HookedTransport that records
 * each Open's credentials and can run a hook after each query. The fixture starts the audit of
 * "\\WKS" with a scripted ping and waits for it. RecordingOwner collects the events the thread
 * logs, under a lock, because they arrive on the audit thread. Parameterized suites cover
 * connection errors, a failing query at each step, matching of the user account, and the server
 * check. The server check alone passes a main-thread queue, which the test drains itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "client/inventory/audit/audit_thread.h"
#include "vex/lib/date_time.h"
#include "vex/sysinfo/fake_transport.h"
#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex {
namespace {

using namespace std::chrono_literals;
using contract::TMonitorEventId;
using sysinfo::AuditQuery;
using sysinfo::FakeTransport;
using sysinfo::ValueRow;
namespace wmi_code = sysinfo::wmi_code;

// Object paths name the device ids with their backslashes doubled.
std::string PathKey(const std::string& id) {
  // Example: "USB\KEYBOARD" becomes "USB\\KEYBOARD", the form the Link paths embed.
  std::string key;
  for (char c : id) key += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return key;
}

ValueRow Link(const std::string& wmi_class, const std::string& id) {
  // Each link row pairs an element of the named class with the Win32_PnPEntity of the same id,
  // both written as object paths on WKS.
  return {{"SameElement", "\\\\WKS\\root\\cimv2:" + wmi_class + ".DeviceID=\"" + PathKey(id) + "\""},
          {"SystemElement", "\\\\WKS\\root\\cimv2:Win32_PnPEntity.DeviceID=\"" + PathKey(id) + "\""}};
}

// A machine with one item of every kind, a software adapter and a program.
void AddMachine(FakeTransport& fake) {
  // One row per class, so every single-row query of the system stage finds its values;
  // FullAuditFillsEveryStage checks them field by field.
  fake.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")},
                                       {"Domain", std::string("example.lan")},
                                       {"Manufacturer", std::string("Maker")},
                                       {"Model", std::string("M7")},
                                       {"PartOfDomain", true},
                                       {"TotalPhysicalMemory", std::int64_t{8589934592}},
                                       {"UserName", std::string("EXAMPLE\\jo")},
                                       {"CurrentTimeZone", std::int32_t{60}},
                                       {"DomainRole", std::int32_t{1}}});
  // The boot time carries seconds, but the audit keeps it only to the minute: "2024-02-01 08:15".
  fake.AddRow("Win32_OperatingSystem", {{"Caption", std::string("Debian GNU/Linux 12")},
                                        {"Version", std::string("12")},
                                        {"BuildNumber", std::string("6.1.0")},
                                        {"LastBootupTime", lib::EncodeDateTime({2024, 2, 1, 8, 15, 42})}});
  fake.AddRow("Win32_BIOS", {{"Manufacturer", std::string("BiosMaker")},
                             {"SMBIOSBIOSVersion", std::string("1.2")},
                             {"ReleaseDate", lib::EncodeDateTime({2023, 5, 17})}});
  fake.AddRow("Win32_MotherboardDevice", {{"PrimaryBusType", std::string("PCI")}});
  fake.AddRow("Win32_UserAccount", {{"Caption", std::string("EXAMPLE\\jo")}, {"FullName", std::string("Jo Example")}});
  fake.AddRow("Win32_ComputerSystemProduct", {{"IdentifyingNumber", std::string("SN-1")}});
  // Three links: the keyboard as a plain PnP entity, and the network adapter and processor under
  // their own classes; only the keyboard ends up among PNPDevices.
  fake.AddRow("Win32_PnpDevice", Link("Win32_PnPEntity", "USB\\KEYBOARD"));
  fake.AddRow("Win32_PnpDevice", Link("Win32_NetworkAdapter", "PCI\\NET"));
  fake.AddRow("Win32_PnpDevice", Link("Win32_Processor", "CPU0"));
  fake.AddRow("Win32_PnPEntity", {{"DeviceID", std::string("USB\\KEYBOARD")}, {"Caption", std::string("Keyboard")}});
  fake.AddRow("Win32_PnPEntity", {{"DeviceID", std::string("PCI\\NET")}, {"Caption", std::string("Ethernet")}});
  // The processor is counted only because a link names CPU0;
  // MachineWithoutDeviceLinksHasNoDevicesButItsSoftware drops an unlinked one.
  fake.AddRow("Win32_Processor", {{"DeviceId", std::string("CPU0")}, {"Name", std::string("Core")},
                                  {"MaxClockSpeed", std::int32_t{3600}}});
  fake.AddRow("Win32_SystemSlot", {{"SlotDesignation", std::string("PCIE1")}, {"SupportsHotPlug", true}});
  // The video controller and the disk have no link rows, yet FullAuditFillsEveryStage still
  // expects one of each.
  fake.AddRow("Win32_VideoController", {{"PNPDeviceID", std::string("PCI\\VGA")}, {"Caption", std::string("VGA")}});
  fake.AddRow("Win32_DiskDrive", {{"PNPDeviceID", std::string("DISK\\SSD")}, {"Size", std::int64_t{512110190592}}});
  // Its MAC address becomes the audit's MACAddress.
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("2")},
                                       {"PNPDeviceID", std::string("PCI\\NET")},
                                       {"MACAddress", std::string("52:54:00:AB:CD:EF")}});
  // "ROOT\" in exact case marks a software adapter, so this one is left out of NetworkAdapters.
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("7")},
                                       {"PNPDeviceID", std::string("ROOT\\NET\\0000")},
                                       {"MACAddress", std::string("02:00:4C:4F:4F:50")}});
  // Lower-case "root\" does not match, so this adapter is kept even though it has no MAC address.
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("8")}, {"PNPDeviceID", std::string("root\\usb")}});
  // One uninstall subkey with a DisplayName gives exactly one Software item, "Editor".
  fake.Registry().SetValue(std::string(sysinfo::kUninstallKey) + "\\Editor", "DisplayName", std::string("Editor"));
}

// A flat copy of a logged event; machine, code and message are filled only when the event's type
// carries them.
struct Event {
  std::string type;
  TMonitorEventId id{};
  std::string machine{};
  std::int32_t code = 0;
  std::string message{};
};

// Stands in for the audit's owner; GetUser hands out the member user, whose AuthenticationCode
// scripts the server in ServerCheck.
class RecordingOwner : public lib::IVexAuditImplementor {
 public:
  std::string server_url;
  contract::TCustomUser user;

  std::string GetServerURL() override { return server_url; }
  void ThreadFinished(VexServerThread&) override { ADD_FAILURE() << "an audit thread never tells ThreadFinished"; }
  const contract::TCustomUser* GetUser() override { return &user; }
  // Called on the audit thread, so fields are copied through dynamic_cast per event type and the
  // vector is guarded against the test thread's Events().
  void LogEvent(const contract::TMonitorEvent& event) override {
    Event seen{std::string(event.Type().name), event.EventId};
    if (const auto* audit = dynamic_cast<const contract::TMonitorAuditEvent*>(&event)) seen.machine = audit->MachineName;
    if (const auto* wmi = dynamic_cast<const contract::TMonitorAuditWMIError*>(&event)) seen.code = wmi->WMIErrorCode;
    if (const auto* error = dynamic_cast<const contract::TMonitorAuditError*>(&event)) seen.message = error->ErrorMessage;
    std::lock_guard guard(lock_);
    events_.push_back(seen);
  }
  // Returns a copy under the lock, so the test can read it while the thread may still log.
  std::vector<Event> Events() {
    std::lock_guard guard(lock_);
    return events_;
  }

 private:
  std::mutex lock_;
  std::vector<Event> events_;
};

// Records the credentials of every open and can run a hook when a query is answered.
class HookedTransport : public sysinfo::AuditTransport {
 public:
  explicit HookedTransport(sysinfo::AuditTransport& inner) : inner_(inner) {}

  // Filled in the order of the Open calls; LocalMachineIsReachedAgainWithoutCredentials expects
  // two entries.
  std::vector<sysinfo::Credentials> opened;
  // Runs after the inner query has returned its rows, so the queried data is already read when the
  // hook acts.
  std::function<void(AuditQuery)> on_query = [](AuditQuery) {};

  // Credentials are recorded before delegating, so an open that throws is still counted.
  std::unique_ptr<sysinfo::AuditSession> Open(std::string_view host, const sysinfo::Credentials& credentials,
                                              std::stop_token stop) override {
    opened.push_back(credentials);
    return std::make_unique<Session>(inner_.Open(host, credentials, stop), on_query);
  }

 private:
  // Only Query runs the hook; registry reads through Subkeys and Values pass straight through.
  class Session : public sysinfo::AuditSession {
   public:
    Session(std::unique_ptr<sysinfo::AuditSession> inner, std::function<void(AuditQuery)> hook)
        : inner_(std::move(inner)), hook_(std::move(hook)) {}
    sysinfo::ValueRows Query(const sysinfo::QueryRequest& request) override {
      sysinfo::ValueRows rows = inner_->Query(request);
      hook_(request.query);
      return rows;
    }
    std::vector<std::string> Subkeys(std::string_view key) override { return inner_->Subkeys(key); }
    sysinfo::ValueRow Values(std::string_view key) override { return inner_->Values(key); }

   private:
    std::unique_ptr<sysinfo::AuditSession> inner_;
    std::function<void(AuditQuery)> hook_;
  };

  sysinfo::AuditTransport& inner_;
};

class AuditThreadTest : public ::testing::Test {
 protected:
  // hooked_ wraps fake_, which is declared first and so already built here.
  AuditThreadTest() : hooked_(fake_) {}

  // Starts the audit of "\\WKS" with the network's credentials.
  std::unique_ptr<AuditThread> Start(std::uint8_t options = audit_option::kAgent, MainThreadQueue* queue = nullptr) {
    // The host is given with leading backslashes, yet the audit's RemoteName comes out as "WKS".
    lib::WmiServer server{"\\\\WKS", {}};
    // The numeric network id reaches the audit as the string "3".
    server.Network.Id = std::int32_t{3};
    server.Network.RemoteName = "EXAMPLE";
    server.Network.UserName = "admin";
    server.Network.Password = "secret";
    // The ping reads answers_ping_ when called, so a test sets it before Start; the thread starts
    // at once in its constructor.
    return std::make_unique<AuditThread>(owner_, server, options,
                                         AuditSource{hooked_, [this](std::string_view) { return answers_ping_; }},
                                         queue);
  }

  // EXPECT rather than ASSERT, so the thread is returned and its state can still be checked after
  // a timeout.
  std::unique_ptr<AuditThread> Audit(std::uint8_t options = audit_option::kAgent) {
    auto thread = Start(options);
    EXPECT_TRUE(thread->WaitFor(10s));
    return thread;
  }

  FakeTransport fake_;
  HookedTransport hooked_;
  RecordingOwner owner_;
  bool answers_ping_ = true;
};

// The default options are kAgent (15), which includes kNoServerCheck (8), so no server is asked
// and no queue is needed.
TEST_F(AuditThreadTest, FullAuditFillsEveryStage) {
  AddMachine(fake_);
  const auto thread = Audit();
  const contract::TMachineAudit& audit = thread->Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Audited);
  EXPECT_EQ(audit.NetworkStatus, 0);
  EXPECT_EQ(audit.RemoteName, "WKS");
  EXPECT_EQ(audit.NetworkId, "3");
  EXPECT_EQ(audit.MachineName, "WKS");
  EXPECT_EQ(audit.MACAddress, "52:54:00:AB:CD:EF");
  EXPECT_EQ(audit.DomainName, "example.lan");
  EXPECT_EQ(audit.OperatingSystem->Description, "Debian GNU/Linux 12");
  EXPECT_EQ(audit.OperatingSystem->LastBoot, "2024-02-01 08:15");
  EXPECT_EQ(audit.OperatingSystem->DomainRole, 1);
  EXPECT_EQ(audit.BiosReleaseDate, "2023-05-17 00:00");
  EXPECT_EQ(audit.PrimaryBus, "PCI");
  EXPECT_TRUE(audit.PartOfDomain);
  EXPECT_EQ(audit.TotalPhysicalMemory, 8589934592);
  EXPECT_EQ(audit.UserRealName, "Jo Example");
  EXPECT_EQ(audit.SerialNumber, "SN-1");
  // Devices of the four listed classes are never PnP devices.
  ASSERT_EQ(audit.PNPDevices->Count(), 1);
  EXPECT_EQ(audit.PNPDevices->GetItem(0)->WmiId, "USB\\KEYBOARD");
  EXPECT_EQ(audit.PNPDevices->GetItem(0)->DeviceType, "qmPNPDevices");
  ASSERT_EQ(audit.Processors->Count(), 1);
  EXPECT_EQ(audit.Processors->GetItem(0)->MaxClockSpeed, 3600);
  EXPECT_EQ(audit.Slots->Count(), 1);
  EXPECT_EQ(audit.VideoControllers->GetItem(0)->WmiId, "PCI\\VGA");
  EXPECT_EQ(audit.Disks->GetItem(0)->DiskSize, 512110190592);
  // "ROOT\" (exact case) marks a software adapter; "root\" does not.
  ASSERT_EQ(audit.NetworkAdapters->Count(), 2);
  EXPECT_EQ(audit.NetworkAdapters->GetItem(0)->WmiId, "PCI\\NET");
  EXPECT_EQ(audit.NetworkAdapters->GetItem(1)->WmiId, "root\\usb");
  ASSERT_EQ(audit.Software->Count(), 1);
  EXPECT_EQ(audit.Software->GetItem(0)->Description, "Editor");
  EXPECT_GT(audit.AuditTime, 40000.0);
  // A full audit logs no events at all.
  EXPECT_TRUE(owner_.Events().empty());
}

// Without link rows, the device stage finds no devices, yet the audit still completes and reads
// the software.
TEST_F(AuditThreadTest, MachineWithoutDeviceLinksHasNoDevicesButItsSoftware) {
  fake_.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}});
  fake_.AddRow("Win32_Processor", {{"DeviceId", std::string("CPU0")}});
  fake_.Registry().SetValue(std::string(sysinfo::kUninstallKey) + "\\Editor", "DisplayName", std::string("Editor"));
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Audited);
  EXPECT_EQ(thread->Audit().Processors->Count(), 0);
  EXPECT_EQ(thread->Audit().Software->Count(), 1);
}

// A failed ping stops the audit before any Open and logs nothing.
TEST_F(AuditThreadTest, UnreachableHostIsNotConnected) {
  AddMachine(fake_);
  answers_ping_ = false;
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Unreachable);
  EXPECT_EQ(thread->Audit().NetworkStatus, kNetworkStatusNoPing);
  EXPECT_TRUE(hooked_.opened.empty());
  EXPECT_TRUE(owner_.Events().empty());
}

// The first Open, with the network's credentials, fails with kLocalCredentials; the thread opens
// again with empty credentials and the audit completes without an event.
TEST_F(AuditThreadTest, LocalMachineIsReachedAgainWithoutCredentials) {
  AddMachine(fake_);
  fake_.FailNextConnect(wmi_code::kLocalCredentials);
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Audited);
  ASSERT_EQ(hooked_.opened.size(), 2u);
  EXPECT_EQ(hooked_.opened[0].userName, "admin");
  EXPECT_TRUE(hooked_.opened[1].Empty());
  EXPECT_TRUE(owner_.Events().empty());
}

// One connection failure scenario; every queued failure is consumed by one Open in turn.
struct ConnectRow {
  const char* name;
  std::vector<std::int32_t> failures;
  std::int32_t code;  // the network status and the event's code
};

void PrintTo(const ConnectRow& row, std::ostream* out) { *out << row.name; }

class ConnectError : public AuditThreadTest, public ::testing::WithParamInterface<ConnectRow> {};

// A failed connection yields Unreachable and one WMI connect error event with the code.
// MachineName stays empty because the identity is never read.
TEST_P(ConnectError, IsReportedWithItsCode) {
  AddMachine(fake_);
  for (std::int32_t code : GetParam().failures) fake_.FailNextConnect(code);
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Unreachable);
  EXPECT_EQ(thread->Audit().NetworkStatus, GetParam().code);
  EXPECT_EQ(thread->Audit().MachineName, "");
  const std::vector<Event> events = owner_.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "TMonitorAuditWMIError");
  EXPECT_EQ(events[0].id, TMonitorEventId::mevAuditWMIConnectError);
  EXPECT_EQ(events[0].machine, "WKS");
  EXPECT_EQ(events[0].code, GetParam().code);
}

// In the last row, the retry without credentials fails as well, and the code of that second
// failure is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConnectError,
    ::testing::Values(ConnectRow{"AccessDenied", {wmi_code::kAccessDenied}, wmi_code::kAccessDenied},
                      ConnectRow{"RpcServerUnavailable", {wmi_code::kRpcServerUnavailable}, wmi_code::kRpcServerUnavailable},
                      ConnectRow{"RetryWithoutCredentialsFails",
                                 {wmi_code::kLocalCredentials, wmi_code::kAccessDenied}, wmi_code::kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// Fails one query step and checks how far the audit got.
class FailedQuery : public AuditThreadTest, public ::testing::WithParamInterface<AuditQuery> {};

// The network status is the failed AuditQuery's own value. No event is logged, and the software
// stage is never reached.
TEST_P(FailedQuery, RecordsItsStepAndKeepsWhatWasRead) {
  AddMachine(fake_);
  fake_.FailQuery(GetParam(), wmi_code::kAccessDenied);
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Error);
  EXPECT_EQ(thread->Audit().NetworkStatus, static_cast<std::int32_t>(GetParam()));
  EXPECT_EQ(thread->Audit().RemoteName, "WKS");
  EXPECT_EQ(thread->Audit().Software->Count(), 0);
  EXPECT_TRUE(owner_.Events().empty());
  // Processors fails in the device stage, so data from the system stage and the slots read before
  // it stay in the audit.
  if (GetParam() == AuditQuery::Processors) {
    EXPECT_EQ(thread->Audit().OperatingSystem->Description, "Debian GNU/Linux 12");
    EXPECT_EQ(thread->Audit().Slots->Count(), 1);
  }
}

// Test names carry the step's integer value, e.g. Step7 for a step whose enum value is 7.
INSTANTIATE_TEST_SUITE_P(Steps, FailedQuery,
                         ::testing::Values(AuditQuery::MacAddresses, AuditQuery::Motherboard, AuditQuery::ComputerSystem,
                                           AuditQuery::UserAccount, AuditQuery::ComputerSystemProduct,
                                           AuditQuery::PnpDeviceLinks, AuditQuery::PnpEntities, AuditQuery::Processors,
                                           AuditQuery::NetworkAdapters),
                         [](const auto& info) { return "Step" + std::to_string(static_cast<int>(info.param)); });

// A registry failure is not a query failure: it ends with kNetworkStatusException (99) and a
// TMonitorAuditError whose message equals ErrorText.
TEST_F(AuditThreadTest, RegistryFailureEndsTheAuditWithAnErrorEvent) {
  AddMachine(fake_);
  fake_.FailRegistry(wmi_code::kAccessDenied);
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Error);
  EXPECT_EQ(thread->Audit().NetworkStatus, kNetworkStatusException);
  const std::vector<Event> events = owner_.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "TMonitorAuditError");
  EXPECT_EQ(events[0].id, TMonitorEventId::mevAuditError);
  EXPECT_EQ(events[0].machine, "WKS");
  EXPECT_EQ(events[0].message, thread->ErrorText());
  EXPECT_NE(thread->ErrorText().find("80070005"), std::string::npos);
}

// An exception from Open makes the host Unreachable rather than Error, so ErrorText stays empty
// while the event still carries the message.
TEST_F(AuditThreadTest, OtherFailureWhileConnectingIsAnErrorEventWithoutErrorText) {
  class BrokenTransport : public sysinfo::AuditTransport {
    std::unique_ptr<sysinfo::AuditSession> Open(std::string_view, const sysinfo::Credentials&, std::stop_token) override {
      throw std::runtime_error("no session");
    }
  } broken;
  AuditThread thread(owner_, {"WKS", {}}, audit_option::kAgent, {broken, [](std::string_view) { return true; }});
  ASSERT_TRUE(thread.WaitFor(10s));
  EXPECT_EQ(thread.Status(), AuditStatus::Unreachable);
  EXPECT_EQ(thread.Audit().NetworkStatus, kNetworkStatusException);
  EXPECT_EQ(thread.ErrorText(), "");
  const std::vector<Event> events = owner_.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, TMonitorEventId::mevAuditError);
  EXPECT_EQ(events[0].message, "no session");
}

// The hook is installed before the thread starts, so a promise hands it the thread pointer; the
// hook waits up to 5s for it and then terminates after the ComputerSystem query.
TEST_F(AuditThreadTest, StopDuringTheSystemStageEndsBeforeTheDevices) {
  AddMachine(fake_);
  std::promise<AuditThread*> started;
  std::shared_future<AuditThread*> thread_of = started.get_future().share();
  hooked_.on_query = [thread_of](AuditQuery query) {
    if (query == AuditQuery::ComputerSystem && thread_of.wait_for(5s) == std::future_status::ready)
      thread_of.get()->Terminate();
  };
  const auto thread = Start();
  started.set_value(thread.get());
  ASSERT_TRUE(thread->WaitFor(10s));
  // The system stage runs to its end; nothing after it.
  EXPECT_EQ(thread->Audit().SerialNumber, "SN-1");
  EXPECT_EQ(thread->Audit().Processors->Count(), 0);
  EXPECT_EQ(thread->Audit().Software->Count(), 0);
}

// One user-name case: the computer system's UserName against an account Caption.
struct UserRow {
  const char* name;
  std::string user_name;  // as the computer system gives it
  std::string caption;    // of the account row
  std::string real_name;  // expected
};

void PrintTo(const UserRow& row, std::ostream* out) { *out << row.name; }

class UserAccount : public AuditThreadTest, public ::testing::WithParamInterface<UserRow> {};

TEST_P(UserAccount, IsFoundByTheWholeUserName) {
  fake_.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}, {"UserName", GetParam().user_name}});
  fake_.AddRow("Win32_UserAccount", {{"Caption", GetParam().caption}, {"FullName", std::string("Found")}});
  const auto thread = Audit();
  EXPECT_EQ(thread->Status(), AuditStatus::Audited);
  EXPECT_EQ(thread->Audit().UserRealName, GetParam().real_name);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserAccount,
    ::testing::Values(UserRow{"DomainBackslashUser", "EXAMPLE\\jo", "example\\JO", "Found"},
                      UserRow{"QuoteInTheName", "EXAMPLE\\o'brien", "EXAMPLE\\o'brien", "Found"},
                      UserRow{"OtherDomainIsNotTheUser", "EXAMPLE\\jo", "OTHER\\jo", ""},
                      UserRow{"BareNameIsNotTheDomainUser", "EXAMPLE\\jo", "jo", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// No UserName is given, yet the failure of the UserAccount query is still recorded, so the query
// runs regardless.
TEST_F(AuditThreadTest, UserAccountQueryRunsAlsoWithoutAUserName) {
  fake_.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}});
  fake_.FailQuery(AuditQuery::UserAccount, wmi_code::kAccessDenied);
  const auto thread = Audit();
  EXPECT_EQ(thread->Audit().NetworkStatus, static_cast<std::int32_t>(AuditQuery::UserAccount));
}

// Audits twice with the same three adapters in opposite order; the PCI adapter's address is chosen
// both times. The second run needs its own transport and thread.
TEST_F(AuditThreadTest, MachineAddressDoesNotDependOnTheAdaptersOrder) {
  const ValueRow bridge{{"DeviceID", std::string("1")}, {"MACAddress", std::string("02:42:AC:11:00:01")}};
  const ValueRow usb{{"DeviceID", std::string("9")}, {"PNPDeviceID", std::string("USB\\ETH")},
                     {"MACAddress", std::string("00:11:22:33:44:55")}};
  const ValueRow pci{{"DeviceID", std::string("5")}, {"PNPDeviceID", std::string("PCI\\ETH")},
                     {"MACAddress", std::string("52:54:00:AB:CD:EF")}};
  fake_.AddRow("Win32_NetworkAdapter", bridge);
  fake_.AddRow("Win32_NetworkAdapter", usb);
  fake_.AddRow("Win32_NetworkAdapter", pci);
  EXPECT_EQ(Audit()->Audit().MACAddress, "52:54:00:AB:CD:EF");

  FakeTransport reversed;
  reversed.AddRow("Win32_NetworkAdapter", pci);
  reversed.AddRow("Win32_NetworkAdapter", usb);
  reversed.AddRow("Win32_NetworkAdapter", bridge);
  HookedTransport hooked(reversed);
  AuditThread thread(owner_, {"WKS", {}}, audit_option::kAgent, {hooked, [](std::string_view) { return true; }});
  ASSERT_TRUE(thread.WaitFor(10s));
  EXPECT_EQ(thread.Audit().MACAddress, "52:54:00:AB:CD:EF");
}

// The server's answer, scripted through the token (see the scripted server library).
struct ServerRow {
  const char* name;
  std::string token;  // "<result code>:<search result>"
  std::uint8_t options;
  AuditStatus status;
  std::string error_text;
};

void PrintTo(const ServerRow& row, std::ostream* out) { *out << row.name; }

class ServerCheck : public AuditThreadTest, public ::testing::WithParamInterface<ServerRow> {};

// None of these option values include kNoServerCheck (8), so the server is asked. GetUser then
// runs on the main thread, which is why the test drains the queue in 10ms slices until the thread
// ends or 10s pass.
TEST_P(ServerCheck, DecidesWhetherToAudit) {
  AddMachine(fake_);
  owner_.server_url = VEX_SCRIPTED_SERVER_LIBRARY;
  owner_.user.AuthenticationCode = GetParam().token;
  MainThreadQueue queue;
  const auto thread = Start(GetParam().options, &queue);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!thread->WaitFor(0ms) && std::chrono::steady_clock::now() < deadline) queue.Drain(10ms);
  ASSERT_TRUE(thread->WaitFor(0ms));
  EXPECT_EQ(thread->Status(), GetParam().status);
  EXPECT_EQ(thread->ErrorText(), GetParam().error_text);
  // The server's record replaced the audit, which keeps what was read before the check.
  EXPECT_EQ(thread->Audit().Id, "known");
  EXPECT_EQ(thread->Audit().MachineName, "WKS");
  EXPECT_EQ(thread->Audit().Software->Count(), GetParam().status == AuditStatus::Audited ? 1 : 0);
}

// 7 sets kAuditAssigned, kAuditNew and kAuditExisting (1+2+4). 3 lacks kAuditExisting, giving
// ExistsNotAudited, and 5 lacks kAuditNew, giving NewNotAudited. 6 lacks kAuditAssigned, giving
// Ignored. A result code of 5 lets the audit go on, while codes 1, 2 and 4 end it with the
// server's error text.
INSTANTIATE_TEST_SUITE_P(
    Rows, ServerCheck,
    ::testing::Values(
        ServerRow{"ExistingAudited", "0:1", 7, AuditStatus::Audited, ""},
        ServerRow{"ExistingNotWanted", "0:1", 3, AuditStatus::ExistsNotAudited, ""},
        ServerRow{"NewNotWanted", "0:0", 5, AuditStatus::NewNotAudited, ""},
        ServerRow{"ConnectionOnlyIgnored", "0:2", 5, AuditStatus::Ignored, ""},
        ServerRow{"ConnectionOnlyAuditedAsNew", "0:2", 2, AuditStatus::Audited, ""},
        ServerRow{"AssignedIgnored", "0:3", 6, AuditStatus::Ignored, ""},
        ServerRow{"PasswordFailureGoesOn", "5:0", 7, AuditStatus::Audited, ""},
        ServerRow{"AuthenticationFailure", "1:0", 7, AuditStatus::Error, "Server Error: Authentication Failure"},
        ServerRow{"AccessDenied", "2:0", 7, AuditStatus::Error, "Server Error: Access denied"},
        ServerRow{"ServerError", "4:0", 7, AuditStatus::Error,
                  "Server Error: There was an error processing your request on the server"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
