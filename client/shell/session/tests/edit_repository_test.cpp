// The shared value lists: the texts a stored value shows, and the order in which a list offers
// its entries.
#include "client/shell/session/edit_repository.h"

#include <gtest/gtest.h>

#include <set>

#include "vex/lib/inventory_texts.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

// Each case gives a list, a stored value and the text EditText must show. A value with no entry,
// including a null QVariant, shows the list's default: cxAlertStatus with 2 and with null both
// show "Not Audited".
TEST(EditRepository, AValueShowsItsEntrysTextOrTheListsDefault) {
  struct Case {
    const char* list;
    QVariant value;
    QString text;
  } cases[] = {
      {"cxAlertStatus", QVariant(), "Not Audited"},
      {"cxAlertStatus", 2, "Not Audited"},
      {"cxAlertStatus", 1, "Alert"},
      {"cxHelpcallStatus", 1, "Closed"},
      {"cxArchitecture", 6, "ia64"},
      // What a Linux audit stores: x64, ARM, ARM64; a code without an entry shows the default.
      {"cxArchitecture", 9, "x64"},
      {"cxArchitecture", 5, "ARM"},
      {"cxArchitecture", 12, "ARM64"},
      {"cxArchitecture", 4, "x86"},
      {"cxSlotUsage", 5, "Unavailable"},
      {"cxCallStatus", QVariant(), "Active"},
      {"cxDeviceType", QString("qmDisks"), "Hard Disk"},
      {"cxItemTypeString", QString("qmMachinesSoftwareEx"), "Software"},
      {"cxDomainRole", 5, "Primary Domain Controller "},
      {"cxModuleCode", 11, "Invalid module code"},
      {"cxAlertType", 127, "A problem was found with the device configuration"},
      {"cxConfigManagerError", 26, "Windows is still setting up this device."},
      {"cxAlertLevel", QVariant(), ""},
      // A text is not the number 0.
      {"cxAlertLevel", QString("abc"), ""},
  };
  // The value is printed on failure so the failing case can be found among the many.
  for (const Case& c : cases)
    EXPECT_EQ(EditText(EditRepositoryItem(c.list), c.value), c.text)
        << c.list << " " << c.value.toString().toStdString();
  // An unknown list name raises std::out_of_range rather than giving an empty list.
  EXPECT_THROW(EditRepositoryItem("cxNoSuchList"), std::out_of_range);
}

TEST(EditRepository, ListsOfferTheirEntriesInTheirOwnOrder) {
  const EditList& status = EditRepositoryItem("cxHelpcallStatus");
  std::vector<int> order, pictures;
  for (const EditValue& entry : status.values) {
    order.push_back(entry.value.toInt());
    pictures.push_back(entry.picture);
  }
  // Entries keep the list's own order, not numeric order: the values run 0,2,3,4,1 while their
  // pictures count up 0 to 4 in offered order.
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 1}));
  EXPECT_EQ(pictures, (std::vector<int>{0, 1, 2, 3, 4}));
  std::set<std::string> names;
  // Each list name in the repository is unique; insert's second is false on a repeat.
  for (const EditList& list : EditRepository()) EXPECT_TRUE(names.insert(list.name).second) << list.name;
  EXPECT_EQ(EditRepositoryItem("cxConfigManagerError").values.size(), 32u);
}

// A software asset's type and licence type and a payment type read alike in the windows, their
// printed reports and the server's texts.
TEST(EditRepository, AssetLicenceAndPaymentTypesAreTheSystemsOneSetOfTexts) {
  // Each kind pairs a list with the library's text function and its entry count.
  const struct {
    const char* list;
    std::string (*text)(int);
    int count;
  } kinds[] = {{"cxAssetType", lib::ContractTypeText, 3},
               {"cxLicenseType", lib::SoftwareLicenseTypeText, 4},
               {"cxPaymentType", lib::BillingFrequencyText, 6}};
  for (const auto& kind : kinds) {
    const EditList& list = EditRepositoryItem(kind.list);
    // A wrong count stops the test before the per-value comparisons.
    ASSERT_EQ(list.values.size(), static_cast<std::size_t>(kind.count)) << kind.list;
    // Values 0 to count-1 must read exactly as the library's text for the same value.
    for (int value = 0; value < kind.count; ++value)
      EXPECT_EQ(EditText(list, value).toStdString(), kind.text(value)) << kind.list << " " << value;
  }
  EXPECT_EQ(EditText(EditRepositoryItem("cxAssetType"), 2), "License and Media");
  EXPECT_EQ(EditText(EditRepositoryItem("cxLicenseType"), 2), "Proprietary License");
}

// A status of 0 reads "OK". RPC Server Unavailable has a text of its own, while other WMI codes
// read "WMI Error " plus WmiErrorText. A code without a text, such as 50, gives an empty string.
TEST(EditRepository, NetworkStatusesNameAuditFailures) {
  EXPECT_EQ(NetworkStatusText(0), "OK");
  EXPECT_EQ(NetworkStatusText(100), "Access Denied");
  EXPECT_EQ(NetworkStatusText(sysinfo::wmi_code::kRpcServerUnavailable), "RPC Server Unavailable");
  EXPECT_EQ(NetworkStatusText(sysinfo::wmi_code::kLocalCredentials),
            "WMI Error " + QString::fromStdString(sysinfo::WmiErrorText(sysinfo::wmi_code::kLocalCredentials)));
  EXPECT_EQ(NetworkStatusText(50), "");
}

}  // namespace
}  // namespace vex::client
