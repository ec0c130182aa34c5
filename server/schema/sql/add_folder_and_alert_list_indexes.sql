-- A folder's messages newest first and the alerts oldest first, each with the row id breaking
-- ties, read a page through an index. Only live messages are listed, and the alerts list leaves
-- out appointments' reminders (AlertType 3), so only those are indexed.

CREATE INDEX IX_qmMessages_Folder_List ON qmMessages (FolderId, DateSent DESC, Id) WHERE IsArchived = 0
GO
CREATE INDEX IX_qmAlerts_List ON qmAlerts (AlertTimeInfo, Id) WHERE AlertType <> 3
GO

-- The same rows as the union of one selection per kind of item, made as one selection over the
-- alerts: a union of three reads of the alerts cannot be read in the alerts' order from one
-- index. An alert's kind picks the one item it can be (the other joins find nothing), so no
-- alert is listed twice.
CREATE OR REPLACE VIEW qmAlertSummary AS
SELECT a.Id, a.MachineId, m.MachineName, a.ItemId, a.ItemType, a.ItemDescription, a.AlertType,
  a.OldValue, a.NewValue, a.ValueType, a.AlertTimeInfo, a.Email, a.SMS, a.Sent, a.RemindMe,
  a.IsSuppressed, coalesce(d.WmiId, ms.WmiId)::varchar AS WmiId
FROM qmAlerts a
  JOIN qmMachines m ON m.Id = a.MachineId
  LEFT JOIN qmPNPDevices d ON d.Id = CASE a.ItemType
    WHEN 'qmPNPDevices' THEN a.ItemId
    WHEN 'qmPNPDevicesDisks' THEN (SELECT PNPDeviceId FROM qmDisks WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesNetworkAdapters' THEN (SELECT PNPDeviceId FROM qmNetworkAdapters WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesProcessors' THEN (SELECT PNPDeviceId FROM qmProcessors WHERE Id = a.ItemId)
    WHEN 'qmPNPDevicesVideoControllers' THEN (SELECT PNPDeviceId FROM qmVideoControllers WHERE Id = a.ItemId)
  END
  LEFT JOIN qmMachinesSoftware ms ON a.ItemType = 'qmMachinesSoftwareEx' AND ms.Id = a.ItemId
WHERE CASE a.ItemType
    WHEN 'qmMachines' THEN m.IsArchived = 0
    WHEN 'qmMachinesSoftwareEx' THEN ms.IsArchived = 0
    ELSE d.Id IS NOT NULL AND coalesce(d.IsArchived, 0) = 0
  END
GO
