// Datasets of machines, their devices and software, software products with their assets and
// contracts, and miscellaneous stock with its loans. Devices keep IsArchived nullable, so a
// live device is one whose flag is not 1. A machine's customer is a customer contact or
// organisation (as qmCustomers lists them), joined to its own table by key, so that a page looks
// up only its rows' customers.
#include "server/service/inventory/inventory_declarations.h"

namespace vex::service {

namespace {

// Machines carries the row's ids for editing plus display columns that only joins fill. Contact is
// the FileAs of the contact in ContactId. Each Customer column takes the contact's value when
// CustomerType is 'qmContacts', else the organisation's. For example, CustomerType
// 'qmOrganizations' with CustomerId 7 fails the contact join on its type test, so CustomerName and
// CustomerCompany are both organisation 7's Description, CustomerEmail is its RegisteredEmail and
// CustomerPhone its GeneralPhone. A customer whose IsCustomer is not 1 leaves all four null.
constexpr DatasetRow kInventoryDatasets[] = {
    {"Machines", "qmMachines",
     "Id:i:kr Tag:s255 AuditMethod:i:r MachineName:s127 PrimaryBus:s32 SecondaryBus:s32 BiosType:s255 "
     "BiosVersion:s127 OperatingSystem:s255 BuildNumber:s32 ServicePack:s127 LastBoot:t DomainRole:i "
     "RegisteredUser:s255 ProductCode:s255 SuiteMask:i Version:s32 CurrentTimeZone:i DomainName:s255 Make:s255 "
     "Model:s127 PartOfDomain:b TotalPhysicalMemory:l UserName:s127 UserRealName:s127 LastAudited:t "
     "AlertLevel:i:r AlertStatus:i:r Description:s255 LocationId:i ContactId:i ParentId:i ModelNumber:s50 "
     "SerialNumber:s50 BarcodeNumber:s30 NextCheckup:t VendorId:i OrderNumber:s50 DateAcquired:t Cost:d "
     "Currency:s3 ExchangeRate:d PaymentType:i TerminationDate:t SalvageValue:d DepreciationMethod:s50 "
     "DepreciationRate:d WarrantyExpires:t WarrantyDetails:s50 Notes:m CustomerId:i CustomerType:s30 "
     "CustomerName:s255 CustomerCompany:s255 CustomerEmail:s255 CustomerPhone:s30 Contact:s100",
     "SELECT m.Id, m.Tag, m.AuditMethod, m.MachineName, m.PrimaryBus, m.SecondaryBus, m.BiosType, m.BiosVersion, "
     "m.OperatingSystem, m.BuildNumber, m.ServicePack, m.LastBoot, m.DomainRole, m.RegisteredUser, m.ProductCode, "
     "m.SuiteMask, m.Version, m.CurrentTimeZone, m.DomainName, m.Make, m.Model, m.PartOfDomain, "
     "m.TotalPhysicalMemory, m.UserName, m.UserRealName, m.LastAudited, m.AlertLevel, m.AlertStatus, "
     "m.Description, m.LocationId, m.ContactId, m.ParentId, m.ModelNumber, m.SerialNumber, m.BarcodeNumber, "
     "m.NextCheckup, m.VendorId, m.OrderNumber, m.DateAcquired, m.Cost, m.Currency, m.ExchangeRate, "
     "m.PaymentType, m.TerminationDate, m.SalvageValue, m.DepreciationMethod, m.DepreciationRate, "
     "m.WarrantyExpires, m.WarrantyDetails, m.Notes, m.CustomerId, m.CustomerType, "
     "coalesce(cc.FileAs::varchar, co.Description) AS CustomerName, "
     "coalesce(cc.Organization, co.Description) AS CustomerCompany, "
     "coalesce(cc.Email, co.RegisteredEmail) AS CustomerEmail, "
     "coalesce(cc.WorkPhone, co.GeneralPhone) AS CustomerPhone, u.FileAs AS Contact "
     "FROM qmMachines m LEFT JOIN qmContacts u ON u.Id = m.ContactId "
     "LEFT JOIN qmContacts cc ON cc.Id = m.CustomerId AND cc.IsCustomer = 1 AND m.CustomerType = 'qmContacts' "
     "LEFT JOIN qmOrganizations co ON co.Id = m.CustomerId AND co.IsCustomer = 1 "
     "AND m.CustomerType = 'qmOrganizations' WHERE m.IsArchived = 0"},
    {"MachineSummary", "qmMachines",
     "Id:i:kr Tag:s255 AuditMethod:i:r MachineName:s127 PrimaryBus:s32 SecondaryBus:s32 BiosType:s255 "
     "BiosVersion:s127 OperatingSystem:s255 BuildNumber:s32 ServicePack:s127 LastBoot:t DomainRole:i "
     "RegisteredUser:s255 ProductCode:s255 Version:s32 CurrentTimeZone:i DomainName:s255 Make:s255 Model:s127 "
     "PartOfDomain:b TotalPhysicalMemory:l UserName:s127 UserRealName:s127 LastAudited:t AlertLevel:i "
     "AlertStatus:i Description:s255 Location:s255 Contact:s100 ModelNumber:s50 SerialNumber:s50 "
     "BarcodeNumber:s30 NextCheckup:t Vendor:s255 OrderNumber:s50 DateAcquired:t Cost:d Currency:s3 "
     "ExchangeRate:d PaymentType:i TerminationDate:t SalvageValue:d DepreciationMethod:s50 DepreciationRate:d "
     "WarrantyExpires:t CustomerName:s255 CustomerCompany:s255",
     "SELECT m.Id, m.Tag, m.AuditMethod, m.MachineName, m.PrimaryBus, m.SecondaryBus, m.BiosType, m.BiosVersion, "
     "m.OperatingSystem, m.BuildNumber, m.ServicePack, m.LastBoot, m.DomainRole, m.RegisteredUser, m.ProductCode, "
     "m.Version, m.CurrentTimeZone, m.DomainName, m.Make, m.Model, m.PartOfDomain, m.TotalPhysicalMemory, "
     "m.UserName, m.UserRealName, m.LastAudited, m.AlertLevel, m.AlertStatus, m.Description, "
     "l.Description AS Location, u.FileAs AS Contact, m.ModelNumber, m.SerialNumber, m.BarcodeNumber, "
     "m.NextCheckup, v.Description AS Vendor, m.OrderNumber, m.DateAcquired, m.Cost, m.Currency, m.ExchangeRate, "
     "m.PaymentType, m.TerminationDate, m.SalvageValue, m.DepreciationMethod, m.DepreciationRate, "
     "m.WarrantyExpires, coalesce(cc.FileAs::varchar, co.Description) AS CustomerName, "
     "coalesce(cc.Organization, co.Description) AS CustomerCompany FROM qmMachines m "
     "LEFT JOIN qmOrganizations l ON l.Id = m.LocationId LEFT JOIN qmContacts u ON u.Id = m.ContactId "
     "LEFT JOIN qmOrganizations v ON v.Id = m.VendorId "
     "LEFT JOIN qmContacts cc ON cc.Id = m.CustomerId AND cc.IsCustomer = 1 AND m.CustomerType = 'qmContacts' "
     "LEFT JOIN qmOrganizations co ON co.Id = m.CustomerId AND co.IsCustomer = 1 "
     "AND m.CustomerType = 'qmOrganizations' WHERE m.IsArchived = 0"},
    {"DisconnectedMachines", "qmMachines",
     "Id:i:k MachineName:s127 AlertLevel:i AuditMethod:i:r LastAudited:t AlertStatus:i Location:s255",
     "SELECT m.Id, m.MachineName, m.AlertLevel, m.AuditMethod, m.LastAudited, m.AlertStatus, "
     "l.Description AS Location FROM qmMachines m LEFT JOIN qmOrganizations l ON l.Id = m.LocationId "
     "WHERE m.IsArchived = 0 AND NOT EXISTS (SELECT 1 FROM qmNetworkMachines nm WHERE nm.MachineId = m.Id "
     "AND nm.IsArchived = 0)"},
    {"MachineList", "", "Id:i:k Tag:s255 MachineName:s127",
     "SELECT Id, Tag, MachineName FROM qmMachines WHERE IsArchived = 0"},
    {"MachineMakeList", "", "Make:s255:k",
     "SELECT DISTINCT Make FROM qmMachines WHERE Make <> ''"},
    {"MachineModelList", "", "Model:s127:k",
     "SELECT DISTINCT Model FROM qmMachines WHERE Make <> ''"},
    {"OperatingSystemList", "", "OperatingSystem:s255:k",
     "SELECT DISTINCT OperatingSystem FROM qmMachines"},
    {"MachineUserList", "", "UserName:s127:k",
     "SELECT DISTINCT UserName FROM qmMachines WHERE IsArchived = 0 AND UserName <> ''"},
    {"RemoteNameExistsOnNetwork", "", "MachineId:i",
     "SELECT MachineId FROM qmNetworkMachines WHERE IsArchived = 0 AND NetworkId = :aNetworkId "
     "AND lower(RemoteName) = lower(:aRemoteName)"},
    {"MachineExistsOnNetwork", "", "MachineId:i",
     "SELECT nm.MachineId FROM qmNetworkMachines nm JOIN qmMachines m ON m.Id = nm.MachineId "
     "WHERE nm.IsArchived = 0 AND m.IsArchived = 0 AND nm.NetworkId = :aNetworkId "
     "AND lower(m.MachineName) = lower(:aMachineName)"},

    {"PNPDevices", "qmPNPDevices",
     "Id:i:k Tag:s255 DeviceType:s50:r CustomType:s50 IsAudited:b:r Description:s255 ConfigManagerErrorCode:i "
     "ConfigManagerUserConfig:b:r WmiId:s255 InstallDate:t Make:s255 AlertLevel:i AlertStatus:i:r LocationId:i "
     "OriginalMachineId:i MachineId:i Model:s255 ModelNumber:s128 SerialNumber:s50 BarcodeNumber:s30 VendorId:i "
     "OrderNumber:s50 DateAcquired:t Cost:d Currency:s3 ExchangeRate:d PaymentType:i TerminationDate:t "
     "SalvageValue:d DepreciationMethod:s50 DepreciationRate:d WarrantyExpires:t WarrantyDetails:s50 Notes:m",
     "SELECT Id, Tag, DeviceType, CustomType, IsAudited, Description, ConfigManagerErrorCode, "
     "ConfigManagerUserConfig, WmiId, InstallDate, Make, AlertLevel, AlertStatus, LocationId, OriginalMachineId, "
     "MachineId, Model, ModelNumber, SerialNumber, BarcodeNumber, VendorId, OrderNumber, DateAcquired, Cost, "
     "Currency, ExchangeRate, PaymentType, TerminationDate, SalvageValue, DepreciationMethod, DepreciationRate, "
     "WarrantyExpires, WarrantyDetails, Notes FROM qmPNPDevices WHERE coalesce(IsArchived, 0) = 0"},
    {"PNPDeviceSummary", "qmPNPDevices",
     "Id:i:k Tag:s255 DeviceType:s50 CustomType:s50 IsAudited:b Description:s255 ConfigManagerErrorCode:i "
     "ConfigManagerUserConfig:b WmiId:s255 InstallDate:t Make:s255 AlertLevel:i AlertStatus:i LocationId:i "
     "Location:s255 OriginalMachineId:i OriginalMachine:s127 MachineId:i MachineName:s127 Model:s255 "
     "ModelNumber:s128 SerialNumber:s50 BarcodeNumber:s30 VendorId:i Vendor:s255 OrderNumber:s50 "
     "DateAcquired:t Cost:d Currency:s3 ExchangeRate:d PaymentType:i TerminationDate:t SalvageValue:d "
     "DepreciationMethod:s50 DepreciationRate:d WarrantyExpires:t WarrantyDetails:s50",
     "SELECT d.Id, d.Tag, d.DeviceType, d.CustomType, d.IsAudited, d.Description, d.ConfigManagerErrorCode, "
     "d.ConfigManagerUserConfig, d.WmiId, d.InstallDate, d.Make, d.AlertLevel, d.AlertStatus, d.LocationId, "
     "l.Description AS Location, d.OriginalMachineId, o.MachineName AS OriginalMachine, d.MachineId, "
     "m.MachineName, d.Model, d.ModelNumber, d.SerialNumber, d.BarcodeNumber, d.VendorId, "
     "v.Description AS Vendor, d.OrderNumber, d.DateAcquired, d.Cost, d.Currency, d.ExchangeRate, d.PaymentType, "
     "d.TerminationDate, d.SalvageValue, d.DepreciationMethod, d.DepreciationRate, d.WarrantyExpires, "
     "d.WarrantyDetails FROM qmPNPDevices d LEFT JOIN qmOrganizations l ON l.Id = d.LocationId "
     "LEFT JOIN qmMachines o ON o.Id = d.OriginalMachineId LEFT JOIN qmMachines m ON m.Id = d.MachineId "
     "LEFT JOIN qmOrganizations v ON v.Id = d.VendorId WHERE coalesce(d.IsArchived, 0) = 0"},
    {"PNPMakeList", "", "Make:s255:k", "SELECT DISTINCT Make FROM qmPNPDevices WHERE Make <> ''"},
    {"PNPModelList", "", "Model:s255:k", "SELECT DISTINCT Model FROM qmPNPDevices WHERE Make <> ''"},
    {"TypeList", "", "CustomType:s50:k", "SELECT DISTINCT CustomType FROM qmPNPDevices WHERE CustomType <> ''"},
    {"Disks", "qmDisks",
     "Id:i:k MachineId:i PNPDeviceId:i:r CompressionMethod:s50 DiskSize:l InterfaceType:s64 Partitions:i2",
     "SELECT k.Id, d.MachineId, k.PNPDeviceId, k.CompressionMethod, k.DiskSize, k.InterfaceType, k.Partitions "
     "FROM qmDisks k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId WHERE coalesce(d.IsArchived, 0) = 0"},
    {"NetworkAdapters", "qmNetworkAdapters",
     "Id:i:k MachineId:i PNPDeviceId:i:r AdapterType:s255 MACAddress:s255 NetConnectionID:s255",
     "SELECT k.Id, d.MachineId, k.PNPDeviceId, k.AdapterType, k.MACAddress, k.NetConnectionID "
     "FROM qmNetworkAdapters k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId WHERE coalesce(d.IsArchived, 0) = 0"},
    {"Processors", "qmProcessors",
     "Id:i:k MachineId:i PNPDeviceId:i:r AddressWidth:i2 Architecture:i2 ExtClock:i L2CacheSize:i "
     "MaxClockSpeed:i ProcessorType:i:r Revision:i",
     "SELECT k.Id, d.MachineId, k.PNPDeviceId, k.AddressWidth, k.Architecture, k.ExtClock, k.L2CacheSize, "
     "k.MaxClockSpeed, k.ProcessorType, k.Revision "
     "FROM qmProcessors k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId WHERE coalesce(d.IsArchived, 0) = 0"},
    {"VideoControllers", "qmVideoControllers",
     "Id:i:k MachineId:i PNPDeviceId:i:r AdapterRAM:l CurrentBitsPerPixel:i2 CurrentHorizontalResolution:i "
     "CurrentRefreshRate:i CurrentVerticalResolution:i",
     "SELECT k.Id, d.MachineId, k.PNPDeviceId, k.AdapterRAM, k.CurrentBitsPerPixel, "
     "k.CurrentHorizontalResolution, k.CurrentRefreshRate, k.CurrentVerticalResolution "
     "FROM qmVideoControllers k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId WHERE coalesce(d.IsArchived, 0) = 0"},
    {"Slots", "qmSlots",
     "Id:i:k IsAudited:b:r MachineId:i:r Tag:s50:r CurrentUsage:i:r SlotDesignation:s50 SupportsHotPlug:b:r",
     "SELECT Id, IsAudited, MachineId, Tag, CurrentUsage, SlotDesignation, SupportsHotPlug FROM qmSlots "
     "WHERE IsArchived = 0 AND MachineId = :MachineId"},

    {"MachinesSoftware", "qmMachinesSoftware",
     "Id:i:k IsAudited:b:r IsMSI:b:r Description:s255 WmiId:s255 ProductID:s255 RegUser:s255 RegCompany:s255 "
     "SpecificVersion:s50 MachineId:i:r SoftwareId:i:r InstalledById:i InstallDate:t Status:i Notes:m "
     "AlertLevel:i:r AlertStatus:i:r InstalledBy:s100",
     "SELECT i.Id, i.IsAudited, i.IsMSI, i.Description, i.WmiId, i.ProductID, i.RegUser, i.RegCompany, "
     "i.SpecificVersion, i.MachineId, i.SoftwareId, i.InstalledById, i.InstallDate, i.Status, i.Notes, i.AlertLevel, "
     "i.AlertStatus, u.FileAs AS InstalledBy "
     "FROM qmMachinesSoftware i LEFT JOIN qmContacts u ON u.Id = i.InstalledById "
     "WHERE i.IsArchived = 0 AND i.MachineId = :MachineId"},
    {"SoftwareInstalls", "qmMachinesSoftware",
     "Id:i:k IsAudited:b:r IsMSI:b:r Description:s255 WmiId:s255 ProductID:s255 RegUser:s255 RegCompany:s255 "
     "SpecificVersion:s50 MachineId:i:r SoftwareId:i:r InstalledById:i InstallDate:t Status:i Notes:m "
     "AlertLevel:i:r AlertStatus:i:r InstalledBy:s100",
     "SELECT i.Id, i.IsAudited, i.IsMSI, i.Description, i.WmiId, i.ProductID, i.RegUser, i.RegCompany, "
     "i.SpecificVersion, i.MachineId, i.SoftwareId, i.InstalledById, i.InstallDate, i.Status, i.Notes, i.AlertLevel, "
     "i.AlertStatus, u.FileAs AS InstalledBy "
     "FROM qmMachinesSoftware i LEFT JOIN qmContacts u ON u.Id = i.InstalledById WHERE i.IsArchived = 0"},
    {"Software", "qmSoftware",
     "Id:i:k Product:s255 PublisherId:i HelpLink:s255 Version:s50 Platform:s50 Notes:m",
     "SELECT Id, Product, PublisherId, HelpLink, Version, Platform, Notes FROM qmSoftware WHERE IsArchived = 0"},
    {"SoftwareSummary", "qmSoftware", "Id:i:k Product:s255 Publisher:s255 Version:s50 Platform:s50",
     "SELECT Id, Product, Publisher, Version, Platform FROM qmSoftwareSummary"},
    {"ProductList", "", "Id:i:k Product:s255 Version:s50",
     "SELECT Id, Product, Version FROM qmSoftware WHERE IsArchived = 0"},
    {"PlatformList", "", "Platform:s50:k", "SELECT DISTINCT Platform FROM qmSoftware"},
    {"ProductByPublisher", "", "Id:i:k",
     "SELECT s.Id FROM qmSoftware s JOIN qmOrganizations o ON o.Id = s.PublisherId WHERE s.IsArchived = 0 "
     "AND s.Product = :aDescription AND s.Version = :aVersion AND o.Description = :aPublisher"},
    {"ProductWithoutPublisher", "", "Id:i:k",
     "SELECT Id FROM qmSoftware WHERE IsArchived = 0 AND Product = :aDescription AND Version = :aVersion "
     "AND PublisherId IS NULL"},
    {"SoftwareAssets", "qmSoftwareItems",
     "Id:i:k SoftwareId:i LocationId:i AssetType:i MediaType:s50 LicenseType:i:r LicenseCount:i SerialNumber:s50 "
     "BarcodeNumber:s30 VendorId:i OrderNumber:s50 Cost:d Currency:s3 ExchangeRate:d:r PaymentType:i:r "
     "SalvageValue:d DepreciationMethod:s50 DepreciationRate:d WarrantyDetails:s50 Notes:m DateAcquired:t "
     "TerminationDate:t WarrantyExpires:t",
     "SELECT Id, SoftwareId, LocationId, Type AS AssetType, MediaType, LicenseType, LicenseCount, SerialNumber, "
     "BarcodeNumber, VendorId, OrderNumber, Cost, Currency, ExchangeRate, PaymentType, SalvageValue, "
     "DepreciationMethod, DepreciationRate, WarrantyDetails, Notes, DateAcquired, TerminationDate, WarrantyExpires "
     "FROM qmSoftwareItems WHERE IsArchived = 0 AND Type < 3 AND SoftwareId = :SoftwareId"},
    {"SoftwareAsset", "qmSoftwareItems",
     "Id:i:k SoftwareId:i LocationId:i AssetType:i MediaType:s50 LicenseType:i:r LicenseCount:i SerialNumber:s50 "
     "BarcodeNumber:s30 VendorId:i OrderNumber:s50 DateAcquired:t Cost:d Currency:s3 ExchangeRate:d:r "
     "PaymentType:i:r TerminationDate:t SalvageValue:d DepreciationMethod:s50 DepreciationRate:d "
     "WarrantyExpires:t WarrantyDetails:s50 Notes:m",
     "SELECT Id, SoftwareId, LocationId, Type AS AssetType, MediaType, LicenseType, LicenseCount, SerialNumber, "
     "BarcodeNumber, VendorId, OrderNumber, DateAcquired, Cost, Currency, ExchangeRate, PaymentType, "
     "TerminationDate, SalvageValue, DepreciationMethod, DepreciationRate, WarrantyExpires, WarrantyDetails, Notes "
     "FROM qmSoftwareItems WHERE IsArchived = 0 AND Type < 3 AND Id = :aId"},
    {"SoftwareContracts", "qmSoftwareItems",
     "Id:i:k SoftwareId:i LocationId:i AssetType:i Reference:s50 ContractorId:i OrderNumber:s50 StartDate:t "
     "Cost:d Currency:s3 ExchangeRate:d:r PaymentType:i:r TerminationDate:t Notes:m",
     "SELECT Id, SoftwareId, LocationId, Type AS AssetType, SerialNumber AS Reference, VendorId AS ContractorId, "
     "OrderNumber, DateAcquired AS StartDate, Cost, Currency, ExchangeRate, PaymentType, TerminationDate, Notes "
     "FROM qmSoftwareItems WHERE IsArchived = 0 AND Type = 3 AND SoftwareId = :SoftwareId"},
    {"SoftwareContract", "qmSoftwareItems",
     "Id:i:k SoftwareId:i LocationId:i AssetType:i Reference:s50 ContractorId:i OrderNumber:s50 StartDate:t "
     "Cost:d Currency:s3 ExchangeRate:d:r PaymentType:i:r TerminationDate:t Notes:m",
     "SELECT Id, SoftwareId, LocationId, Type AS AssetType, SerialNumber AS Reference, VendorId AS ContractorId, "
     "OrderNumber, DateAcquired AS StartDate, Cost, Currency, ExchangeRate, PaymentType, TerminationDate, Notes "
     "FROM qmSoftwareItems WHERE IsArchived = 0 AND Type = 3 AND Id = :aId"},

    {"Miscellany", "qmMiscellany",
     "Id:i:k OwnerId:i Description:s255 SiteId:i Total:i:r Threshhold:i:r Notes:m",
     "SELECT Id, OwnerId, Description, SiteId, Total, Threshhold, Notes FROM qmMiscellany WHERE IsArchived = 0"},
    {"MiscellanySummary", "qmMiscellany",
     "Id:i:k Description:s255 SiteId:i Total:i InUse:i Available:i Threshhold:i",
     "SELECT Id, Description, SiteId, Total, InUse, Available, Threshhold FROM qmMiscellanySummary"},
    {"MiscellanyLoans", "qmMiscellanyLoans",
     "Id:i:k MiscellanyId:i LoanedTo:s255 UsageCount:i:r DateDue:t",
     "SELECT Id, MiscellanyId, LoanedTo, UsageCount, DateDue FROM qmMiscellanyLoans "
     "WHERE MiscellanyId = :MiscellanyId"},
    {"MiscellanyLoan", "qmMiscellanyLoans",
     "Id:i:k MiscellanyId:i LoanedTo:s255 UsageCount:i:r DateDue:t",
     "SELECT Id, MiscellanyId, LoanedTo, UsageCount, DateDue FROM qmMiscellanyLoans WHERE Id = :aId"},
    {"MiscellanyUsageCount", "", "InUse:i",
     "SELECT sum(UsageCount)::integer AS InUse FROM qmMiscellanyLoans WHERE MiscellanyId = :Id"},
};

}  // namespace

// Returns a view over the static table, valid for the whole run, in the table's order.
std::span<const DatasetRow> InventoryDatasets() { return kInventoryDatasets; }

}  // namespace vex::service
