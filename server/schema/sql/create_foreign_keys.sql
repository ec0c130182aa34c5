-- Foreign keys. Without a delete rule a key refuses to delete a row still referenced. The
-- category and project trees delete their subtrees through their parent keys.

ALTER TABLE qmAlerts ADD CONSTRAINT FK_qmAlerts_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmAppointments ADD CONSTRAINT FK_qmAppointments_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId) ON DELETE CASCADE
GO
ALTER TABLE qmArticles ADD CONSTRAINT FK_qmArticles_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmCategories ADD CONSTRAINT FK_qmCategories_ParentExists
  FOREIGN KEY (ParentId) REFERENCES qmCategories (Id) ON DELETE CASCADE
GO
ALTER TABLE qmContacts ADD CONSTRAINT FK_qmContacts_CustomerAutoAssignToIdExists
  FOREIGN KEY (CustomerAutoAssignToId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmContacts ADD CONSTRAINT FK_qmContacts_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmDisks ADD CONSTRAINT FK_qmDisks_qmPNPDevices
  FOREIGN KEY (PNPDeviceId) REFERENCES qmPNPDevices (Id) ON DELETE CASCADE
GO
ALTER TABLE qmFolders ADD CONSTRAINT FK_qmFolders_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmGroupItems ADD CONSTRAINT FK_qmGroupItems_GroupIdExists
  FOREIGN KEY (GroupId) REFERENCES qmGroups (Id) ON DELETE CASCADE
GO
ALTER TABLE qmGroupUsers ADD CONSTRAINT FK_qmGroupUsers_GroupIdExists
  FOREIGN KEY (GroupId) REFERENCES qmGroups (Id) ON DELETE CASCADE
GO
ALTER TABLE qmGroupUsers ADD CONSTRAINT FK_qmGroupUsers_UserIDExists
  FOREIGN KEY (UserId) REFERENCES qmUserConfigs (ProfileId) ON DELETE CASCADE
GO
ALTER TABLE qmHelpcalls ADD CONSTRAINT FK_qmHelpcalls_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmMachines ADD CONSTRAINT FK_qmMachines_qmOrganizations
  FOREIGN KEY (VendorId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmMachines ADD CONSTRAINT FK_qmMachines_qmOrganizations1
  FOREIGN KEY (LocationId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmMachines ADD CONSTRAINT FK_qmMachines_qmUserConfigs
  FOREIGN KEY (ContactId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmMachinesSoftware ADD CONSTRAINT FK_qmMachinesSoftware_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmMachinesSoftware ADD CONSTRAINT FK_qmMachinesSoftware_qmSoftware
  FOREIGN KEY (SoftwareId) REFERENCES qmSoftware (Id) ON DELETE CASCADE
GO
ALTER TABLE qmMiscellany ADD CONSTRAINT FK_qmMiscellany_qmOrganizations
  FOREIGN KEY (SiteId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmMiscellanyLoans ADD CONSTRAINT FK_qmMiscellanyLoans_qmMiscellany
  FOREIGN KEY (MiscellanyId) REFERENCES qmMiscellany (Id) ON DELETE CASCADE
GO
ALTER TABLE qmModuleUsers ADD CONSTRAINT FK_qmModuleUsers_qmUserConfigs
  FOREIGN KEY (UserId) REFERENCES qmUserConfigs (ProfileId) ON DELETE CASCADE
GO
ALTER TABLE qmMonitors ADD CONSTRAINT FK_qmMonitors_qmNetworks
  FOREIGN KEY (NetworkId) REFERENCES qmNetworks (Id) ON DELETE CASCADE
GO
ALTER TABLE qmNetworkAdapters ADD CONSTRAINT FK_qmNetworkAdapters_qmPNPDevices
  FOREIGN KEY (PNPDeviceId) REFERENCES qmPNPDevices (Id) ON DELETE CASCADE
GO
ALTER TABLE qmNetworkMachines ADD CONSTRAINT FK_qmNetworkMachines_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmNetworkMachines ADD CONSTRAINT FK_qmNetworkMachines_qmNetworks
  FOREIGN KEY (NetworkId) REFERENCES qmNetworks (Id) ON DELETE CASCADE
GO
ALTER TABLE qmNetworks ADD CONSTRAINT FK_qmNetworks_qmOrganizations
  FOREIGN KEY (LocationId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmOrganizations ADD CONSTRAINT FK_qmOrganizations_CustomerAutoAssignToIdExists
  FOREIGN KEY (CustomerAutoAssignToId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmPNPDevices ADD CONSTRAINT FK_qmPNPDevices_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmPNPDevices ADD CONSTRAINT FK_qmPNPDevices_qmOrganizations
  FOREIGN KEY (VendorId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmPNPDevices ADD CONSTRAINT FK_qmPNPDevices_qmOrganizations1
  FOREIGN KEY (LocationId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmProcessors ADD CONSTRAINT FK_qmProcessors_qmPNPDevices
  FOREIGN KEY (PNPDeviceId) REFERENCES qmPNPDevices (Id) ON DELETE CASCADE
GO
ALTER TABLE qmProjects ADD CONSTRAINT FK_qmProjects_OwnerIdExists
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
-- Deleting a project deletes its subtree, and the tasks with it; there is nothing else to clear.
ALTER TABLE qmProjects ADD CONSTRAINT FK_qmProjects_ParentExists
  FOREIGN KEY (ParentId) REFERENCES qmProjects (Id) ON DELETE CASCADE
GO
ALTER TABLE qmSlots ADD CONSTRAINT FK_qmSlots_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmSnapshots ADD CONSTRAINT FK_qmSnapshots_qmMachines
  FOREIGN KEY (MachineId) REFERENCES qmMachines (Id) ON DELETE CASCADE
GO
ALTER TABLE qmSoftwareAliases ADD CONSTRAINT FK_qmSoftwareAliases_qmSoftwareExists
  FOREIGN KEY (ItemId) REFERENCES qmSoftware (Id) ON DELETE CASCADE
GO
ALTER TABLE qmSoftwareItems ADD CONSTRAINT FK_qmSoftwareItems_qmOrganizations
  FOREIGN KEY (LocationId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmSoftwareItems ADD CONSTRAINT FK_qmSoftwareItems_qmOrganizations1
  FOREIGN KEY (VendorId) REFERENCES qmOrganizations (Id)
GO
ALTER TABLE qmSoftwareItems ADD CONSTRAINT FK_qmSoftwareItems_qmSoftware
  FOREIGN KEY (SoftwareId) REFERENCES qmSoftware (Id) ON DELETE CASCADE
GO
ALTER TABLE qmTasks ADD CONSTRAINT FK_qmTasks_qmProjects
  FOREIGN KEY (ProjectId) REFERENCES qmProjects (Id) ON DELETE CASCADE
GO
ALTER TABLE qmTasks ADD CONSTRAINT FK_qmTasks_qmUserConfigs
  FOREIGN KEY (OwnerId) REFERENCES qmUserConfigs (ProfileId)
GO
ALTER TABLE qmUserConfigs ADD CONSTRAINT FK_qmUserConfigs_ProfileIdExists
  FOREIGN KEY (ProfileId) REFERENCES qmContacts (Id)
GO
