-- A fetched mail is found again by what it carries, whatever the server's zone and however the
-- mailbox numbers it: by its Date in UTC to the second (MailDate; a mail without a usable Date
-- has the moment it was fetched there, which "Delete Mail" counts from) or, without a Date, by
-- its size (MailSize, null for a mail with a Date); and by every unique id the mailbox gave it,
-- the first in UID and the others (of a copy, or after the mailbox renewed its ids) in
-- qmMessageUIDs.

ALTER TABLE qmMessages ADD MailDate timestamp(0) NULL, ADD MailSize integer NULL
GO
-- The mails stored before took their dates in the server's local time: read in its zone now.
UPDATE qmMessages
SET MailDate = (date_trunc('second', DateSent) AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC'
WHERE (FolderId = -1 OR UID IS NOT NULL) AND DateSent IS NOT NULL
GO
DROP INDEX IX_qmMessages_Inbox_DateSent
GO
CREATE INDEX IX_qmMessages_Inbox_MailDate ON qmMessages (MailDate) WHERE FolderId = -1 AND MailSize IS NULL
GO
CREATE INDEX IX_qmMessages_Inbox_MailSize ON qmMessages (MailSize) WHERE FolderId = -1
GO

CREATE TABLE qmMessageUIDs (
  UID varchar(70) NOT NULL,
  MessageId integer NOT NULL,
  CONSTRAINT PK_qmMessageUIDs PRIMARY KEY (UID),
  CONSTRAINT FK_qmMessageUIDs_qmMessages FOREIGN KEY (MessageId) REFERENCES qmMessages (Id) ON DELETE CASCADE
)
GO
CREATE INDEX IX_qmMessageUIDs_MessageId ON qmMessageUIDs (MessageId)
GO
CREATE TRIGGER qmTableGeneration AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON qmMessageUIDs
  FOR EACH STATEMENT EXECUTE FUNCTION qmTableGenerations_Bump()
GO
ALTER TABLE qmMessageUIDs ENABLE ALWAYS TRIGGER qmTableGeneration
GO
