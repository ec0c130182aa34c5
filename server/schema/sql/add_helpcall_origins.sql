-- What a customer reads of a help call is decided by where each message and linked item came
-- from, recorded as it is filed and again when a merge moves it: CustomerCallId names the call
-- whose customer it is for, none the call it is on. A merge record keeps the subject of the call
-- merged away, under which its customer goes on writing, that customer's address as the records
-- named him when the merge was judged (CustomerAddress: empty for none or one of the help desk's own),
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
-- the call's own), the bracketed one where the text has brackets, as the portal reads it, lowered.
-- A message of a call that took such merges is filed for the first call merged into it whose
-- customer's address it names, unless it names the remaining call's customer too; its addresses
-- are the bracketed or bare words holding an at sign.
CREATE TEMPORARY TABLE merged_customers AS
SELECT g.HelpcallId, g.MergedIntoId,
       lower(substring(ExtractEmailAddress(CASE WHEN mc.Id IS NOT NULL THEN mc.Email
            WHEN mo.Id IS NOT NULL THEN mo.RegisteredEmail ELSE g.CustomerEmail END) FROM '[^\s<>()",;]+@[^\s<>()",;]+')) AS Merged,
       lower(substring(ExtractEmailAddress(CASE WHEN rc.Id IS NOT NULL THEN rc.Email
            WHEN ro.Id IS NOT NULL THEN ro.RegisteredEmail ELSE h.CustomerEmail END) FROM '[^\s<>()",;]+@[^\s<>()",;]+')) AS Remaining
FROM qmHelpcallMerges g LEFT JOIN qmHelpcalls h ON h.Id = g.MergedIntoId
LEFT JOIN qmContacts mc ON mc.Id = g.CustomerId AND mc.IsCustomer = 1 AND g.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations mo ON mo.Id = g.CustomerId AND mo.IsCustomer = 1 AND g.CustomerType = 'qmOrganizations'
LEFT JOIN qmContacts rc ON rc.Id = h.CustomerId AND rc.IsCustomer = 1 AND h.CustomerType = 'qmContacts'
LEFT JOIN qmOrganizations ro ON ro.Id = h.CustomerId AND ro.IsCustomer = 1 AND h.CustomerType = 'qmOrganizations'
GO

CREATE INDEX ON merged_customers (MergedIntoId)
GO

ANALYZE merged_customers
GO

UPDATE qmHelpcallMerges g
SET CustomerAddress = left(coalesce(c.Merged, ''), 255), SameCustomer = coalesce((c.Merged = c.Remaining)::integer, 0)
FROM merged_customers c WHERE c.HelpcallId = g.HelpcallId
GO

UPDATE qmMessages m SET CustomerCallId = coalesce(
  (SELECT min(c.HelpcallId) FROM merged_customers c
   WHERE c.MergedIntoId = s.HelpcallId AND c.Merged = ANY(s.Addresses) AND NOT coalesce(c.Remaining = ANY(s.Addresses), false)),
  s.HelpcallId)
FROM (SELECT d.Id, d.HelpcallId,
             array(SELECT lower(w[1]) FROM regexp_matches(concat_ws(',', d.Sender, d.ReplyTo, d.Recipients,
                   d.CCList, d.BCCList), '[^\s<>()",;]+@[^\s<>()",;]+', 'g') w) AS Addresses
      FROM qmMessages d WHERE d.HelpcallId IN (SELECT MergedIntoId FROM merged_customers)) s
WHERE s.Id = m.Id
GO

DROP TABLE merged_customers
GO
