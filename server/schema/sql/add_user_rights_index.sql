-- Every call's session check reads the rights its user holds now: they are found by user, and
-- read from the index alone.

CREATE INDEX IX_qmModuleUsers_UserId ON qmModuleUsers (UserId, ModuleCode)
GO
