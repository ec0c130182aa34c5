// Every object the system names exists once the catalog is created, and the views have their
// columns in the fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// The catalogs hold unquoted names folded to lower case, so names are lowered before comparing.
// The cast to unsigned char keeps std::tolower away from negative char values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

class CatalogTest : public SchemaTest {
 protected:
  // catalogQuery must end in a name column. The lowered name is appended as "= 'name'", and the
  // text of the first result comes back, for example "1".
  std::string Exists(const char* catalogQuery, const std::string& name) {
    return Query(std::string(catalogQuery) + " = '" + Lower(name) + "'");
  }
};

// Each name here must be an ordinary table in the public schema.
constexpr const char* kTables[] = {
    "qmAlertIgnores", "qmAlerts", "qmAliases", "qmAppointments", "qmArticles", "qmAttachments",
    "qmCategories", "qmContacts", "qmCurrencies", "qmDisks", "qmFolders", "qmGroupItems",
    "qmGroups", "qmGroupUsers", "qmHelpcalls", "qmMachines", "qmMachinesSoftware", "qmMessages",
    "qmMiscellany", "qmMiscellanyLoans", "qmModuleUsers", "qmMonitors", "qmNetworkAdapters",
    "qmNetworkMachines", "qmNetworks", "qmOptions", "qmOrganizations", "qmPNPDevices",
    "qmProcessors", "qmProjects", "qmReferences", "qmSlots", "qmSnapshots", "qmSoftware",
    "qmSoftwareAliases", "qmSoftwareItems", "qmTasks", "qmUserConfigs", "qmVideoControllers",
    "rb_folder", "rb_item"};

TEST_F(CatalogTest, HasEveryTable) {
  for (const char* table : kTables) {
    // A count of exactly 1 also fails if the schema lacks the table.
    EXPECT_EQ(Exists("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename",
                     table),
              "1")
        << table;
  }
}

TEST_F(CatalogTest, HasBothMailAddressFunctions) {
  // A count of 1 means one function has this name, so a second overload would fail too.
  for (const char* function : {"ExtractEmailAddress", "ExtractRealName"}) {
    EXPECT_EQ(Exists("SELECT count(*) FROM pg_proc WHERE proname", function), "1") << function;
  }
}

// qmProjects_Cascade_Deletes has no trigger of its own: the parent key deletes the subtree
// (and the tasks with it), which is all it did.
constexpr std::pair<const char*, const char*> kTriggers[] = {
    {"qmArticles", "qmArticles_CategoryIdIsValid"},
    {"qmAttachments", "qmAttachments_ItemIdIsValid"},
    {"qmCategories", "qmCategories_Ancestry"},
    {"qmCategories", "qmCategories_Cascade_Ancestry"},
    {"qmCategories", "qmCategories_Cascade_Deletes"},
    {"qmCategories", "qmCategories_Cascade_Archives"},
    {"qmContacts", "qmContacts_Remove_References"},
    {"qmFolders", "qmFolders_Cascade_Deletes"},
    {"qmFolders", "qmFolders_Cascade_Archives"},
    {"qmGroupItems", "qmGroupItems_ItemIsValid"},
    {"qmGroupItems", "qmGroupItems_UserIsViewOnly"},
    {"qmHelpcalls", "qmHelpcalls_Cascade_Archives"},
    {"qmHelpcalls", "qmHelpcalls_InsteadOfDelete"},
    {"qmMachines", "qmMachines_DeleteReferences"},
    {"qmMachines", "qmMachines_Cascade_Archives"},
    {"qmMachinesSoftware", "qmMachinesSoftware_DeleteReferences"},
    {"qmMessages", "qmMessages_Archive_Orphaned_Helpcalls"},
    {"qmMessages", "qmMessages_CascadeDeletes"},
    {"qmMessages", "qmMessages_FolderIdIsValid"},
    {"qmMonitors", "qmMonitors_Overwrite_Obsolete"},
    {"qmNetworks", "qmNetworks_Cascade_Archives"},
    {"qmNetworks", "qmNetworks_DeleteReferences"},
    {"qmOptions", "qmOptions_LimitToSingleRecord"},
    {"qmOptions", "qmOptions_AvoidLoss"},
    {"qmOrganizations", "qmOrganizations_Remove_References"},
    {"qmOrganizations", "qmOrganizations_Cascade_Updates"},
    {"qmPNPDevices", "qmPNPDevices_OnInsert"},
    {"qmPNPDevices", "qmPNPDevices_DeleteReferences"},
    {"qmProjects", "qmProjects_Ancestry"},
    {"qmProjects", "qmProjects_Cascade_Ancestry"},
    {"qmProjects", "qmProjects_Cascade_Archives"},
    {"qmSoftware", "qmSoftware_Cascade_Archives"},
    {"qmTasks", "qmTasks_DeleteReferences"},
    {"qmUserConfigs", "qmUserConfigs_OnDelete"}};

TEST_F(CatalogTest, HasEveryTriggerOnItsTable) {
  for (const auto& [table, trigger] : kTriggers) {
    // Internal triggers, which back constraints, are skipped. The table the named trigger sits on
    // must be the one listed; for example, qmoptions_avoidloss must be on qmoptions.
    EXPECT_EQ(Query("SELECT c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
                    " WHERE NOT t.tgisinternal AND t.tgname = '" + Lower(trigger) + "'"),
              Lower(table))
        << trigger;
  }
}

// A view and its column names in order. DEVICE and INSTALL in columns stand for the shared lists
// below.
struct ViewColumns {
  const char* view;
  const char* columns;
};

// Lets gtest print a parameter by its view name when a case fails.
void PrintTo(const ViewColumns& view, std::ostream* out) { *out << view.view; }

// Spliced in place of DEVICE. The mark is upper case and the find is case-sensitive, so
// "InstallDate" in this list is never taken for the INSTALL mark.
constexpr const char* kDeviceColumns =
    "IsArchived,ArchivedDate,Tag,DeviceType,IsAudited,Description,ConfigManagerErrorCode,"
    "ConfigManagerUserConfig,WmiId,InstallDate,Make,AlertLevel,AlertStatus,LocationId,"
    "OriginalMachineId,MachineId,Model,ModelNumber,SerialNumber,BarcodeNumber,VendorId,"
    "OrderNumber,DateAcquired,Cost,Currency,ExchangeRate,PaymentType,TerminationDate,"
    "SalvageValue,DepreciationMethod,DepreciationRate,WarrantyExpires,WarrantyDetails,Notes";

// Spliced in place of INSTALL: the column list the comment below ties to qmMachinesSoftware.
constexpr const char* kInstallColumns =
    "Id,IsArchived,ArchivedDate,IsAudited,IsMSI,Description,WmiId,ProductID,RegUser,RegCompany,"
    "SpecificVersion,MachineId,SoftwareId,InstalledById,InstallDate,Status,Notes,AlertLevel,"
    "AlertStatus";

// 23 views. HasNoOtherViews compares the public schema's view count with this size, so a view
// added to the schema must also be listed here.
const ViewColumns kViews[] = {
    {"qmPNPDevicesDisks",
     "Id,DEVICE,PNPDeviceId,CompressionMethod,DiskSize,InterfaceType,Partitions"},
    {"qmPNPDevicesVideoControllers",
     "DEVICE,Id,PNPDeviceId,AdapterRAM,CurrentBitsPerPixel,CurrentHorizontalResolution,"
     "CurrentRefreshRate,CurrentVerticalResolution"},
    {"qmPNPDevicesNetworkAdapters",
     "DEVICE,Id,PNPDeviceId,AdapterType,MACAddress,NetConnectionID"},
    {"qmPNPDevicesProcessors",
     "DEVICE,Id,PNPDeviceId,AddressWidth,Architecture,ExtClock,L2CacheSize,MaxClockSpeed,"
     "ProcessorType,Revision"},
    {"qmSoftwareAssets",
     "Id,SoftwareId,LocationId,Type,MediaType,LicenseType,LicenseCount,SerialNumber,"
     "BarcodeNumber,VendorId,OrderNumber,DateAcquired,Cost,Currency,ExchangeRate,PaymentType,"
     "TerminationDate,SalvageValue,DepreciationMethod,DepreciationRate,WarrantyExpires,"
     "WarrantyDetails,Notes,ArchivedDate,IsArchived"},
    {"qmSoftwareContracts",
     "Id,IsArchived,ArchivedDate,SoftwareId,LocationId,Type,Reference,ContractorId,OrderNumber,"
     "StartDate,Cost,Currency,ExchangeRate,PaymentType,TerminationDate,Notes"},
    {"qmSoftwareSummary", "Id,Product,Publisher,Version,Platform"},
    {"qmMachinesSoftwareEx",
     "Id,IsArchived,ArchivedDate,IsAudited,IsMSI,Description,WmiId,ProductID,RegUser,RegCompany,"
     "SpecificVersion,MachineId,SoftwareId,InstalledById,InstallDate,Status,Notes,HelpLink,"
     "Version,PublisherId,Publisher,AlertLevel,AlertStatus"},
    {"qmLicensedSoftware", "Id,Publisher,Product,Version"},
    {"qmUnlicensedSoftware", "Id,Publisher,Product,Version"},
    {"qmFreewareLicenseInstalls", "INSTALL"},
    {"qmProprietaryLicenseInstalls", "INSTALL"},
    {"qmSiteLicenseInstalls", "INSTALL"},
    {"qmSiteLicenseSummary", "SoftwareId,LocationId,Installations"},
    {"qmUserLicenseInstalls", "INSTALL"},
    {"qmMiscellanySummary", "Id,Description,SiteId,Total,InUse,Available,Threshhold"},
    {"qmNetworkMachinesSummary",
     "Id,NetworkId,MachineId,RemoteName,MachineName,Authority,UserName,UserRealName,Contact,"
     "Password,AlertLevel,Status,AuditMethod,LastAudited,AlertStatus"},
    {"qmGroupSummary", "Id,GroupName,CountUsers"},
    {"qmUsers",
     "Id,IsArchived,ArchivedDate,OwnerId,FileAs,FirstName,LastName,JobTitle,Organization,Email,"
     "WorkPhone,HomePhone,MobilePhone,FaxNumber,Address,Postal,Notes,ParentId,UserName,Password,"
     "SiteId,WebSession,WinSession,SOAPSession,MonitorSession,PageSize,ShowNavBar,StartPage,"
     "TimeZoneOffset,Signature,SMS"},
    {"qmCustomers",
     "Id,CustomerType,CustomerAutoPriority,CustomerAutoAssignToId,CustomerName,CustomerCompany,"
     "CustomerEmail,CustomerPhone"},
    {"qmActivityHistory", "Id,ItemId,ItemType,RefId,RefType,Description,ActivityDate"},
    {"qmHelpcallActivity", "HelpcallId,ProfileId,ActionType,RefId,ActionDate,Summary"},
    {"qmAlertSummary",
     "Id,MachineId,MachineName,ItemId,ItemType,ItemDescription,AlertType,OldValue,NewValue,"
     "ValueType,AlertTimeInfo,Email,SMS,Sent,RemindMe,IsSuppressed,WmiId"},
};

// Derives from CatalogTest to reuse Query and Lower, and is parameterized by one view per test.
class ViewColumnsTest : public CatalogTest, public ::testing::WithParamInterface<ViewColumns> {};

// DEVICE stands for the device columns every device view shares, INSTALL for the columns of
// qmMachinesSoftware.
TEST_P(ViewColumnsTest, HasItsColumnsInOrder) {
  std::string expected = GetParam().columns;
  for (const auto& [mark, columns] : {std::pair{"DEVICE", kDeviceColumns}, std::pair{"INSTALL", kInstallColumns}}) {
    // Only the first occurrence of each mark is replaced. No list here holds a mark twice.
    if (const auto at = expected.find(mark); at != std::string::npos) {
      // For qmPNPDevicesDisks, "Id,DEVICE,PNPDeviceId,…" becomes Id, then IsArchived through
      // Notes, then PNPDeviceId and the disk columns.
      expected.replace(at, std::string_view(mark).size(), columns);
    }
  }
  // information_schema gives column names in lower case, so both sides are lowered.
  // ordinal_position fixes the order being compared.
  EXPECT_EQ(Query("SELECT string_agg(column_name, ',' ORDER BY ordinal_position)"
                  " FROM information_schema.columns WHERE table_schema = 'public'"
                  " AND table_name = '" + Lower(GetParam().view) + "'"),
            Lower(expected));
}

INSTANTIATE_TEST_SUITE_P(Views, ViewColumnsTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewColumns>& info) {
                           // Each test is named after its view, so a failure names the view.
                           return std::string(info.param.view);
                         });

TEST_F(CatalogTest, HasNoOtherViews) {
  // Ensures the catalog has no public view beyond the 23 checked above.
  EXPECT_EQ(Query("SELECT count(*) FROM pg_views WHERE schemaname = 'public'"),
            std::to_string(std::size(kViews)));
}

}  // namespace
}  // namespace vex::schema::testing
