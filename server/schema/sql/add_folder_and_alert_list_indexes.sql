-- A folder's messages newest first, with the row id breaking ties, read a page through an
-- index. Only live messages are listed, so only they are indexed.

CREATE INDEX IX_qmMessages_Folder_List ON qmMessages (FolderId, DateSent DESC, Id) WHERE IsArchived = 0
GO
