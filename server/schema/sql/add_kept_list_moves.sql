-- A list whose rows one table shares with others (the Alerts list shows an alert while its
-- machine and its device or install are there and not archived) is not totalled by that table's
-- writes alone. Its writes file instead what they moved into or out of the list, looked at through
-- the list's own view before a row changes and after a statement, each look under its epoch: the
-- sum of the other tables' write generations it saw. A server that counted the list in an epoch
-- adds the moves filed under it while that is still the epoch and every transaction that wrote the
-- table since filed its mark there (as many as the table's generation grew by); otherwise it
-- counts the list anew. So a move looked at against rows another writer changed meanwhile is never
-- added, and writers take no lock beyond a slot row that no other open transaction holds.

CREATE TABLE qmKeptMoves (
  ListName text NOT NULL,
  Epoch bigint NOT NULL,
  Slot smallint NOT NULL,
  Moved bigint NOT NULL,   -- rows into the list less rows out of it
  Writes bigint NOT NULL,  -- transactions that wrote the table, each once as its generation counts it
  CONSTRAINT PK_qmKeptMoves PRIMARY KEY (ListName, Epoch, Slot)
)
GO

-- The tables other than `own` that the list's view reads. In PL/pgSQL, whose plans a session
-- keeps: a server asks for every count it keeps, a writer for every statement.
CREATE FUNCTION qmKeptMoves_Others(list text, own text) RETURNS text[] LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT c.relname::text), '{}')
          FROM pg_rewrite r
            JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
              AND d.refclassid = 'pg_class'::regclass
            JOIN pg_class c ON c.oid = d.refobjid
          WHERE r.ev_class = to_regclass(list) AND c.relkind = 'r' AND c.relname <> own);
END
$$
GO

CREATE FUNCTION qmKeptMoves_Epoch(list text, own text) RETURNS bigint LANGUAGE plpgsql STABLE AS $$
DECLARE
  others text[] := qmKeptMoves_Others(list, own);
BEGIN
  RETURN (SELECT coalesce(sum(Generation), 0)::bigint FROM qmTableGenerations WHERE TableName = ANY(others));
END
$$
GO

CREATE FUNCTION qmKeptMoves_Add(list text, at bigint, n bigint, w bigint) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  LOOP
    UPDATE qmKeptMoves SET Moved = Moved + n, Writes = Writes + w
      WHERE (ListName, Epoch, Slot) = (SELECT ListName, Epoch, Slot FROM qmKeptMoves
                                        WHERE ListName = list AND Epoch = at LIMIT 1 FOR UPDATE SKIP LOCKED);
    EXIT WHEN FOUND;
    INSERT INTO qmKeptMoves (ListName, Epoch, Slot, Moved, Writes)
      VALUES (list, at, floor(random() * 32767)::smallint, n, w)
      ON CONFLICT DO NOTHING;
    IF FOUND THEN
      -- No server adds the moves of an earlier epoch any more.
      DELETE FROM qmKeptMoves WHERE ctid IN (SELECT ctid FROM qmKeptMoves WHERE ListName = list AND Epoch < at
                                             FOR UPDATE SKIP LOCKED);
      EXIT;
    END IF;
  END LOOP;
END
$$
GO

-- Files the moves one look at the list made, and the transaction's mark that it wrote the table
-- with the first of them, whose epoch is the earliest it saw. A rolled-back savepoint takes back
-- the mark with what it filed.
CREATE FUNCTION qmKeptMoves_File(list text, at bigint, moved bigint) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  written text := coalesce(current_setting('vex.moves_written', true), '');
  first boolean := position('/' || list || '/' IN written) = 0;
BEGIN
  IF first THEN
    PERFORM set_config('vex.moves_written', written || '/' || list || '/', true);
  END IF;
  IF first OR moved <> 0 THEN
    PERFORM qmKeptMoves_Add(list, at, moved, CASE WHEN first THEN 1 ELSE 0 END);
  END IF;
END
$$
GO

-- The alerts the Alerts list shows, looked at through its own view by their ids: before a row is
-- deleted or changed in a column the list depends on (its machine, item and kind), and after a
-- statement inserted rows or changed those columns. A truncate takes back the transaction's mark,
-- so that the list is counted anew.
CREATE FUNCTION qmKeptMoves_Alerts() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  others text[] := qmKeptMoves_Others('qmalertsummary', 'qmalerts');
  ids integer[] := '{}';
  at bigint;
  listed bigint;
BEGIN
  -- A transaction that wrote another table the list reads moves the epoch when it commits: every
  -- count is counted anew then, and what it moved needs no look.
  IF EXISTS (SELECT 1 FROM unnest(others) o
             WHERE position('/' || o || '/' IN coalesce(current_setting('vex.generations_bumped', true), '')) > 0) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'TRUNCATE' THEN
    IF position('/qmalertsummary/' IN coalesce(current_setting('vex.moves_written', true), '')) > 0 THEN
      PERFORM qmKeptMoves_Add('qmalertsummary', qmKeptMoves_Epoch('qmalertsummary', 'qmalerts'), 0, -1);
    ELSE
      PERFORM set_config('vex.moves_written',
                         coalesce(current_setting('vex.moves_written', true), '') || '/qmalertsummary/', true);
    END IF;
    RETURN NULL;
  END IF;
  -- The epoch and the look in one statement, which sees one snapshot.
  IF TG_LEVEL = 'ROW' THEN
    SELECT (SELECT coalesce(sum(Generation), 0) FROM qmTableGenerations WHERE TableName = ANY(others)), count(*)
      INTO at, listed FROM qmAlertSummary Z WHERE Z.Id = OLD.Id AND Z.AlertType <> 3;
    PERFORM qmKeptMoves_File('qmalertsummary', at, -listed);
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT coalesce(array_agg(Id), '{}') INTO ids FROM new_rows;
  ELSIF TG_OP = 'UPDATE' THEN
    SELECT coalesce(array_agg(n.Id), '{}') INTO ids FROM new_rows n JOIN old_rows o ON o.Id = n.Id
      WHERE (n.MachineId, n.ItemId, n.ItemType, n.AlertType) IS DISTINCT FROM (o.MachineId, o.ItemId, o.ItemType, o.AlertType);
  END IF;
  SELECT (SELECT coalesce(sum(Generation), 0) FROM qmTableGenerations WHERE TableName = ANY(others)), count(*)
    INTO at, listed FROM qmAlertSummary Z WHERE Z.Id = ANY(ids) AND Z.AlertType <> 3;
  PERFORM qmKeptMoves_File('qmalertsummary', at, listed);
  RETURN NULL;
END
$$
GO

-- Named to fire after every other trigger of a row, on the row as it is stored.
CREATE TRIGGER zz_qmKeptMoves_Delete BEFORE DELETE ON qmAlerts
  FOR EACH ROW EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
CREATE TRIGGER zz_qmKeptMoves_Change BEFORE UPDATE ON qmAlerts FOR EACH ROW
  WHEN ((OLD.MachineId, OLD.ItemId, OLD.ItemType, OLD.AlertType)
        IS DISTINCT FROM (NEW.MachineId, NEW.ItemId, NEW.ItemType, NEW.AlertType))
  EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
CREATE TRIGGER qmKeptMoves_Insert AFTER INSERT ON qmAlerts REFERENCING NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
CREATE TRIGGER qmKeptMoves_Update AFTER UPDATE ON qmAlerts REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
CREATE TRIGGER qmKeptMoves_Delete AFTER DELETE ON qmAlerts
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
CREATE TRIGGER qmKeptMoves_Truncate AFTER TRUNCATE ON qmAlerts
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Alerts()
GO
ALTER TABLE qmAlerts ENABLE ALWAYS TRIGGER zz_qmKeptMoves_Delete, ENABLE ALWAYS TRIGGER zz_qmKeptMoves_Change,
  ENABLE ALWAYS TRIGGER qmKeptMoves_Insert, ENABLE ALWAYS TRIGGER qmKeptMoves_Update,
  ENABLE ALWAYS TRIGGER qmKeptMoves_Delete, ENABLE ALWAYS TRIGGER qmKeptMoves_Truncate
GO
