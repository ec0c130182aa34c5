/*
 * Checks AuditSoftware over an in-memory RegistryTree. It reads Uninstall entries in name order
 * and takes Windows Installer products from InstallProperties under the system user's Products
 * key. The tests also check how far the walk descends into the Installer tree. RecordingRegistry
 * wraps the tree and logs each key whose subkeys are listed, so tests can assert where the walk
 * went. A stop callback can end the walk with no result.
 */
#include "vex/sysinfo/software_inventory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vex/sysinfo/registry_tree.h"

namespace vex::sysinfo {
namespace {

const std::string kUninstall(kUninstallKey);
const std::string kInstaller(kInstallerKey);
// Per-product keys sit under this path, each holding an InstallProperties subkey.
const std::string kSystemProducts = kInstaller + "\\UserData\\S-1-5-18\\Products";
const std::string kProductCode = "{12345678-ABCD-EF01-2345-6789ABCDEF01}";
// The tests expect the walk to find kProductCode's Installer data under this key name.
const std::string kPackedCode = "87654321DCBA10FE32547698BADCFE10";

// Counts the keys the walk enumerates, to show where it goes.
class RecordingRegistry : public RegistryReader {
public:
  // Holds a reference, so the tree must outlive the recorder.
  explicit RecordingRegistry(RegistryTree& tree) : tree_(tree) {}
  std::vector<std::string> Subkeys(std::string_view keyPath) override {
    // Records before delegating, so repeated listings of one key appear more than once.
    enumerated.emplace_back(keyPath);
    return tree_.Subkeys(keyPath);
  }
  // Value reads are not recorded; only subkey listings count as visits.
  ValueRow Values(std::string_view keyPath) override { return tree_.Values(keyPath); }

  std::vector<std::string> enumerated;

private:
  RegistryTree& tree_;
};

class SoftwareWalk : public ::testing::Test {
protected:
  void Program(const std::string& keyName, const std::string& displayName) {
    registry.SetValue(kUninstall + "\\" + keyName, "DisplayName", displayName);
  }
  void InstallerProgram(const std::string& keyName, const std::string& displayName) {
    Program(keyName, displayName);
    // An integer WindowsInstaller value of 1 marks the entry as an Installer product.
    registry.SetValue(kUninstall + "\\" + keyName, "WindowsInstaller", std::int64_t{1});
  }
  std::vector<SoftwareItem> Walk() {
    // An empty stop callback lets the walk run to the end.
    const auto items = AuditSoftware(registry, {});
    EXPECT_TRUE(items.has_value());
    // value_or lets a test keep checking with an empty list after a failed expectation.
    return items.value_or(std::vector<SoftwareItem>{});
  }
  static std::vector<std::string> Descriptions(const std::vector<SoftwareItem>& items) {
    std::vector<std::string> result;
    for (const SoftwareItem& item : items) result.push_back(item.description);
    return result;
  }

  RegistryTree registry;
};

// Alpha, beta and zeta must come out in that order despite mixed case.
TEST_F(SoftwareWalk, ReadsUninstallEntriesInNameOrderIgnoringCase) {
  const std::string alpha = kUninstall + "\\Alpha";
  registry.SetValue(alpha, "DisplayName", std::string(" Alpha Tool "));
  registry.SetValue(alpha, "DisplayVersion", std::string("1.2 "));
  registry.SetValue(alpha, "InstallDate", std::string("20240229"));
  registry.SetValue(alpha, "Publisher", std::string("Alpha Soft"));
  registry.SetValue(alpha, "HelpLink", std::string("https://alpha.example/help"));
  registry.SetValue(alpha, "ProductID", std::string("AL-1"));
  registry.SetValue(alpha, "RegOwner", std::string("Ann"));
  registry.SetValue(alpha, "RegCompany", std::string("Example Ltd."));
  Program("zeta", "Zeta");
  Program("beta", "Beta");
  // An integer DisplayVersion in an Uninstall entry turns into its decimal text, here "7".
  registry.SetValue(kUninstall + "\\beta", "DisplayVersion", std::int64_t{7});
  registry.SetValue(kUninstall + "\\beta", "InstallDate", std::string("20230229"));  // no such day

  const std::vector<SoftwareItem> items = Walk();
  ASSERT_EQ(items.size(), 3u);
  // Leading and trailing spaces are trimmed, and 20240229, a leap day, becomes "2024-02-29". The
  // second field is the key name, and false marks a non-Installer entry.
  EXPECT_EQ(items[0], (SoftwareItem{false, "Alpha", "Alpha Tool", "1.2", "2024-02-29", "Alpha Soft",
                                    "https://alpha.example/help", "AL-1", "Ann", "Example Ltd."}));
  EXPECT_EQ(items[1].specificVersion, "7");
  EXPECT_EQ(items[1].installDate, "");
  EXPECT_EQ(Descriptions(items), (std::vector<std::string>{"Alpha Tool", "Beta", "Zeta"}));
}

// "InstallShield_{0001}" is dropped but "installshield_tool" is kept, so the skip is
// case-sensitive; KB5034441 has no DisplayName and is dropped too.
TEST_F(SoftwareWalk, SkipsInstallShieldKeysAndKeysWithoutDisplayName) {
  Program("InstallShield_{0001}", "Setup data");
  Program("installshield_tool", "Lower case counts");
  registry.SetValue(kUninstall + "\\KB5034441", "Publisher", std::string("an update without a name"));
  EXPECT_EQ(Descriptions(Walk()), (std::vector<std::string>{"Lower case counts"}));
}

// The Installer item takes its id from the Products key path and its name, version, publisher and
// date from InstallProperties; the name "Name in Uninstall" is not used.
TEST_F(SoftwareWalk, InstallerProductComesFromItsInstallProperties) {
  InstallerProgram(kProductCode, "Name in Uninstall");
  Program("zzz", "Plain program");
  const std::string properties = kSystemProducts + "\\" + kPackedCode + "\\InstallProperties";
  registry.SetValue(properties, "DisplayName", std::string("Office Suite"));
  registry.SetValue(properties, "DisplayVersion", std::string("16.0"));
  registry.SetValue(properties, "Publisher", std::string("Office Maker"));
  registry.SetValue(properties, "InstallDate", std::string("20230115"));

  const std::vector<SoftwareItem> items = Walk();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].description, "Plain program");
  EXPECT_EQ(items[1], (SoftwareItem{true, kSystemProducts + "\\" + kPackedCode, "Office Suite", "16.0", "2023-01-15",
                                    "Office Maker"}));
}

// Unlike Uninstall entries, an integer DisplayVersion in InstallProperties leaves the version
// empty.
TEST_F(SoftwareWalk, InstallerVersionCountsOnlyAsText) {
  InstallerProgram(kProductCode, "Product");
  const std::string properties = kSystemProducts + "\\" + kPackedCode + "\\InstallProperties";
  registry.SetValue(properties, "DisplayName", std::string("Product"));
  registry.SetValue(properties, "DisplayVersion", std::int64_t{16});
  EXPECT_EQ(Walk().at(0).specificVersion, "");
}

// The Products key holds only an unrelated code, so the product is not found there. It keeps its
// Uninstall name, version and key name, and is still flagged as an Installer item.
TEST_F(SoftwareWalk, ProductMissingFromInstallerTreeKeepsItsUninstallEntry) {
  InstallerProgram(kProductCode, "Orphaned product");
  registry.SetValue(kUninstall + "\\" + kProductCode, "DisplayVersion", std::string("3.1"));
  Program("Plain", "Plain program");
  registry.AddKey(kSystemProducts + "\\00000000000000000000000000000000");

  const std::vector<SoftwareItem> items = Walk();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1], (SoftwareItem{true, kProductCode, "Orphaned product", "3.1"}));
}

// InstallProperties without a DisplayName drops the product altogether, with no fallback to the
// Uninstall name.
TEST_F(SoftwareWalk, InstallPropertiesWithoutDisplayNameGiveNoItem) {
  InstallerProgram(kProductCode, "Product");
  registry.SetValue(kSystemProducts + "\\" + kPackedCode + "\\InstallProperties", "Publisher", std::string("Maker"));
  EXPECT_TRUE(Walk().empty());
}

// Both keys named after the packed code lie outside the Products path; the walk must list neither,
// even though it never finds the product.
TEST_F(SoftwareWalk, NeverLooksIntoComponentsOrUpgradeCodes) {
  InstallerProgram(kProductCode, "Product");
  registry.AddKey(kInstaller + "\\UserData\\S-1-5-18\\Components\\" + kPackedCode);
  registry.AddKey(kInstaller + "\\UpgradeCodes\\" + kPackedCode);

  RecordingRegistry recording(registry);
  const auto items = AuditSoftware(recording, {});
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().wmiId, kProductCode);  // kept from Uninstall: not found where products live
  for (const std::string& key : recording.enumerated) {
    EXPECT_EQ(key.find("Components"), std::string::npos) << key;
    EXPECT_EQ(key.find("UpgradeCodes"), std::string::npos) << key;
  }
}

// Once the code is found under the Products key, neither the sibling Usage key nor the unrelated
// Zzz key may be listed.
TEST_F(SoftwareWalk, StopsDescendingOnceEveryCodeIsFound) {
  InstallerProgram(kProductCode, "Product");
  registry.SetValue(kSystemProducts + "\\" + kPackedCode + "\\InstallProperties", "DisplayName", std::string("Product"));
  registry.AddKey(kInstaller + "\\UserData\\S-1-5-18\\Usage");
  registry.AddKey(kInstaller + "\\Zzz\\Deep");

  RecordingRegistry recording(registry);
  ASSERT_EQ(AuditSoftware(recording, {}).value().size(), 1u);
  const auto visited = [&](const std::string& key) {
    return std::count(recording.enumerated.begin(), recording.enumerated.end(), key) > 0;
  };
  EXPECT_TRUE(visited(kSystemProducts));
  EXPECT_FALSE(visited(kInstaller + "\\UserData\\S-1-5-18\\Usage"));
  EXPECT_FALSE(visited(kInstaller + "\\Zzz"));
}

// A callback that asks to stop from the start yields no result, even with an entry present.
TEST_F(SoftwareWalk, StopRequestEndsTheWalkWithoutAResult) {
  Program("Alpha", "Alpha");
  EXPECT_FALSE(AuditSoftware(registry, [] { return true; }).has_value());
}

}  // namespace
}  // namespace vex::sysinfo
