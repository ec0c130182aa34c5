-- The customer of a call merged away is known by the address his merge record kept, the one his
-- call was opened under (unless it is the help desk's own), as the server now records it when it
-- judges a merge: the filing of the merges made before origins were recorded knew him only by his
-- contact's or organisation's address as it was then. The messages filed for a call that took
-- other customers' calls are filed again as the server files mail coming there: for the merged
-- customer who wrote it by his own address, else for the first one its parties name (the writer of
-- mail received, its Reply-To and those it was written to; those the help desk wrote to) while
-- they do not name the call's own customer, whose own mail stays his. This takes back from him what
-- the earlier versions filed for him by other rules (a message put on his call by hand), and gives
-- the other customers what their recorded addresses name, whenever it came.
--
-- A message moved to another call keeps, in MovedFromCustomerCallId, the call it was filed for
-- before it was first moved, so that the move's undo files it there again. Later mail is looked up
-- by its addresses, and the merges' tables bump their write generations, so that a server may keep
-- what it read of them.

ALTER TABLE qmMessages ADD COLUMN MovedFromCustomerCallId integer NULL
GO

INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address)
SELECT g.HelpcallId, left(k.Address, 255)
FROM qmHelpcallMerges g LEFT JOIN qmHelpcalls h ON h.Id = g.MergedIntoId
LEFT JOIN qmContacts rc ON rc.Id = h.CustomerId AND rc.IsCustomer = 1 AND h.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations ro ON ro.Id = h.CustomerId AND ro.IsCustomer = 1 AND h.CustomerType = 'qmOrganizations'
CROSS JOIN LATERAL (SELECT pg_temp.FirstMailbox(g.CustomerEmail) AS Address,
                           pg_temp.FirstMailbox(CASE WHEN rc.Id IS NOT NULL THEN rc.Email
                                WHEN ro.Id IS NOT NULL THEN ro.RegisteredEmail ELSE h.CustomerEmail END) AS Remaining) k
WHERE g.SameCustomer = 0 AND k.Address IS NOT NULL AND k.Address IS DISTINCT FROM k.Remaining
  AND NOT pg_temp.IsTheDesks(k.Address, g.MergedIntoId)
ON CONFLICT DO NOTHING
GO

CREATE INDEX IX_qmHelpcallMergeAddresses_Address ON qmHelpcallMergeAddresses (Address)
GO

-- The customer of each call that took another customer's call: none where he is the help desk.
CREATE TEMPORARY TABLE readers AS
SELECT r.Id, CASE WHEN NOT pg_temp.IsTheDesks(r.Reader, r.Id) THEN r.Reader END AS Reader
FROM (SELECT h.Id, pg_temp.FirstMailbox(CASE WHEN rc.Id IS NOT NULL THEN rc.Email
                   WHEN ro.Id IS NOT NULL THEN ro.RegisteredEmail ELSE h.CustomerEmail END) AS Reader
      FROM qmHelpcalls h
      LEFT JOIN qmContacts rc ON rc.Id = h.CustomerId AND rc.IsCustomer = 1 AND h.CustomerType = 'qmContacts'
      LEFT JOIN qmOrganizations ro ON ro.Id = h.CustomerId AND ro.IsCustomer = 1 AND h.CustomerType = 'qmOrganizations'
      WHERE h.Id IN (SELECT MergedIntoId FROM qmHelpcallMerges WHERE SameCustomer = 0)) r
GO

-- Each message filed for such a call, its addresses read once; its merged customer is looked up
-- by them, as the server looks him up.
CREATE TEMPORARY TABLE filed AS
SELECT d.Id, d.HelpcallId, r.Reader,
       CASE WHEN d.Status NOT IN (2, 3, 6, 7) THEN pg_temp.FirstMailbox(d.Sender) END AS Writer,
       array(SELECT p.Address FROM pg_temp.HeaderMailboxes(
               CASE WHEN d.Status IN (2, 3, 6, 7) THEN concat_ws(',', d.Recipients, d.CCList, d.BCCList)
               ELSE concat_ws(',', d.Sender, d.ReplyTo, d.Recipients, d.CCList) END) p) AS Parties
FROM qmMessages d JOIN readers r ON r.Id = d.HelpcallId
WHERE coalesce(d.CustomerCallId, d.HelpcallId) = d.HelpcallId
GO

UPDATE qmMessages m SET CustomerCallId = n.HelpcallId
FROM (SELECT f.Id, coalesce(
        (SELECT min(g.HelpcallId) FROM qmHelpcallMergeAddresses a
         JOIN qmHelpcallMerges g ON g.HelpcallId = a.HelpcallId AND g.MergedIntoId = f.HelpcallId AND g.SameCustomer = 0
                                AND g.CustomerAddress = a.Address
         WHERE a.Address = left(f.Writer, 255) AND f.Writer IS DISTINCT FROM f.Reader),
        (SELECT min(g.HelpcallId) FROM qmHelpcallMergeAddresses a
         JOIN qmHelpcallMerges g ON g.HelpcallId = a.HelpcallId AND g.MergedIntoId = f.HelpcallId AND g.SameCustomer = 0
         WHERE a.Address IN (SELECT left(x, 255) FROM unnest(f.Parties) x)
           AND NOT coalesce(f.Reader = ANY(f.Parties), false))) AS HelpcallId
      FROM filed f) n
WHERE m.Id = n.Id AND n.HelpcallId IS NOT NULL
GO

DROP TABLE filed, readers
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
