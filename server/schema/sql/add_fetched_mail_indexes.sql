-- A mail fetch finds the mails it stored before by their unique ids, and those stored under
-- none by their date to the second among the inbox's, without reading the whole inbox.

CREATE INDEX IX_qmMessages_UID ON qmMessages (UID) WHERE UID IS NOT NULL
GO
CREATE INDEX IX_qmMessages_Inbox_DateSent ON qmMessages (date_trunc('second', DateSent)) WHERE FolderId = -1
GO
