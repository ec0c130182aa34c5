-- A statement's moves of the kept counts were added to their slots as it ended, read from its
-- transition tables by a statement planned anew each time: a save of many rows, a statement a
-- row, stacked a row version per statement on the transaction's slot, which every later one
-- walked. Each table now keeps its moves through a trigger function of its own, whose statements
-- name its columns and are planned once a session, and a transaction adds its first move to its
-- slot at once and holds the later ones in settings local to it. That first write of qmKeptCounts
-- queues a trigger deferred to the commit, which files what is held then, a slot write per pair
-- of values. A rolled-back savepoint takes back what it held with its rows and its writes; a
-- filing fired early (SET CONSTRAINTS ... IMMEDIATE) files what was held so far, and the next
-- move is added at once again.

-- The setting that holds a transaction's moves of a pair of values.
CREATE FUNCTION qmKeptCounts_Held(t text, k1 integer, k2 integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT 'vex.kept_' || t || '_' || coalesce(replace(k1::text, '-', 'm'), 'n') || '_'
         || coalesce(replace(k2::text, '-', 'm'), 'n')
$$
GO

-- The pairs a transaction holds moves of, as t,k1,k2 entries each ended by a semicolon.
CREATE FUNCTION qmKeptCounts_HeldPairs() RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(e), '{}') FROM unnest(string_to_array(current_setting('vex.kept_held', true), ';')) e
  WHERE e <> ''
$$
GO

-- Files what the transaction holds, or only drops it (of the table `dropped`, whose rows are gone).
CREATE FUNCTION qmKeptCounts_FileHeld(dropped text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  entry text[];
  kept text := '';
  setting text;
  n bigint;
BEGIN
  FOR entry IN SELECT string_to_array(e, ',') FROM unnest(qmKeptCounts_HeldPairs()) e LOOP
    IF entry[1] = dropped OR dropped IS NULL THEN
      setting := qmKeptCounts_Held(entry[1], nullif(entry[2], '')::integer, nullif(entry[3], '')::integer);
      n := current_setting(setting)::bigint;
      PERFORM set_config(setting, '', true);
      IF dropped IS NULL AND n <> 0 THEN
        PERFORM qmKeptCounts_Add(entry[1], nullif(entry[2], '')::integer, nullif(entry[3], '')::integer, n);
      END IF;
    ELSE
      kept := kept || array_to_string(entry, ',') || ';';
    END IF;
  END LOOP;
  PERFORM set_config('vex.kept_held', kept, true);
END
$$
GO

-- Fired, deferred, by every write of qmKeptCounts: only the first of a transaction's files. A
-- filing made immediate fires as the write ends: the first move marks the filing queued before it
-- writes.
CREATE FUNCTION qmKeptCounts_File() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('vex.kept_filing', true) = 'queued' THEN
    PERFORM set_config('vex.kept_filing', '', true);
    PERFORM qmKeptCounts_FileHeld(NULL);
  END IF;
  RETURN NULL;
END
$$
GO

CREATE CONSTRAINT TRIGGER qmKeptCounts_Filed AFTER INSERT OR UPDATE ON qmKeptCounts
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION qmKeptCounts_File()
GO
ALTER TABLE qmKeptCounts ENABLE ALWAYS TRIGGER qmKeptCounts_Filed
GO

-- Makes `t`'s counting triggers, by the columns key1 and key2 (none: the table whole), over a
-- trigger function of its own, qmKeptCounts_Keep_<t>, whose statements name the columns. An
-- update is looked at a row at a time, and only where it changes the row's pair or whether it is
-- archived: the edit of another column costs nothing, and one that moves a row no statement. An
-- insert's or a delete's rows are counted by pair, a statement at a time. A move is added at once
-- if it is the transaction's first, else held: the function sets the settings itself, as a call
-- per move would cost as much again. The triggers keep the columns as their arguments, for the
-- recount.
CREATE FUNCTION qmKeptCounts_Define(t text, key1 text, key2 text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  keys text := qmKeptCounts_Keys(key1, key2);
  args text := concat_ws(', ', quote_literal(key1), quote_literal(key2));
  keep text := 'qmkeptcounts_keep_' || t;
  old1 text := coalesce('OLD.' || quote_ident(lower(key1)), 'NULL');
  old2 text := coalesce('OLD.' || quote_ident(lower(key2)), 'NULL');
  new1 text := replace(old1, 'OLD.', 'NEW.');
  new2 text := replace(old2, 'OLD.', 'NEW.');
BEGIN
  EXECUTE format($define$
CREATE OR REPLACE FUNCTION %1$I() RETURNS trigger LANGUAGE plpgsql AS $keep$
DECLARE
  moves refcursor;
  side integer := 0;
  k1 integer;
  k2 integer;
  n bigint;
  setting text;
  held text;
  noted text;
BEGIN
  IF TG_OP = 'TRUNCATE' THEN
    DELETE FROM qmKeptCounts WHERE TableName = TG_TABLE_NAME;
    PERFORM qmKeptCounts_FileHeld(TG_TABLE_NAME);
    RETURN NULL;
  ELSIF TG_OP = 'INSERT' THEN
    OPEN moves FOR SELECT %2$s, count(*) FROM new_rows WHERE IsArchived = 0 GROUP BY 1, 2;
  ELSIF TG_OP = 'DELETE' THEN
    OPEN moves FOR SELECT %2$s, -count(*) FROM old_rows WHERE IsArchived = 0 GROUP BY 1, 2;
  END IF;
  LOOP
    IF TG_OP = 'UPDATE' THEN
      side := side + 1;
      EXIT WHEN side > 2;
      IF side = 1 THEN
        CONTINUE WHEN OLD.IsArchived IS DISTINCT FROM 0;
        k1 := %3$s;
        k2 := %4$s;
        n := -1;
      ELSE
        CONTINUE WHEN NEW.IsArchived IS DISTINCT FROM 0;
        k1 := %5$s;
        k2 := %6$s;
        n := 1;
      END IF;
    ELSE
      FETCH moves INTO k1, k2, n;
      EXIT WHEN NOT FOUND;
    END IF;
    IF current_setting('vex.kept_filing', true) IS DISTINCT FROM 'queued' THEN
      noted := set_config('vex.kept_filing', 'queued', true);
      PERFORM qmKeptCounts_Add(TG_TABLE_NAME, k1, k2, n);
      CONTINUE;
    END IF;
    setting := qmKeptCounts_Held(TG_TABLE_NAME, k1, k2);
    held := coalesce(current_setting(setting, true), '');
    IF held = '' THEN
      noted := set_config('vex.kept_held', coalesce(current_setting('vex.kept_held', true), '') || TG_TABLE_NAME
                          || ',' || coalesce(k1::text, '') || ',' || coalesce(k2::text, '') || ';', true);
      held := '0';
    END IF;
    noted := set_config(setting, (held::bigint + n)::text, true);
  END LOOP;
  RETURN NULL;
END
$keep$
$define$, keep, keys, old1, old2, new1, new2);
  EXECUTE format('DROP TRIGGER IF EXISTS qmKeptCounts_Insert ON %1$I; DROP TRIGGER IF EXISTS qmKeptCounts_Update ON %1$I; '
                 'DROP TRIGGER IF EXISTS qmKeptCounts_Delete ON %1$I; DROP TRIGGER IF EXISTS qmKeptCounts_Truncate ON %1$I', t);
  EXECUTE format('CREATE TRIGGER qmKeptCounts_Insert AFTER INSERT ON %I REFERENCING NEW TABLE AS new_rows '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I(%s)', t, keep, args);
  EXECUTE format('CREATE TRIGGER qmKeptCounts_Update AFTER UPDATE ON %I FOR EACH ROW '
                 'WHEN ((%s, %s, OLD.IsArchived = 0) IS DISTINCT FROM (%s, %s, NEW.IsArchived = 0)) '
                 'EXECUTE FUNCTION %I(%s)', t, old1, old2, new1, new2, keep, args);
  EXECUTE format('CREATE TRIGGER qmKeptCounts_Delete AFTER DELETE ON %I REFERENCING OLD TABLE AS old_rows '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I(%s)', t, keep, args);
  EXECUTE format('CREATE TRIGGER qmKeptCounts_Truncate AFTER TRUNCATE ON %I '
                 'FOR EACH STATEMENT EXECUTE FUNCTION %I(%s)', t, keep, args);
  EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER qmKeptCounts_Insert, '
                 'ENABLE ALWAYS TRIGGER qmKeptCounts_Update, ENABLE ALWAYS TRIGGER qmKeptCounts_Delete, '
                 'ENABLE ALWAYS TRIGGER qmKeptCounts_Truncate', t);
END
$$
GO

-- As migration 14 made it, over the table's own function and with the trigger that files what
-- transactions hold.
CREATE OR REPLACE FUNCTION qmKeptCounts_Triggers(t text) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN count(*) = 5 AND bool_and(g.tgenabled = 'A')
                 THEN string_agg(g.oid::text || '.' || g.xmin::text, ',' ORDER BY g.oid) END
          FROM pg_trigger g
          WHERE (g.tgrelid = to_regclass(t) AND g.tgfoid = to_regproc('qmkeptcounts_keep_' || t))
             OR (g.tgrelid = 'qmkeptcounts'::regclass AND g.tgfoid = 'qmkeptcounts_file'::regproc));
END
$$
GO

-- Whether `t`'s counts are exact in the reading statement's snapshot: counted under the triggers
-- it has now, and no move of the reading transaction held unfiled.
CREATE FUNCTION qmKeptCounts_Holds(t text) RETURNS boolean LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN current_setting('vex.kept_filing', true) IS DISTINCT FROM 'queued'
         AND coalesce((SELECT Triggers FROM qmKeptCountTables WHERE TableName = t) = qmKeptCounts_Triggers(t), false);
END
$$
GO

-- As migration 14 made it, reading the key columns from the table's own triggers.
CREATE OR REPLACE FUNCTION qmKeptCounts_Recount(t text) RETURNS boolean LANGUAGE plpgsql AS $$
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
    FROM pg_trigger g WHERE g.tgrelid = to_regclass(t) AND g.tgfoid = to_regproc('qmkeptcounts_keep_' || t) LIMIT 1;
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

DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('qmhelpcalls', 'AssignedToId', 'Status'), ('qmmessages', 'FolderId', 'Status'),
                                 ('qmmachines', NULL, NULL)) AS k(name, key1, key2) LOOP
    PERFORM qmKeptCounts_Define(t.name, t.key1, t.key2);
    IF NOT qmKeptCounts_Recount(t.name) THEN
      RAISE EXCEPTION 'the rows of % could not be counted', t.name;
    END IF;
  END LOOP;
END
$$
GO

DROP FUNCTION qmKeptCounts_Keep()
GO
