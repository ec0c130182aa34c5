-- The main lists page in their default order (help calls newest first, machines by name, a
-- machine's software by description) with the row id breaking ties, and
-- read the last page backwards through the same index. Help calls are also listed per
-- assignee. Only live rows are listed, so only they are indexed.

CREATE INDEX IX_qmHelpcalls_List ON qmHelpcalls (DateOpened DESC, Id) WHERE IsArchived = 0
GO
CREATE INDEX IX_qmHelpcalls_AssignedTo_List ON qmHelpcalls (AssignedToId, DateOpened DESC, Id) WHERE IsArchived = 0
GO
CREATE INDEX IX_qmMachines_List ON qmMachines (MachineName, Id) WHERE IsArchived = 0
GO
CREATE INDEX IX_qmMachinesSoftware_List ON qmMachinesSoftware (MachineId, Description, Id) WHERE IsArchived = 0
GO
