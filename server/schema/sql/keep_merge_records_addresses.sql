-- The customer of a call merged away is known by the address his merge record kept, the one his
-- call was opened under (unless it is the help desk's own), as the server now records it when it
-- judges a merge: the filing of the merges made before origins were recorded knew him only by his
-- contact's or organisation's address as it was then. A message filed for the remaining call that
-- names that address among its parties as the server reads them (the writer of mail received, its
-- Reply-To and those it was written to; those the help desk wrote to), and not the remaining
-- call's customer, is filed for him, as it would be if it came today: any message of a merge made
-- before origins were recorded (which were all filed by their addresses), the mail since the merge
-- of one the server judged. Later mail is looked up by its addresses, and the merges' tables bump
-- their write generations, so that a server may keep what it read of them.

CREATE TEMPORARY TABLE kept_addresses AS
SELECT g.HelpcallId, g.MergedIntoId, left(k.Address, 255) AS Address, k.Remaining,
       CASE WHEN g.MergedDate >= (SELECT AppliedDate FROM qmSchemaVersion WHERE Version = 24) THEN g.MergedDate
       END AS FiledSince
FROM qmHelpcallMerges g LEFT JOIN qmHelpcalls h ON h.Id = g.MergedIntoId
LEFT JOIN qmContacts rc ON rc.Id = h.CustomerId AND rc.IsCustomer = 1 AND h.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations ro ON ro.Id = h.CustomerId AND ro.IsCustomer = 1 AND h.CustomerType = 'qmOrganizations'
CROSS JOIN LATERAL (SELECT pg_temp.FirstMailbox(g.CustomerEmail) AS Address,
                           pg_temp.FirstMailbox(CASE WHEN rc.Id IS NOT NULL THEN rc.Email
                                WHEN ro.Id IS NOT NULL THEN ro.RegisteredEmail ELSE h.CustomerEmail END) AS Remaining) k
WHERE g.SameCustomer = 0 AND k.Address IS NOT NULL AND k.Address IS DISTINCT FROM k.Remaining
  AND NOT pg_temp.IsTheDesks(k.Address, g.MergedIntoId)
  AND NOT EXISTS (SELECT 1 FROM qmHelpcallMergeAddresses a WHERE a.HelpcallId = g.HelpcallId
                  AND a.Address = left(k.Address, 255))
GO

INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address) SELECT HelpcallId, Address FROM kept_addresses
GO

UPDATE qmMessages m SET CustomerCallId = n.HelpcallId
FROM (SELECT DISTINCT ON (d.Id) d.Id, k.HelpcallId
      FROM kept_addresses k
      JOIN qmMessages d ON d.HelpcallId = k.MergedIntoId AND coalesce(d.CustomerCallId, d.HelpcallId) = d.HelpcallId
                       AND (k.FiledSince IS NULL OR d.DateReceived > k.FiledSince)
      CROSS JOIN LATERAL (SELECT array(SELECT p.Address FROM pg_temp.HeaderMailboxes(
                                 CASE WHEN d.Status IN (2, 3, 6, 7) THEN concat_ws(',', d.Recipients, d.CCList, d.BCCList)
                                 ELSE concat_ws(',', d.Sender, d.ReplyTo, d.Recipients, d.CCList) END) p) AS Parties) q
      WHERE k.Address = ANY(q.Parties) AND NOT coalesce(k.Remaining = ANY(q.Parties), false)
      ORDER BY d.Id, k.HelpcallId) n
WHERE m.Id = n.Id
GO

DROP TABLE kept_addresses
GO

CREATE INDEX IX_qmHelpcallMergeAddresses_Address ON qmHelpcallMergeAddresses (Address)
GO

CREATE TRIGGER qmTableGeneration AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON qmHelpcallMerges
  FOR EACH STATEMENT EXECUTE FUNCTION qmTableGenerations_Bump()
GO

ALTER TABLE qmHelpcallMerges ENABLE ALWAYS TRIGGER qmTableGeneration
GO

CREATE TRIGGER qmTableGeneration AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON qmHelpcallMergeAddresses
  FOR EACH STATEMENT EXECUTE FUNCTION qmTableGenerations_Bump()
GO

ALTER TABLE qmHelpcallMergeAddresses ENABLE ALWAYS TRIGGER qmTableGeneration
GO
