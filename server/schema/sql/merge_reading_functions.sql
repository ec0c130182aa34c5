-- How the migrations that file merged help calls read a message's addresses, as the server reads
-- them, and the help desk's own addresses, which make nobody a reader. Each such migration runs
-- this first and drop_merge_reading_functions.sql last.

-- The addresses of the mailboxes a header text names, as the server reads them: a display name
-- (quoted, or a bare word before a bracketed address) or a comment is none, whatever it spells, a
-- bracketed address or a bare one (a quoted local part included) is one, without a source route,
-- a trailing dot or blanks around its '@'; lowered as the server folds addresses (ASCII letters
-- only). Each part is matched in one pass, whatever the text.
CREATE FUNCTION pg_temp.HeaderMailboxes(aText text) RETURNS TABLE (Address text, Place bigint)
LANGUAGE sql IMMUTABLE AS $$
  SELECT a.Address, w.n
  FROM regexp_matches(aText, '"(?:[^"\\]|\\.)*"(?!\s*@)|\([^()]*\)|<([^<>]*)>|((?:"(?:[^"\\]|\\.)*"|[^\s<>()",;:@]+)\s*@\s*[^\s<>()",;:@]+)(?![^\s<>()",;:@]*\s*<)', 'g')
       WITH ORDINALITY AS w(m, n)
  CROSS JOIN LATERAL (SELECT lower(rtrim(regexp_replace(regexp_replace(btrim(coalesce(w.m[1], w.m[2])), '^@[^:]*:', ''),
                                                        '\s*@\s*', '@'), '.') COLLATE "C") AS Address) a
  WHERE a.Address <> ''
$$
GO

-- A message's parties, as the server reads them: the recipients of the mail the help desk sent,
-- queued, resent or drafted, the writer of any other.
CREATE FUNCTION pg_temp.Parties(aStatus integer, aSender text, aRecipients text, aCC text, aBCC text)
RETURNS TABLE (Address text, Place bigint)
LANGUAGE sql IMMUTABLE AS $$
  SELECT * FROM pg_temp.HeaderMailboxes(CASE WHEN aStatus IN (2, 3, 6, 7)
                                        THEN concat_ws(',', aRecipients, aCC, aBCC) ELSE aSender END)
$$
GO

CREATE FUNCTION pg_temp.FirstMailbox(aText text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT Address FROM pg_temp.HeaderMailboxes(aText) ORDER BY Place LIMIT 1
$$
GO

-- The help desk's own addresses: its users', for every call, and the senders of its mail on each
-- call that took merges. They make nobody a reader. (Those its settings name are the server's,
-- in settings.ini, which a migration cannot read.)
CREATE TEMPORARY TABLE desk_addresses AS
SELECT NULL::integer AS MergedIntoId, pg_temp.FirstMailbox(Email) AS Address FROM qmUsers WHERE Email IS NOT NULL
UNION SELECT d.HelpcallId, pg_temp.FirstMailbox(d.Sender) FROM qmMessages d
WHERE d.Status IN (2, 3, 6, 7) AND d.HelpcallId IN (SELECT MergedIntoId FROM qmHelpcallMerges)
GO

CREATE INDEX ON desk_addresses (Address)
GO

ANALYZE desk_addresses
GO

-- Whether the address is one of the help desk's own on the call.
CREATE FUNCTION pg_temp.IsTheDesks(aAddress text, aCall integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM desk_addresses o
                 WHERE o.Address = aAddress AND coalesce(o.MergedIntoId, aCall) = aCall)
$$
GO
