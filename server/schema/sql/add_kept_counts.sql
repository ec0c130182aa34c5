-- The lists' totals, kept exact by the writes themselves. For a table whose lists show its rows
-- that are not archived, qmKeptCounts holds how many such rows there are for each pair of values
-- of two of its columns (the Key columns, named by its triggers' arguments; none: the table
-- whole). Every statement adds, in the writing transaction, what it moved into or out of each
-- pair as its transition tables show: a rollback or a rolled-back savepoint takes it back with
-- the rows, and every server that shares the database reads the same totals. A pair's count is
-- the sum over its slots; a writer takes any slot row that no other open transaction holds, or
-- adds one, so writers never wait on each other's row nor deadlock over two pairs.

CREATE TABLE qmKeptCounts (
  TableName text NOT NULL,
  Key1 integer NULL,
  Key2 integer NULL,
  Slot smallint NOT NULL,
  Rows bigint NOT NULL,
  CONSTRAINT UQ_qmKeptCounts UNIQUE NULLS NOT DISTINCT (TableName, Key1, Key2, Slot)
)
GO

-- A table's counts hold while its counting triggers are the ones they were counted under: a write
-- made while one was disabled, or before it fired also under the replica role, is not in them.
CREATE TABLE qmKeptCountTables (
  TableName text NOT NULL CONSTRAINT PK_qmKeptCountTables PRIMARY KEY,
  Triggers text NULL
)
GO

CREATE FUNCTION qmKeptCounts_Add(t text, k1 integer, k2 integer, n bigint) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  LOOP
    UPDATE qmKeptCounts SET Rows = Rows + n
      WHERE ctid = (SELECT ctid FROM qmKeptCounts
                    WHERE TableName = t AND Key1 IS NOT DISTINCT FROM k1 AND Key2 IS NOT DISTINCT FROM k2
                    LIMIT 1 FOR UPDATE SKIP LOCKED);
    EXIT WHEN FOUND;
    -- Every slot is held by another writer (or there is none yet): a new one, at a random number
    -- so that two such writers seldom pick the same.
    INSERT INTO qmKeptCounts (TableName, Key1, Key2, Slot, Rows)
      VALUES (t, k1, k2, floor(random() * 32767)::smallint, n)
      ON CONFLICT DO NOTHING;
    EXIT WHEN FOUND;
  END LOOP;
END
$$
GO

-- The key columns of a row of the statement's transition tables, as the triggers' arguments name them.
CREATE FUNCTION qmKeptCounts_Keys(key1 text, key2 text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT format('%s::integer, %s::integer', coalesce(quote_ident(lower(key1)), 'NULL'),
                coalesce(quote_ident(lower(key2)), 'NULL'))
$$
GO

CREATE FUNCTION qmKeptCounts_Keep() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  keys text := qmKeptCounts_Keys(TG_ARGV[0], TG_ARGV[1]);
  moved text;
  pair record;
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    -- Truncating waited for every open writer of the table: no one holds its slots.
    DELETE FROM qmKeptCounts WHERE TableName = TG_TABLE_NAME;
    RETURN NULL;
  END IF;
  moved := CASE TG_OP
    WHEN 'INSERT' THEN format('SELECT %s, 1 FROM new_rows WHERE IsArchived = 0', keys)
    WHEN 'DELETE' THEN format('SELECT %s, -1 FROM old_rows WHERE IsArchived = 0', keys)
    ELSE format('SELECT %1$s, 1 FROM new_rows WHERE IsArchived = 0 '
                'UNION ALL SELECT %1$s, -1 FROM old_rows WHERE IsArchived = 0', keys)
  END;
  FOR pair IN EXECUTE 'SELECT k1, k2, sum(n)::bigint AS n FROM (' || moved || ') m(k1, k2, n) '
                      'GROUP BY k1, k2 HAVING sum(n) <> 0' LOOP
    PERFORM qmKeptCounts_Add(TG_TABLE_NAME, pair.k1, pair.k2, pair.n);
  END LOOP;
  RETURN NULL;
END
$$
GO

-- The version of a table's four counting triggers: each one's row version, which every disabling,
-- enabling or replacing changes; null unless all four are there and fire for every write. In
-- PL/pgSQL, whose plans a session keeps: every kept total asks.
CREATE FUNCTION qmKeptCounts_Triggers(t text) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN count(*) = 4 AND bool_and(g.tgenabled = 'A')
                 THEN string_agg(g.oid::text || '.' || g.xmin::text, ',' ORDER BY g.oid) END
          FROM pg_trigger g
          WHERE g.tgrelid = to_regclass(t) AND g.tgfoid = to_regproc('qmkeptcounts_keep'));
END
$$
GO

-- Counts a table's rows anew and trusts the counts from then on under the triggers it has now;
-- false, counting nothing, while another transaction writes the table (or counts it anew) or
-- while its triggers do not fire for every write. The lock keeps its writers out meanwhile.
CREATE FUNCTION qmKeptCounts_Recount(t text) RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
  args text[];
  triggers text;
BEGIN
  IF qmKeptCounts_Triggers(t) IS NULL THEN
    RETURN false;
  END IF;
  BEGIN
    EXECUTE format('LOCK TABLE %I IN SHARE ROW EXCLUSIVE MODE NOWAIT', t);
  EXCEPTION WHEN lock_not_available THEN
    RETURN false;
  END;
  -- Read under the lock, which keeps the triggers as they are.
  triggers := qmKeptCounts_Triggers(t);
  SELECT string_to_array(encode(g.tgargs, 'escape'), '\000') INTO args
    FROM pg_trigger g WHERE g.tgrelid = to_regclass(t) AND g.tgfoid = to_regproc('qmkeptcounts_keep') LIMIT 1;
  DELETE FROM qmKeptCounts WHERE TableName = t;
  EXECUTE format('INSERT INTO qmKeptCounts (TableName, Key1, Key2, Slot, Rows) '
                 'SELECT %L, k1, k2, 0, count(*) FROM (SELECT %s FROM %I WHERE IsArchived = 0) r(k1, k2) '
                 'GROUP BY k1, k2', t, qmKeptCounts_Keys(args[1], args[2]), t);
  INSERT INTO qmKeptCountTables (TableName, Triggers) VALUES (t, triggers)
    ON CONFLICT (TableName) DO UPDATE SET Triggers = EXCLUDED.Triggers;
  RETURN true;
END
$$
GO

-- Help calls by assignee and status, messages by folder and status, machines whole. Creating the
-- triggers keeps the table's writers out until this commits, so the first count misses none.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('qmhelpcalls', '''AssignedToId'', ''Status'''),
                                 ('qmmessages', '''FolderId'', ''Status'''),
                                 ('qmmachines', '')) AS k(name, args) LOOP
    EXECUTE format('CREATE TRIGGER qmKeptCounts_Insert AFTER INSERT ON %I REFERENCING NEW TABLE AS new_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptCounts_Keep(%s)', t.name, t.args);
    EXECUTE format('CREATE TRIGGER qmKeptCounts_Update AFTER UPDATE ON %I '
                   'REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptCounts_Keep(%s)', t.name, t.args);
    EXECUTE format('CREATE TRIGGER qmKeptCounts_Delete AFTER DELETE ON %I REFERENCING OLD TABLE AS old_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptCounts_Keep(%s)', t.name, t.args);
    EXECUTE format('CREATE TRIGGER qmKeptCounts_Truncate AFTER TRUNCATE ON %I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptCounts_Keep(%s)', t.name, t.args);
    EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER qmKeptCounts_Insert, '
                   'ENABLE ALWAYS TRIGGER qmKeptCounts_Update, ENABLE ALWAYS TRIGGER qmKeptCounts_Delete, '
                   'ENABLE ALWAYS TRIGGER qmKeptCounts_Truncate', t.name);
    IF NOT qmKeptCounts_Recount(t.name) THEN
      RAISE EXCEPTION 'the rows of % could not be counted', t.name;
    END IF;
  END LOOP;
END
$$
GO
