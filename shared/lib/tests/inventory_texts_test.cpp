/*
 * Tests the texts shown for inventory alerts and coded fields. AlertTypeText builds a caption from
 * an alert code and a table name. Codes 1 and 2 give "New ... detected" or "Missing ...", with a
 * word chosen by the table name. Other codes give fixed captions, or "" when unknown.
 * AlertTypeDescription gives the longer explanation, and value-change alerts end in a shared
 * advice paragraph. The coded-field functions give "" outside their range.
 */
#include "vex/lib/inventory_texts.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

// The advice starts with a space so it can follow a sentence directly.
const std::string kAdvice =
    " You should consider updating the machine details to reflect these changes. If you do not wish to be alerted "
    "about changes such as this in the future, you can either ignore alerts of this type or enable smart update, in "
    "which case changes will be made automatically, without notifying you.";

struct CaptionCase {
  const char* name;
  int code;
  const char* table;
  const char* expected;
};

class AlertTypeTextTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(AlertTypeTextTest, GivesTheCaption) {
  EXPECT_EQ(AlertTypeText(GetParam().code, GetParam().table), GetParam().expected);
}

// "qmMachines" has no word for its kind, which leaves two spaces in the caption. The lower-case
// "qmpnpdevices" gets no word at all. Codes 37 and -1 have no caption.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertTypeTextTest,
    ::testing::Values(CaptionCase{"NewDisk", 1, "qmPNPDevicesDisks", "New disk detected"},
                    CaptionCase{"MissingSoftware", 2, "qmMachinesSoftwareEx", "Missing software"},
                    CaptionCase{"NewNetworkAdapter", 1, "qmPNPDevicesNetworkAdapters", "New network adapter detected"},
                    CaptionCase{"OtherTableHasNoWord", 1, "qmMachines", "New  detected"},
                    CaptionCase{"TableNameCaseMatters", 2, "qmpnpdevices", "Missing "},
                    CaptionCase{"ValueAlert", 29, "qmPNPDevicesNetworkAdapters", "MAC address changed"},
                    CaptionCase{"Ok", 0, "", "OK"}, CaptionCase{"SerialNumber", 36, "", "Serial number changed"},
                    CaptionCase{"Configuration", 127, "", "A problem was found with the device configuration"},
                    CaptionCase{"Unknown", 37, "", ""}, CaptionCase{"Negative", -1, "", ""}),
    CaseName());

TEST(AlertTypeDescription, NewAndMissingItemsTakeTheTextOfTheirKind) {
  EXPECT_EQ(AlertTypeDescription("qmPNPDevicesProcessors", 1),
            "Deskhub has detected a new device on this machine. You should consider either adding this device to your "
            "inventory or ignoring it, to prevent this alert from showing in the future.");
  // Only the first 42 characters are checked, which is the opening sentence for missing software.
  EXPECT_EQ(AlertTypeDescription("qmMachinesSoftwareEx", 2).substr(0, 42),
            "Deskhub is unable to locate this software.");
  // A new item in a table that has no word for its kind gets an empty description.
  EXPECT_EQ(AlertTypeDescription("qmMachines", 1), "");
}

TEST(AlertTypeDescription, ValueAlertsCarryTheAdvice) {
  EXPECT_EQ(AlertTypeDescription("qmMachines", 17),
            "The amount of physical memory installed in this machine has changed since the last time it was "
            "audited." +
                kAdvice);
  // Codes with no sentence of their own, such as 36 and 99, get the advice alone, leading space
  // included.
  EXPECT_EQ(AlertTypeDescription("", 36), kAdvice);
  EXPECT_EQ(AlertTypeDescription("", 99), kAdvice);
}

// Code 127 ends in its own advice to reconfigure and does not get the shared paragraph.
TEST(AlertTypeDescription, ConfigurationProblemHasNoAdvice) {
  EXPECT_EQ(AlertTypeDescription("qmPNPDevices", 127),
            "A problem was found with the configuration of this device. You should consider reconfiguring this "
            "device.");
}

// Each function returns "" just past its last code: 4 for contracts, 6 for billing, and -1 for
// asset status.
TEST(InventoryTexts, CodedValuesHaveTextsInRangeOnly) {
  EXPECT_EQ(ContractTypeText(2), "License and Media");
  EXPECT_EQ(ContractTypeText(3), "Maintenance Contract");
  EXPECT_EQ(ContractTypeText(4), "");
  EXPECT_EQ(SoftwareLicenseTypeText(0), "User License");
  EXPECT_EQ(SoftwareLicenseTypeText(2), "Proprietary License");
  EXPECT_EQ(AssetStatusText(4), "In Use");
  EXPECT_EQ(AssetStatusText(5), "Unavailable");
  EXPECT_EQ(AssetStatusText(-1), "");
  EXPECT_EQ(BillingFrequencyText(5), "Annually");
  EXPECT_EQ(BillingFrequencyText(6), "");
}

}  // namespace
}  // namespace vex::lib
