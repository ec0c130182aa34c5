-- What merge_reading_functions.sql made, gone before another migration makes it again.

DROP TABLE desk_addresses
GO

DROP FUNCTION pg_temp.IsTheDesks(text, integer), pg_temp.FirstMailbox(text),
  pg_temp.Parties(integer, text, text, text, text), pg_temp.HeaderMailboxes(text)
GO
