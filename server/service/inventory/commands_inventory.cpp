// Commands of machines, devices, installed software, software products with their assets and
// contracts, and miscellaneous stock with its loans.
#include "server/service/inventory/inventory_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

// Deleting a disk, adapter, processor or video controller archives its device row. Their
// processors read an inserted or updated row back from the command's target, so the target
// stays the detail table: read from the devices, a detail row would take another device's
// values.
constexpr std::string_view kArchiveDevice =
    "UPDATE qmPNPDevices SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = :OLD_PNPDeviceId";

// Column lists are names split by blanks. The device detail lists hold only their device link and
// their own values; MachineId and the other shared fields live on the device row and change
// through the PNPDevices commands.
constexpr std::string_view kDiskColumns = "PNPDeviceId CompressionMethod DiskSize InterfaceType Partitions";
constexpr std::string_view kNetworkAdapterColumns = "PNPDeviceId AdapterType MACAddress NetConnectionID";
// Slots, unlike the device details, hold MachineId themselves, and the Slots dataset reads it from
// qmSlots.
constexpr std::string_view kSlotColumns = "IsAudited MachineId Tag CurrentUsage SlotDesignation SupportsHotPlug";
constexpr std::string_view kSoftwareColumns = "Product PublisherId HelpLink Version Platform Notes";
// Insert and update of a loan write the same columns, MiscellanyId included.
constexpr std::string_view kLoanColumns = "MiscellanyId LoanedTo UsageCount DateDue";
// Like every detail list, this one starts with PNPDeviceId, the link a new detail row needs to its
// device.
constexpr std::string_view kProcessorColumns =
    "PNPDeviceId AddressWidth Architecture ExtClock L2CacheSize MaxClockSpeed ProcessorType Revision";
constexpr std::string_view kVideoControllerColumns =
    "PNPDeviceId AdapterRAM CurrentBitsPerPixel CurrentHorizontalResolution CurrentRefreshRate "
    "CurrentVerticalResolution";

// Both insert and update write this list. It holds CustomerId and CustomerType but none of the
// Customer and Contact columns that the Machines dataset joins in. It holds neither Id nor
// IsArchived; Delete_Machines sets the flag by archiving.
constexpr std::string_view kMachineColumns =
    "Tag AuditMethod MachineName PrimaryBus SecondaryBus BiosType BiosVersion OperatingSystem BuildNumber "
    "ServicePack LastBoot DomainRole RegisteredUser ProductCode SuiteMask Version CurrentTimeZone DomainName Make "
    "Model PartOfDomain TotalPhysicalMemory UserName UserRealName LastAudited AlertLevel AlertStatus Description "
    "LocationId ContactId ParentId ModelNumber SerialNumber BarcodeNumber NextCheckup VendorId OrderNumber "
    "DateAcquired Cost Currency ExchangeRate PaymentType TerminationDate SalvageValue DepreciationMethod "
    "DepreciationRate WarrantyExpires WarrantyDetails CustomerId CustomerType Notes";

// A device's columns that the spare parts' summary carries too; the device's own add its notes.
#define VEX_DEVICE_SUMMARY_COLUMNS                                                                             \
  "Tag DeviceType CustomType IsAudited Description ConfigManagerErrorCode ConfigManagerUserConfig WmiId "     \
  "InstallDate Make AlertLevel AlertStatus LocationId OriginalMachineId MachineId Model ModelNumber SerialNumber " \
  "BarcodeNumber VendorId OrderNumber DateAcquired Cost Currency ExchangeRate PaymentType TerminationDate "      \
  "SalvageValue DepreciationMethod DepreciationRate WarrantyExpires WarrantyDetails"
// Adjacent string literals join at compile time, so this is the summary list followed by " Notes".
// A string_view constant could not be joined this way, so the shared part has to be a macro.
constexpr std::string_view kDeviceColumns = VEX_DEVICE_SUMMARY_COLUMNS " Notes";

// InstalledBy, which the install datasets join from qmContacts, is not here; only InstalledById is
// written.
constexpr std::string_view kInstallColumns =
    "IsAudited IsMSI Description WmiId ProductID RegUser RegCompany SpecificVersion MachineId SoftwareId "
    "InstalledById InstallDate Status Notes AlertLevel AlertStatus";

// Type=:AssetType writes column Type from the AssetType value, the name under which the asset
// datasets read Type.
constexpr std::string_view kAssetColumns =
    "SoftwareId LocationId Type=:AssetType MediaType LicenseType LicenseCount SerialNumber BarcodeNumber VendorId "
    "OrderNumber DateAcquired Cost Currency ExchangeRate PaymentType TerminationDate SalvageValue DepreciationMethod "
    "DepreciationRate WarrantyExpires WarrantyDetails Notes";

// Contracts are stored under asset columns: Reference goes to SerialNumber, ContractorId to
// VendorId and StartDate to DateAcquired. Type is left out, so an update keeps the 3 that
// Insert_SoftwareContracts writes as a fixed value.
constexpr std::string_view kContractColumns =
    "SoftwareId LocationId SerialNumber=:Reference VendorId=:ContractorId OrderNumber DateAcquired=:StartDate Cost "
    "Currency ExchangeRate PaymentType TerminationDate Notes";

// Each row gives the command name, its pattern, the target table, and either its columns or, for
// kStatement, the statement itself. kArchive rows need no columns. Delete_MiscellanySummary
// archives the same qmMiscellany row as Delete_Miscellany. Insert_Miscellany writes OwnerId but
// Update_Miscellany does not, so the owner keeps the value set at insert.
constexpr CommandRow kInventoryCommands[] = {
    {"Insert_Machines", kInsert, "qmMachines", kMachineColumns},
    {"Update_Machines", kUpdate, "qmMachines", kMachineColumns},
    {"Delete_Machines", kArchive, "qmMachines", ""},
    // IsAudited is not among the fields of DisconnectedMachines, so the update keeps it.
    {"Update_DisconnectedMachines", kUpdate, "qmMachines", "AuditMethod MachineName AlertLevel LastAudited AlertStatus"},
    {"Insert_PNPDevices", kInsert, "qmPNPDevices", kDeviceColumns},
    {"Update_PNPDevices", kUpdate, "qmPNPDevices", kDeviceColumns},
    // The summary's rows change too (a part installed in a machine); the notes they lack are kept.
    {"Update_PNPDeviceSummary", kUpdate, "qmPNPDevices", VEX_DEVICE_SUMMARY_COLUMNS},
    {"Delete_PNPDevices", kArchive, "qmPNPDevices", ""},
    {"Insert_Disks", kInsert, "qmDisks", kDiskColumns},
    {"Update_Disks", kUpdate, "qmDisks", kDiskColumns},
    {"Delete_Disks", kStatement, "qmDisks", kArchiveDevice},
    {"Insert_NetworkAdapters", kInsert, "qmNetworkAdapters", kNetworkAdapterColumns},
    {"Update_NetworkAdapters", kUpdate, "qmNetworkAdapters", kNetworkAdapterColumns},
    {"Delete_NetworkAdapters", kStatement, "qmNetworkAdapters", kArchiveDevice},
    {"Insert_Processors", kInsert, "qmProcessors", kProcessorColumns},
    {"Update_Processors", kUpdate, "qmProcessors", kProcessorColumns},
    {"Delete_Processors", kStatement, "qmProcessors", kArchiveDevice},
    {"Insert_VideoControllers", kInsert, "qmVideoControllers", kVideoControllerColumns},
    {"Update_VideoControllers", kUpdate, "qmVideoControllers", kVideoControllerColumns},
    {"Delete_VideoControllers", kStatement, "qmVideoControllers", kArchiveDevice},
    {"Insert_Slots", kInsert, "qmSlots", kSlotColumns},
    {"Update_Slots", kUpdate, "qmSlots", kSlotColumns},
    {"Delete_Slots", kArchive, "qmSlots", ""},
    {"Insert_MachinesSoftware", kInsert, "qmMachinesSoftware", kInstallColumns},
    {"Update_MachinesSoftware", kUpdate, "qmMachinesSoftware", kInstallColumns},
    {"Delete_MachinesSoftware", kArchive, "qmMachinesSoftware", ""},

    {"Insert_Software", kInsert, "qmSoftware", kSoftwareColumns},
    {"Update_Software", kUpdate, "qmSoftware", kSoftwareColumns},
    {"Delete_Software", kArchive, "qmSoftware", ""},
    {"Insert_SoftwareAssets", kInsert, "qmSoftwareItems", kAssetColumns},
    {"Update_SoftwareAssets", kUpdate, "qmSoftwareItems", kAssetColumns},
    {"Delete_SoftwareAssets", kArchive, "qmSoftwareItems", ""},
    {"Insert_SoftwareContracts", kInsert, "qmSoftwareItems", "Type=3 SoftwareId LocationId SerialNumber=:Reference "
     "VendorId=:ContractorId OrderNumber DateAcquired=:StartDate Cost Currency ExchangeRate PaymentType "
     "TerminationDate Notes"},
    {"Update_SoftwareContracts", kUpdate, "qmSoftwareItems", kContractColumns},
    {"Delete_SoftwareContracts", kArchive, "qmSoftwareItems", ""},

    {"Insert_Miscellany", kInsert, "qmMiscellany", "OwnerId Description SiteId Total Threshhold Notes"},
    {"Update_Miscellany", kUpdate, "qmMiscellany", "Description SiteId Total Threshhold Notes"},
    {"Delete_Miscellany", kArchive, "qmMiscellany", ""},
    {"Delete_MiscellanySummary", kArchive, "qmMiscellany", ""},
    {"Insert_MiscellanyLoans", kInsert, "qmMiscellanyLoans", kLoanColumns},
    {"Update_MiscellanyLoans", kUpdate, "qmMiscellanyLoans", kLoanColumns},
    {"Delete_MiscellanyLoans", kDelete, "qmMiscellanyLoans", ""},
};

}  // namespace

// Returns a view over the static table, valid for the whole run, in the table's order.
std::span<const CommandRow> InventoryCommands() { return kInventoryCommands; }

}  // namespace vex::service
