// The contract as the embedded service definition states it, and the classes it registers.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "vexlib/testing/round_trip.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

// Fixture that parses the library's embedded service definition into an XML document before each
// test, so every test reads the same contract.
class Definition : public ::testing::Test {
 protected:
  void SetUp() override {
    const rpc::ByteView bytes = ServiceDefinition();
    // A fatal failure in SetUp skips the test body, so no test runs against a document that did
    // not parse. The size is passed explicitly because the bytes need not end in a terminator.
    ASSERT_TRUE(document_.load_buffer(bytes.data(), bytes.size()));
  }
  // Runs an XPath query on the parsed document. The tests use absolute paths from the root Library
  // element.
  pugi::xpath_node_set Select(const char* path) const { return document_.select_nodes(path); }

  pugi::xml_document document_;
};

// For a missing element or attribute, child() and attribute() give empty handles and value() gives
// an empty string, so an absent entry shows up as a mismatch rather than a crash.
TEST_F(Definition, NamesTheLibraryServiceAndInterface) {
  const pugi::xml_node library = document_.child("Library");
  EXPECT_STREQ(library.attribute("Name").value(), "VexLib");
  EXPECT_STREQ(library.attribute("UID").value(), "{AC68BAFE-5948-4A48-A776-D9D770444131}");
  EXPECT_STREQ(library.attribute("Version").value(), "3.0");
  const pugi::xml_node service = library.child("Services").child("Service");
  EXPECT_STREQ(service.attribute("Name").value(), "VexService");
  EXPECT_STREQ(service.child("Interface").attribute("UID").value(), "{C94EA6DC-8060-46C4-B2CC-8EE0AF711717}");
}

TEST_F(Definition, HoldsEveryTypeAndOperation) {
  // Counts only Operation elements. The reserved slots are separate elements and are not included
  // in 220.
  EXPECT_EQ(Select("/Library/Services/Service/Interface/Operations/Operation").size(), 220u);
  EXPECT_EQ(Select("/Library/Structs/Struct").size(), 42u);
  EXPECT_EQ(Select("/Library/Arrays/Array").size(), 20u);
  EXPECT_EQ(Select("/Library/Enums/Enum").size(), 25u);
  EXPECT_EQ(Select("/Library/EventSinks/EventSink").size(), 2u);
}

TEST_F(Definition, KeepsPositionsWithTheThreeReservedSlots) {
  // The wildcard selects Operation and Reserved elements alike, so 223 is the 220 operations plus
  // the three reserved slots, and positions run from 1 to 223 across both kinds.
  const auto operations = Select("/Library/Services/Service/Interface/Operations/*");
  ASSERT_EQ(operations.size(), 223u);
  const pugi::xml_node first = operations.first().node();
  const pugi::xml_node last = operations[operations.size() - 1].node();
  EXPECT_STREQ(first.attribute("Name").value(), "AgentCheckAlerts");
  EXPECT_EQ(first.attribute("Position").as_int(), 1);
  EXPECT_STREQ(last.attribute("Name").value(), "UserItemAccess");
  EXPECT_EQ(last.attribute("Position").as_int(), 223);
  // Slots are collected in document order, so the expected vector checks their order as well as
  // their positions.
  std::vector<int> reserved;
  for (const auto& node : Select("/Library/Services/Service/Interface/Operations/Reserved"))
    reserved.push_back(node.node().attribute("Position").as_int());
  EXPECT_EQ(reserved, (std::vector<int>{43, 123, 159}));
}

// Round-trip cases are matched to operations by index, so RoundTripCases must follow definition
// order exactly, and every operation name must resolve to an invoker.
TEST_F(Definition, EveryOperationHasAnInvokerAndARoundTripCheck) {
  const auto operations = Select("/Library/Services/Service/Interface/Operations/Operation");
  // Asserted first so that the indexed access in the loop cannot run past the end of the cases.
  ASSERT_EQ(testing::RoundTripCases().size(), operations.size());
  std::size_t i = 0;
  for (const auto& node : operations) {
    const std::string name = node.node().attribute("Name").value();
    EXPECT_NE(TVexService_Invoker::Find(name), nullptr) << name;
    EXPECT_EQ(testing::RoundTripCases()[i++].operation, name) << "definition order";
  }
  // Find matches exact names only. An unknown name gives null, and so does a spelling that differs
  // only in case. ServeRequest, by contrast, matches the interface name without regard to case.
  EXPECT_EQ(TVexService_Invoker::Find("NoSuchOperation"), nullptr);
  EXPECT_EQ(TVexService_Invoker::Find("createuser"), nullptr) << "names are case-exact";
}

// The 62 expected names equal the 42 structs plus the 20 arrays counted in the definition.
// Comparing whole vectors checks order as well as membership.
TEST(Registration, RegistersTheSixtyTwoClassesInDefinitionOrder) {
  const std::vector<std::string> expected = {
      "TUser", "TShare", "TCriterionValue", "TMachineAudit", "TAlertable", "TPNPDevice", "TSoftwareInstall",
      "TSlot", "TProcessor", "TNetworkAdapter", "TVideoController", "TDisk", "TOperatingSystem", "TAlert",
      "TAlertIgnore", "TVEXToday", "TMessageAttachment", "TReference", "TSystemSettings", "TqmFilterCriteriaItem",
      "TqmField", "TqmFilterCriteriaList", "TqmReportItem", "TqmReport", "TqmReportFolder",
      "TSupportRequestActivity", "TSupportRequestNew", "TCustomer", "TSupportRequest", "TMonitorUser",
      "TCustomUser", "TNetwork", "TAuditRestriction", "TAuditRestrictions", "TVexDiagnosis", "TMonitorEvent",
      "TMonitorEventError", "TMonitorEventServerUavailable", "TMonitorAuditEvent", "TMonitorAuditWMIError",
      "TMonitorAuditError", "TSystemInfos",
      "TUserAccess", "TShares", "TCriteriaValues", "TPNPDevices", "TSoftwareInstalls", "TSlots", "TProcessors",
      "TNetworkAdapters", "TVideoControllers", "TDisks", "TAlerts", "TAlertIgnores", "TBinaryArray",
      "TMessageAttachments", "TReferences", "TqmFilterCriteriaItems", "TqmFields", "TqmReportItems", "TIds",
      "TMonitorEvents"};
  std::vector<std::string> registered;
  // Each name is copied into std::string so that the vectors compare by string equality.
  for (const rpc::TypeInfo* type : Registry().Types()) registered.emplace_back(type->name);
  EXPECT_EQ(registered, expected);
}

}  // namespace
}  // namespace vex::contract
