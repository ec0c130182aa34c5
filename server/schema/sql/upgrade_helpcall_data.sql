-- Help calls kept by earlier versions: a closed call has status 1, and a call without any
-- customer data takes it from the sender of one of its messages (the earliest) that is not in
-- the help-desk sent items (-2) and whose sender never wrote a message found there.

UPDATE qmHelpcalls SET Status = 1 WHERE Closed = 1 AND Status <> 1
GO

-- The name is cut to the column's 80 characters: the full sender stays in the message.
UPDATE qmHelpcalls h
SET CustomerName = left(nullif(ExtractRealName(m.Sender), ''), 80),
    CustomerEmail = ExtractEmailAddress(m.Sender),
    CustomerCompany = m.Organization
FROM (
  SELECT DISTINCT ON (msg.HelpcallId) msg.HelpcallId, msg.Sender, msg.Organization
  FROM qmMessages msg
  WHERE msg.FolderId <> -2 AND msg.Sender IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM qmMessages sent WHERE sent.FolderId = -2 AND sent.Sender = msg.Sender)
  ORDER BY msg.HelpcallId, msg.Id
) m
WHERE m.HelpcallId = h.Id AND h.CustomerId IS NULL
  AND coalesce(h.CustomerName, '') = '' AND coalesce(h.CustomerEmail, '') = ''
  AND coalesce(h.CustomerCompany, '') = '' AND coalesce(h.CustomerPhone, '') = ''
GO
