-- Primary keys and the unique constraint of qmMonitors, then table by table the checks and
-- indexes. The clustered/nonclustered split of the key names has no meaning here.

ALTER TABLE qmAlertIgnores ADD CONSTRAINT PK_qmAlertIgnores PRIMARY KEY (Id)
GO
ALTER TABLE qmAlerts ADD CONSTRAINT PK_qmAlerts PRIMARY KEY (Id)
GO
ALTER TABLE qmAliases ADD CONSTRAINT PK_qmAliases PRIMARY KEY (Id)
GO
ALTER TABLE qmAppointments ADD CONSTRAINT PK_qmAppointments PRIMARY KEY (Id)
GO
ALTER TABLE qmArticles ADD CONSTRAINT PK_qmKnowledgeBase PRIMARY KEY (Id)
GO
ALTER TABLE qmAttachments ADD CONSTRAINT PK_qmAttachments PRIMARY KEY (Id)
GO
ALTER TABLE qmCategories ADD CONSTRAINT PK_qmCategories PRIMARY KEY (Id)
GO
ALTER TABLE qmContacts ADD CONSTRAINT PK_qmUsers PRIMARY KEY (Id)
GO
ALTER TABLE qmCurrencies ADD CONSTRAINT PK_qmCurrencies PRIMARY KEY (Id)
GO
ALTER TABLE qmDisks ADD CONSTRAINT PK_qmDiskInfo PRIMARY KEY (Id)
GO
ALTER TABLE qmFolders ADD CONSTRAINT PK_qmFolders PRIMARY KEY (Id)
GO
ALTER TABLE qmGroupItems ADD CONSTRAINT PK_qmGroupItems PRIMARY KEY (Id)
GO
ALTER TABLE qmGroups ADD CONSTRAINT PK_qmGroups PRIMARY KEY (Id)
GO
ALTER TABLE qmGroupUsers ADD CONSTRAINT PK_qmGroupUsers PRIMARY KEY (Id)
GO
ALTER TABLE qmHelpcalls ADD CONSTRAINT PK_qmHelpTickets PRIMARY KEY (Id)
GO
ALTER TABLE qmMachines ADD CONSTRAINT PK_qmMachines PRIMARY KEY (Id)
GO
ALTER TABLE qmMachinesSoftware ADD CONSTRAINT PK_qmSoftwareInstalls PRIMARY KEY (Id)
GO
ALTER TABLE qmMessages ADD CONSTRAINT PK_qmMessages PRIMARY KEY (Id)
GO
ALTER TABLE qmMiscellany ADD CONSTRAINT PK_qmMiscellany PRIMARY KEY (Id)
GO
ALTER TABLE qmMiscellanyLoans ADD CONSTRAINT PK_qmMiscellanyUsers PRIMARY KEY (Id)
GO
ALTER TABLE qmModuleUsers ADD CONSTRAINT PK_qmCalendarUsers PRIMARY KEY (Id)
GO
ALTER TABLE qmMonitors ADD CONSTRAINT PK_qmMonitors PRIMARY KEY (Id)
GO
ALTER TABLE qmMonitors ADD CONSTRAINT IX_qmMonitors_NetworkMachine_Is_Unique UNIQUE (NetworkId, MachineName)
GO
ALTER TABLE qmNetworkAdapters ADD CONSTRAINT PK_qmNetworkAdapters PRIMARY KEY (Id)
GO
ALTER TABLE qmNetworkMachines ADD CONSTRAINT PK_qmNetworkInstalls PRIMARY KEY (Id)
GO
ALTER TABLE qmNetworks ADD CONSTRAINT PK_qmNetworks PRIMARY KEY (Id)
GO
ALTER TABLE qmOptions ADD CONSTRAINT PK_qmOptions PRIMARY KEY (Id)
GO
ALTER TABLE qmOrganizations ADD CONSTRAINT PK_qmOrganizations PRIMARY KEY (Id)
GO
ALTER TABLE qmPNPDevices ADD CONSTRAINT PK_qmMachineDevices PRIMARY KEY (Id)
GO
ALTER TABLE qmProcessors ADD CONSTRAINT PK_qmProcessors PRIMARY KEY (Id)
GO
ALTER TABLE qmProjects ADD CONSTRAINT PK_qmProjects PRIMARY KEY (Id)
GO
ALTER TABLE qmReferences ADD CONSTRAINT PK_qmReferences PRIMARY KEY (Id)
GO
ALTER TABLE qmSlots ADD CONSTRAINT PK_qmSlots PRIMARY KEY (Id)
GO
ALTER TABLE qmSnapshots ADD CONSTRAINT PK_qmSnapshots PRIMARY KEY (Id)
GO
ALTER TABLE qmSoftware ADD CONSTRAINT PK_qmSoftware PRIMARY KEY (Id)
GO
ALTER TABLE qmSoftwareItems ADD CONSTRAINT PK_qmSoftwareAssets PRIMARY KEY (Id)
GO
ALTER TABLE qmTasks ADD CONSTRAINT PK_qmTasks PRIMARY KEY (Id)
GO
ALTER TABLE qmUserConfigs ADD CONSTRAINT PK_qmUserConfigs PRIMARY KEY (ProfileId)
GO
ALTER TABLE qmVideoControllers ADD CONSTRAINT PK_qmVideoControllers PRIMARY KEY (Id)
GO
ALTER TABLE rb_folder ADD PRIMARY KEY (folder_name, parent_id)
GO
ALTER TABLE rb_item ADD CONSTRAINT PK_rb_item PRIMARY KEY (Id)
GO

ALTER TABLE qmAlertIgnores ADD CONSTRAINT CK_qmAlertIgnores_Valid_AlertType CHECK (AlertType BETWEEN 1 AND 127)
GO
CREATE INDEX IX_qmAlerts_MachineId ON qmAlerts (MachineId)
GO
CREATE INDEX IX_qmAlerts_ItemType_AlertType_ItemId ON qmAlerts (ItemType, AlertType, ItemId)
GO
ALTER TABLE qmAppointments ADD CONSTRAINT CK_qmAppointments_IsValidDateRange CHECK (StartDate <= EndDate)
GO
CREATE INDEX IX_qmArticles_CategoryId ON qmArticles (CategoryId)
GO
ALTER TABLE qmAttachments ADD CONSTRAINT CK_qmAttachments_ValidItemType CHECK (ItemType = 'qmMessages')
GO
CREATE INDEX IX_qmAttachments_ItemId ON qmAttachments (ItemId)
GO
CREATE UNIQUE INDEX IX_qmDisks ON qmDisks (PNPDeviceId)
GO
ALTER TABLE qmGroupItems ADD CONSTRAINT CK_qmGroupItems_ValidItemType
  CHECK (ItemType IN ('qmUsers', 'qmProjects', 'qmContacts', 'qmTasks', 'rb_folder'))
GO
CREATE INDEX IX_qmGroupItems_ItemType_ItemId ON qmGroupItems (ItemType, ItemId)
GO
CREATE INDEX IX_qmGroupItems_GroupId ON qmGroupItems (GroupId)
GO
CREATE INDEX IX_qmGroupUsers_UserId ON qmGroupUsers (UserId)
GO
CREATE INDEX IX_qmGroupUsers_GroupId ON qmGroupUsers (GroupId)
GO
ALTER TABLE qmMachines ADD CONSTRAINT CK_qmMachines_ValidAlertStatus CHECK (AlertStatus IN (0, 1))
GO
CREATE INDEX IX_qmMachinesSoftware_MachineId ON qmMachinesSoftware (MachineId)
GO
CREATE INDEX IX_qmMachinesSoftware_SoftwareId ON qmMachinesSoftware (SoftwareId)
GO
ALTER TABLE qmMachinesSoftware ADD CONSTRAINT CK_qmMachinesSoftware_ValidAlertStatus CHECK (AlertStatus IN (0, 1))
GO
CREATE INDEX IX_qmMessages_FolderId ON qmMessages (FolderId)
GO
CREATE INDEX IX_qmMessages_HelpcallId ON qmMessages (HelpcallId)
GO
ALTER TABLE qmMonitors ADD CONSTRAINT CK_qmMonitors_ThreadMax CHECK (ThreadMax >= 1)
GO
CREATE UNIQUE INDEX IX_qmNetworkAdapters ON qmNetworkAdapters (PNPDeviceId)
GO
CREATE INDEX IX_qmNetworkMachines_NetworkId_RemoteName ON qmNetworkMachines (NetworkId, RemoteName)
GO
CREATE INDEX IX_qmNetworkMachines_MachineId ON qmNetworkMachines (MachineId)
GO
CREATE INDEX IX_qmPNPDevices_MachineId ON qmPNPDevices (MachineId)
GO
CREATE INDEX IX_qmPNPDevices_LocationId ON qmPNPDevices (LocationId)
GO
CREATE INDEX IX_qmPNPDevices_VendorId ON qmPNPDevices (VendorId)
GO
CREATE INDEX IX_qmPNPDevices_OriginalMachineId ON qmPNPDevices (OriginalMachineId)
GO
ALTER TABLE qmPNPDevices ADD CONSTRAINT CK_qmPNPDevices_ValidAlertStatus CHECK (AlertStatus IN (0, 1))
GO
CREATE UNIQUE INDEX IX_qmProcessors ON qmProcessors (PNPDeviceId)
GO
CREATE INDEX IX_qmReferences_ItemType_ItemId ON qmReferences (ItemType, ItemId)
GO
CREATE INDEX IX_qmReferences_RefType_RefId ON qmReferences (RefType, RefId)
GO
CREATE INDEX IX_qmSlots_MachineId ON qmSlots (MachineId)
GO
CREATE INDEX IX_qmSoftware_Product_Version ON qmSoftware (Product, Version)
GO
CREATE INDEX IX_qmSoftwareAliases_ItemId ON qmSoftwareAliases (ItemId)
GO
CREATE INDEX IX_qmTasks_ProjectId ON qmTasks (ProjectId)
GO
CREATE INDEX IX_qmTasks_AssignedToId ON qmTasks (AssignedToId)
GO
CREATE UNIQUE INDEX IX_qmUserConfigs_UserName ON qmUserConfigs (lower(UserName))
GO
CREATE UNIQUE INDEX IX_qmVideoControllers ON qmVideoControllers (PNPDeviceId)
GO
CREATE INDEX folder_idx ON rb_folder (Id)
GO
CREATE INDEX parent_idx ON rb_folder (parent_id)
GO
CREATE INDEX item_id_idx ON rb_item (Id)
GO
CREATE INDEX folder_item_name_idx ON rb_item (folder_id, item_type, item_name)
GO
