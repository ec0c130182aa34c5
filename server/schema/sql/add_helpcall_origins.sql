-- What a customer reads of a help call is decided by where each message and linked item came
-- from, recorded as it is filed and again when a merge moves it: CustomerCallId names the call
-- whose customer it is for, none the call it is on. A merge record keeps the subject of the call
-- merged away, under which its customer goes on writing, that customer's address as the records
-- named him when the merge was judged (CustomerAddress: empty for none),
-- by which later mail on the remaining call is filed for him, and whether he was the remaining
-- call's customer (SameCustomer); both are none from the merge until it is judged.

ALTER TABLE qmMessages ADD COLUMN CustomerCallId integer NULL
GO

ALTER TABLE qmReferences ADD COLUMN CustomerCallId integer NULL
GO

ALTER TABLE qmHelpcallMerges
  ADD COLUMN Subject varchar(255) NULL,
  ADD COLUMN CustomerAddress varchar(255) NULL,
  ADD COLUMN SameCustomer smallint NULL
GO

-- Every address the customer of a call merged away was known by when his merge was judged (his
-- recorded address, the parties of the messages filed for his call, his contact's or
-- organisation's addresses), lowered, without the help desk's own or the remaining call's
-- customer's: later mail on the remaining call by or to one of them is his.
CREATE TABLE qmHelpcallMergeAddresses (
  HelpcallId integer NOT NULL REFERENCES qmHelpcallMerges (HelpcallId) ON DELETE CASCADE,
  Address varchar(255) NOT NULL,
  CONSTRAINT PK_qmHelpcallMergeAddresses PRIMARY KEY (HelpcallId, Address)
)
GO

-- The earlier merges left the call's subject in their note on the call that remains.
UPDATE qmHelpcallMerges g SET Subject = n.Subject
FROM (SELECT DISTINCT ON (t.Number) t.Number, t.Subject
      FROM (SELECT substring(m.Subject FROM '^Merged help call ([0-9]{1,9}): ')::integer AS Number,
                   substr(m.Subject, strpos(m.Subject, ': ') + 2) AS Subject, m.Id
            FROM qmMessages m WHERE m.FolderId IS NULL) t
      WHERE t.Number IS NOT NULL ORDER BY t.Number, t.Id) n
WHERE n.Number = g.HelpcallId
GO

-- The earlier merges are filed once by the rule the portal read them by: the address of each
-- customer, as the records name him now (the contact's or organisation's a call is linked to, else
-- the call's own), its first mailbox, as the portal reads it. The remaining call's customer is the
-- reader of what names him (Reader) unless his address is one of the help desk's own.
CREATE TEMPORARY TABLE merged_customers AS
SELECT g.HelpcallId, g.MergedIntoId,
       pg_temp.FirstMailbox(CASE WHEN mc.Id IS NOT NULL THEN mc.Email
            WHEN mo.Id IS NOT NULL THEN mo.RegisteredEmail ELSE g.CustomerEmail END) AS Merged,
       pg_temp.FirstMailbox(CASE WHEN rc.Id IS NOT NULL THEN rc.Email
            WHEN ro.Id IS NOT NULL THEN ro.RegisteredEmail ELSE h.CustomerEmail END) AS Remaining,
       NULL::text AS Reader
FROM qmHelpcallMerges g LEFT JOIN qmHelpcalls h ON h.Id = g.MergedIntoId
LEFT JOIN qmContacts mc ON mc.Id = g.CustomerId AND mc.IsCustomer = 1 AND g.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations mo ON mo.Id = g.CustomerId AND mo.IsCustomer = 1 AND g.CustomerType = 'qmOrganizations'
LEFT JOIN qmContacts rc ON rc.Id = h.CustomerId AND rc.IsCustomer = 1 AND h.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations ro ON ro.Id = h.CustomerId AND ro.IsCustomer = 1 AND h.CustomerType = 'qmOrganizations'
GO

UPDATE merged_customers SET Reader = Remaining WHERE NOT pg_temp.IsTheDesks(Remaining, MergedIntoId)
GO

CREATE INDEX ON merged_customers (MergedIntoId)
GO

ANALYZE merged_customers
GO

UPDATE qmHelpcallMerges g
SET CustomerAddress = left(coalesce(c.Merged, ''), 255), SameCustomer = coalesce((c.Merged = c.Remaining)::integer, 0)
FROM merged_customers c WHERE c.HelpcallId = g.HelpcallId
GO

-- The addresses the records know each other customer by: his own, and his contact's or
-- organisation's, neither the reader's nor the help desk's own.
INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address)
SELECT DISTINCT c.HelpcallId, left(k.Address, 255)
FROM merged_customers c JOIN qmHelpcallMerges g ON g.HelpcallId = c.HelpcallId AND g.SameCustomer = 0
LEFT JOIN qmContacts mc ON mc.Id = g.CustomerId AND g.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations mo ON mo.Id = g.CustomerId AND g.CustomerType = 'qmOrganizations'
CROSS JOIN LATERAL (VALUES (c.Merged, true), (pg_temp.FirstMailbox(mc.Email), false),
                           (pg_temp.FirstMailbox(mo.SupportEmail), false),
                           (pg_temp.FirstMailbox(mo.RegisteredEmail), false)) AS k(Address, HisOwn)
WHERE k.Address IS NOT NULL AND k.Address IS DISTINCT FROM c.Reader
  AND (k.HisOwn OR NOT pg_temp.IsTheDesks(k.Address, c.MergedIntoId))
GO

ANALYZE qmHelpcallMergeAddresses
GO

-- A message of a call that took such merges is filed for the first call merged into it one of
-- whose customer's addresses any of its headers names (what the portal hid from the reader
-- before), unless its parties name the reader.
UPDATE qmMessages m SET CustomerCallId = coalesce(
  (SELECT min(a.HelpcallId) FROM merged_customers c JOIN qmHelpcallMergeAddresses a ON a.HelpcallId = c.HelpcallId
   WHERE c.MergedIntoId = s.HelpcallId AND a.Address IN (SELECT unnest(s.Named))
     AND NOT coalesce(c.Reader = ANY(s.Parties), false)),
  s.HelpcallId)
FROM (SELECT d.Id, d.HelpcallId,
             array(SELECT h.Address FROM pg_temp.HeaderMailboxes(
                     concat_ws(',', d.Sender, d.ReplyTo, d.Recipients, d.CCList, d.BCCList)) h) AS Named,
             array(SELECT p.Address FROM pg_temp.Parties(d.Status, d.Sender, d.Recipients, d.CCList, d.BCCList) p)
               AS Parties
      FROM qmMessages d WHERE d.HelpcallId IN (SELECT MergedIntoId FROM merged_customers)) s
WHERE s.Id = m.Id
GO

-- The parties of the messages filed for his call whose parties name him are his addresses too, but
-- for the help desk's own: a colleague copying him is not he.
INSERT INTO qmHelpcallMergeAddresses (HelpcallId, Address)
SELECT DISTINCT c.HelpcallId, left(p.Address, 255)
FROM merged_customers c JOIN qmMessages m ON m.HelpcallId = c.MergedIntoId AND m.CustomerCallId = c.HelpcallId
CROSS JOIN LATERAL (SELECT array(SELECT x.Address FROM pg_temp.Parties(m.Status, m.Sender, m.Recipients, m.CCList,
                                                                       m.BCCList) x) AS Addresses) q
CROSS JOIN LATERAL unnest(q.Addresses) AS p(Address)
WHERE EXISTS (SELECT 1 FROM qmHelpcallMergeAddresses a
              WHERE a.HelpcallId = c.HelpcallId AND a.Address IN (SELECT unnest(q.Addresses)))
  AND p.Address IS DISTINCT FROM c.Reader AND NOT pg_temp.IsTheDesks(p.Address, c.MergedIntoId)
ON CONFLICT DO NOTHING
GO

DROP TABLE merged_customers
GO
