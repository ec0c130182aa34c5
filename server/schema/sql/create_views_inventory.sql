-- Views over devices, software and alerts. Names, columns and column order are fixed: datasets
-- and reports select from them by name.

CREATE VIEW qmPNPDevicesDisks AS
SELECT k.Id,
  d.IsArchived, d.ArchivedDate, d.Tag, d.DeviceType, d.IsAudited, d.Description,
  d.ConfigManagerErrorCode, d.ConfigManagerUserConfig, d.WmiId, d.InstallDate, d.Make,
  d.AlertLevel, d.AlertStatus, d.LocationId, d.OriginalMachineId, d.MachineId, d.Model,
  d.ModelNumber, d.SerialNumber, d.BarcodeNumber, d.VendorId, d.OrderNumber, d.DateAcquired,
  d.Cost, d.Currency, d.ExchangeRate, d.PaymentType, d.TerminationDate, d.SalvageValue,
  d.DepreciationMethod, d.DepreciationRate, d.WarrantyExpires, d.WarrantyDetails, d.Notes,
  k.PNPDeviceId, k.CompressionMethod, k.DiskSize, k.InterfaceType, k.Partitions
FROM qmPNPDevices d JOIN qmDisks k ON k.PNPDeviceId = d.Id
GO

CREATE VIEW qmPNPDevicesVideoControllers AS
SELECT d.IsArchived, d.ArchivedDate, d.Tag, d.DeviceType, d.IsAudited, d.Description,
  d.ConfigManagerErrorCode, d.ConfigManagerUserConfig, d.WmiId, d.InstallDate, d.Make,
  d.AlertLevel, d.AlertStatus, d.LocationId, d.OriginalMachineId, d.MachineId, d.Model,
  d.ModelNumber, d.SerialNumber, d.BarcodeNumber, d.VendorId, d.OrderNumber, d.DateAcquired,
  d.Cost, d.Currency, d.ExchangeRate, d.PaymentType, d.TerminationDate, d.SalvageValue,
  d.DepreciationMethod, d.DepreciationRate, d.WarrantyExpires, d.WarrantyDetails, d.Notes,
  k.Id, k.PNPDeviceId, k.AdapterRAM, k.CurrentBitsPerPixel, k.CurrentHorizontalResolution,
  k.CurrentRefreshRate, k.CurrentVerticalResolution
FROM qmPNPDevices d JOIN qmVideoControllers k ON k.PNPDeviceId = d.Id
GO

CREATE VIEW qmPNPDevicesNetworkAdapters AS
SELECT d.IsArchived, d.ArchivedDate, d.Tag, d.DeviceType, d.IsAudited, d.Description,
  d.ConfigManagerErrorCode, d.ConfigManagerUserConfig, d.WmiId, d.InstallDate, d.Make,
  d.AlertLevel, d.AlertStatus, d.LocationId, d.OriginalMachineId, d.MachineId, d.Model,
  d.ModelNumber, d.SerialNumber, d.BarcodeNumber, d.VendorId, d.OrderNumber, d.DateAcquired,
  d.Cost, d.Currency, d.ExchangeRate, d.PaymentType, d.TerminationDate, d.SalvageValue,
  d.DepreciationMethod, d.DepreciationRate, d.WarrantyExpires, d.WarrantyDetails, d.Notes,
  k.Id, k.PNPDeviceId, k.AdapterType, k.MACAddress, k.NetConnectionID
FROM qmPNPDevices d JOIN qmNetworkAdapters k ON k.PNPDeviceId = d.Id
GO

CREATE VIEW qmPNPDevicesProcessors AS
SELECT d.IsArchived, d.ArchivedDate, d.Tag, d.DeviceType, d.IsAudited, d.Description,
  d.ConfigManagerErrorCode, d.ConfigManagerUserConfig, d.WmiId, d.InstallDate, d.Make,
  d.AlertLevel, d.AlertStatus, d.LocationId, d.OriginalMachineId, d.MachineId, d.Model,
  d.ModelNumber, d.SerialNumber, d.BarcodeNumber, d.VendorId, d.OrderNumber, d.DateAcquired,
  d.Cost, d.Currency, d.ExchangeRate, d.PaymentType, d.TerminationDate, d.SalvageValue,
  d.DepreciationMethod, d.DepreciationRate, d.WarrantyExpires, d.WarrantyDetails, d.Notes,
  k.Id, k.PNPDeviceId, k.AddressWidth, k.Architecture, k.ExtClock, k.L2CacheSize,
  k.MaxClockSpeed, k.ProcessorType, k.Revision
FROM qmPNPDevices d JOIN qmProcessors k ON k.PNPDeviceId = d.Id
GO

CREATE VIEW qmSoftwareAssets AS
SELECT Id, SoftwareId, LocationId, Type, MediaType, LicenseType, LicenseCount, SerialNumber,
  BarcodeNumber, VendorId, OrderNumber, DateAcquired, Cost, Currency, ExchangeRate, PaymentType,
  TerminationDate, SalvageValue, DepreciationMethod, DepreciationRate, WarrantyExpires,
  WarrantyDetails, Notes, ArchivedDate, IsArchived
FROM qmSoftwareItems
WHERE Type < 3
GO

CREATE VIEW qmSoftwareContracts AS
SELECT Id, IsArchived, ArchivedDate, SoftwareId, LocationId, Type, SerialNumber AS Reference,
  VendorId AS ContractorId, OrderNumber, DateAcquired AS StartDate, Cost, Currency, ExchangeRate,
  PaymentType, TerminationDate, Notes
FROM qmSoftwareItems
WHERE Type = 3
GO

CREATE VIEW qmSoftwareSummary AS
SELECT s.Id, s.Product, o.Description AS Publisher, s.Version, s.Platform
FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId
WHERE s.IsArchived = 0
GO

CREATE VIEW qmMachinesSoftwareEx AS
SELECT ms.Id, ms.IsArchived, ms.ArchivedDate, ms.IsAudited, ms.IsMSI, ms.Description, ms.WmiId,
  ms.ProductID, ms.RegUser, ms.RegCompany, ms.SpecificVersion, ms.MachineId, ms.SoftwareId,
  ms.InstalledById, ms.InstallDate, ms.Status, ms.Notes, s.HelpLink, s.Version, s.PublisherId,
  o.Description AS Publisher, ms.AlertLevel, ms.AlertStatus
FROM qmMachinesSoftware ms
  JOIN qmSoftware s ON s.Id = ms.SoftwareId
  LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId
GO

CREATE VIEW qmLicensedSoftware AS
SELECT DISTINCT s.Id, coalesce(o.Description, '') AS Publisher, s.Product, s.Version
FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId
WHERE s.IsArchived = 0
  AND EXISTS (SELECT 1 FROM qmSoftwareAssets a WHERE a.SoftwareId = s.Id AND a.IsArchived = 0)
GO

CREATE VIEW qmUnlicensedSoftware AS
SELECT DISTINCT s.Id, coalesce(o.Description, '') AS Publisher, s.Product, s.Version
FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId
WHERE s.IsArchived = 0
  AND NOT EXISTS (SELECT 1 FROM qmSoftwareAssets a WHERE a.SoftwareId = s.Id AND a.IsArchived = 0)
GO

-- The three licence kinds list an installation once for every live asset of that kind.
CREATE VIEW qmFreewareLicenseInstalls AS
SELECT ms.*
FROM qmMachinesSoftware ms
  JOIN qmMachines m ON m.Id = ms.MachineId
  JOIN qmSoftwareItems a ON a.SoftwareId = ms.SoftwareId
WHERE a.IsArchived = 0 AND a.Type IN (0, 2) AND a.LicenseType = 3
  AND coalesce(ms.IsArchived, 0) = 0 AND coalesce(m.IsArchived, 0) = 0
GO

CREATE VIEW qmProprietaryLicenseInstalls AS
SELECT ms.*
FROM qmMachinesSoftware ms
  JOIN qmMachines m ON m.Id = ms.MachineId
  JOIN qmSoftwareItems a ON a.SoftwareId = ms.SoftwareId
WHERE a.IsArchived = 0 AND a.Type IN (0, 2) AND a.LicenseType = 2
  AND coalesce(ms.IsArchived, 0) = 0 AND coalesce(m.IsArchived, 0) = 0
GO

CREATE VIEW qmSiteLicenseInstalls AS
SELECT ms.*
FROM qmMachinesSoftware ms
  JOIN qmMachines m ON m.Id = ms.MachineId
  JOIN qmSoftwareItems a ON a.SoftwareId = ms.SoftwareId
    AND a.LocationId IS NOT DISTINCT FROM m.LocationId
WHERE a.IsArchived = 0 AND a.Type IN (0, 2) AND a.LicenseType = 1
  AND coalesce(ms.IsArchived, 0) = 0 AND coalesce(m.IsArchived, 0) = 0
GO

CREATE VIEW qmSiteLicenseSummary AS
SELECT a.SoftwareId, a.LocationId, count(DISTINCT i.Id)::integer AS Installations
FROM qmSoftwareItems a
  LEFT JOIN (
    SELECT ms.Id, ms.SoftwareId, m.LocationId
    FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId
    WHERE coalesce(ms.IsArchived, 0) = 0 AND coalesce(m.IsArchived, 0) = 0
  ) i ON i.SoftwareId = a.SoftwareId AND i.LocationId IS NOT DISTINCT FROM a.LocationId
WHERE a.IsArchived = 0 AND a.Type IN (0, 2) AND a.LicenseType = 1
GROUP BY a.SoftwareId, a.LocationId
GO

CREATE VIEW qmUserLicenseInstalls AS
SELECT ms.*
FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId
WHERE ms.IsArchived = 0 AND m.IsArchived = 0
  AND ms.Id NOT IN (SELECT Id FROM qmSiteLicenseInstalls)
  AND NOT EXISTS (
    SELECT 1 FROM qmSoftwareItems a
    WHERE a.SoftwareId = ms.SoftwareId AND a.IsArchived = 0 AND a.Type IN (0, 2)
      AND a.LicenseType IN (2, 3))
GO

-- One selection per kind of item: devices are reached through the row of their kind.
CREATE VIEW qmAlertSummary AS
SELECT a.Id, a.MachineId, m.MachineName, a.ItemId, a.ItemType, a.ItemDescription, a.AlertType,
  a.OldValue, a.NewValue, a.ValueType, a.AlertTimeInfo, a.Email, a.SMS, a.Sent, a.RemindMe,
  a.IsSuppressed, d.WmiId
FROM qmAlerts a
  JOIN qmMachines m ON m.Id = a.MachineId
  JOIN qmPNPDevices d ON d.Id = CASE a.ItemType
    WHEN 'qmPNPDevices' THEN a.ItemId
    WHEN 'qmPNPDevicesDisks' THEN (SELECT PNPDeviceId FROM qmDisks WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesNetworkAdapters' THEN (SELECT PNPDeviceId FROM qmNetworkAdapters WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesProcessors' THEN (SELECT PNPDeviceId FROM qmProcessors WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesVideoControllers' THEN (SELECT PNPDeviceId FROM qmVideoControllers WHERE Id = a.ItemId)
  END
WHERE coalesce(d.IsArchived, 0) = 0
UNION ALL
SELECT a.Id, a.MachineId, m.MachineName, a.ItemId, a.ItemType, a.ItemDescription, a.AlertType,
  a.OldValue, a.NewValue, a.ValueType, a.AlertTimeInfo, a.Email, a.SMS, a.Sent, a.RemindMe,
  a.IsSuppressed, ms.WmiId
FROM qmAlerts a
  JOIN qmMachines m ON m.Id = a.MachineId
  JOIN qmMachinesSoftware ms ON ms.Id = a.ItemId
WHERE a.ItemType = 'qmMachinesSoftwareEx' AND ms.IsArchived = 0
UNION ALL
SELECT a.Id, a.MachineId, m.MachineName, a.ItemId, a.ItemType, a.ItemDescription, a.AlertType,
  a.OldValue, a.NewValue, a.ValueType, a.AlertTimeInfo, a.Email, a.SMS, a.Sent, a.RemindMe,
  a.IsSuppressed, NULL
FROM qmAlerts a
  JOIN qmMachines m ON m.Id = a.MachineId
WHERE a.ItemType = 'qmMachines' AND m.IsArchived = 0
GO
