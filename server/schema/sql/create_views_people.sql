-- Views over people, help calls, stock and networks. Names, columns and column order are fixed:
-- datasets and reports select from them by name.

CREATE VIEW qmMiscellanySummary AS
SELECT i.Id, i.Description, i.SiteId, i.Total,
  coalesce(sum(l.UsageCount), 0)::integer AS InUse,
  (i.Total - coalesce(sum(l.UsageCount), 0))::integer AS Available,
  i.Threshhold
FROM qmMiscellany i LEFT JOIN qmMiscellanyLoans l ON l.MiscellanyId = i.Id
WHERE i.IsArchived = 0
GROUP BY i.Id, i.Description, i.SiteId, i.Total, i.Threshhold
GO

CREATE VIEW qmNetworkMachinesSummary AS
SELECT nm.Id, nm.NetworkId, nm.MachineId, nm.RemoteName, m.MachineName, nm.Authority,
  nm.UserName, m.UserRealName, c.FileAs AS Contact, nm.Password, nm.AlertLevel, nm.Status,
  m.AuditMethod, m.LastAudited, m.AlertStatus
FROM qmNetworkMachines nm
  LEFT JOIN qmMachines m ON m.Id = nm.MachineId
  LEFT JOIN qmContacts c ON c.Id = m.ContactId
WHERE nm.IsArchived = 0
GO

CREATE VIEW qmGroupSummary AS
SELECT g.Id, g.GroupName, count(gu.Id)::integer AS CountUsers
FROM qmGroups g LEFT JOIN qmGroupUsers gu ON gu.GroupId = g.Id
GROUP BY g.Id, g.GroupName
GO

CREATE VIEW qmUsers AS
SELECT c.Id, c.IsArchived, c.ArchivedDate, c.OwnerId, c.FileAs, c.FirstName, c.LastName,
  c.JobTitle, c.Organization, c.Email, c.WorkPhone, c.HomePhone, c.MobilePhone, c.FaxNumber,
  c.Address, c.Postal, c.Notes, c.ParentId, u.UserName, u.Password, u.SiteId, u.WebSession,
  u.WinSession, u.SOAPSession, u.MonitorSession, u.PageSize, u.ShowNavBar, u.StartPage,
  u.TimeZoneOffset, u.Signature, u.SMS
FROM qmContacts c JOIN qmUserConfigs u ON u.ProfileId = c.Id
GO

CREATE VIEW qmCustomers AS
SELECT Id, 'qmContacts'::citext AS CustomerType, CustomerAutoPriority, CustomerAutoAssignToId,
  FileAs AS CustomerName, Organization AS CustomerCompany, Email AS CustomerEmail,
  WorkPhone AS CustomerPhone
FROM qmContacts
WHERE IsCustomer = 1
UNION
SELECT Id, 'qmOrganizations'::citext, CustomerAutoPriority, CustomerAutoAssignToId,
  Description::citext, Description, RegisteredEmail, GeneralPhone
FROM qmOrganizations
WHERE IsCustomer = 1
GO

CREATE VIEW qmActivityHistory AS
SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, h.Subject AS Description,
  h.DateOpened AS ActivityDate
FROM qmReferences r JOIN qmHelpcalls h ON h.Id = r.RefId
WHERE r.RefType = 'qmHelpcalls' AND h.IsArchived = 0
UNION
SELECT r.Id, r.ItemId, r.ItemType, r.RefId, r.RefType, t.Description, t.StartDate
FROM qmReferences r JOIN qmTasks t ON t.Id = r.RefId
WHERE r.RefType = 'qmTasks' AND t.IsArchived = 0
GO

-- A message's date is turned from the server's local time into the reader's: the server's
-- present offset from UTC is taken off, then the user's (UTC minus local time, in minutes).
CREATE VIEW qmHelpcallActivity AS
SELECT msg.HelpcallId, u.ProfileId,
  CASE WHEN msg.Status IN (2, 3) THEN 0 ELSE 1 END AS ActionType,
  msg.Id AS RefId,
  (msg.DateReceived - (LOCALTIMESTAMP - (now() AT TIME ZONE 'UTC'))
    - make_interval(mins => u.TimeZoneOffset))::timestamp(3) AS ActionDate,
  msg.Subject AS Summary
FROM qmMessages msg CROSS JOIN qmUserConfigs u
WHERE msg.IsArchived = 0
UNION
SELECT r.ItemId, u.ProfileId, 2, t.Id, t.StartDate, t.Description
FROM qmReferences r
  JOIN qmTasks t ON t.Id = r.RefId
  CROSS JOIN qmUserConfigs u
WHERE r.ItemType = 'qmHelpcalls' AND r.RefType = 'qmTasks' AND t.IsArchived = 0
GO
