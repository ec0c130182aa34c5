-- The Alerts list's epoch was the sum of the write generations of the other tables its view reads,
-- so that any write of a machine, device or installation (every audit's post) had the list
-- counted anew. Of those rows the list depends only on which are there, which are archived, and
-- which device a disk, adapter, processor or video controller row is: the epoch is now the list's
-- own generation, bumped once a transaction by the writes that insert, delete or truncate those
-- rows or change those columns. A write of their other columns moves no alert into or out of the
-- list, and leaves its count to the moves its alerts' writes file.

-- One more of the generation `name`, once per transaction, as a table's write generation.
CREATE FUNCTION qmTableGenerations_Add(name text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  bumped text := coalesce(current_setting('vex.generations_bumped', true), '');
BEGIN
  IF position('/' || name || '/' IN bumped) > 0 THEN
    RETURN;
  END IF;
  LOOP
    UPDATE qmTableGenerations SET Generation = Generation + 1
      WHERE (TableName, Slot) = (SELECT TableName, Slot FROM qmTableGenerations
                                  WHERE TableName = name LIMIT 1 FOR UPDATE SKIP LOCKED);
    EXIT WHEN FOUND;
    INSERT INTO qmTableGenerations (TableName, Slot, Generation)
      VALUES (name, floor(random() * 32767)::smallint, 1)
      ON CONFLICT DO NOTHING;
    EXIT WHEN FOUND;
  END LOOP;
  PERFORM set_config('vex.generations_bumped', bumped || '/' || name || '/', true);
END
$$
GO

-- As migration 5 made it, through the function above; a table's later statements stop at the check.
CREATE OR REPLACE FUNCTION qmTableGenerations_Bump() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF position('/' || TG_TABLE_NAME || '/' IN coalesce(current_setting('vex.generations_bumped', true), '')) = 0 THEN
    PERFORM qmTableGenerations_Add(TG_TABLE_NAME);
  END IF;
  RETURN NULL;
END
$$
GO

-- TG_ARGV[0]: the list whose epoch the write moves.
CREATE FUNCTION qmKeptMoves_Listed() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qmTableGenerations_Add(TG_ARGV[0]);
  RETURN NULL;
END
$$
GO

-- Each table the view reads besides the alerts, with the columns its joins and conditions name.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('qmmachines', ARRAY['Id', 'IsArchived']),
                                 ('qmpnpdevices', ARRAY['Id', 'IsArchived']),
                                 ('qmmachinessoftware', ARRAY['Id', 'IsArchived']),
                                 ('qmdisks', ARRAY['Id', 'PNPDeviceId']),
                                 ('qmnetworkadapters', ARRAY['Id', 'PNPDeviceId']),
                                 ('qmprocessors', ARRAY['Id', 'PNPDeviceId']),
                                 ('qmvideocontrollers', ARRAY['Id', 'PNPDeviceId'])) AS l(name, columns) LOOP
    EXECUTE format('CREATE TRIGGER qmKeptMoves_Listed AFTER INSERT OR DELETE OR TRUNCATE ON %I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Listed(''qmalertsummary'')', t.name);
    EXECUTE format('CREATE TRIGGER qmKeptMoves_ListedChange AFTER UPDATE ON %I FOR EACH ROW '
                   'WHEN ((%s) IS DISTINCT FROM (%s)) EXECUTE FUNCTION qmKeptMoves_Listed(''qmalertsummary'')', t.name,
                   (SELECT string_agg('OLD.' || c, ', ') FROM unnest(t.columns) c),
                   (SELECT string_agg('NEW.' || c, ', ') FROM unnest(t.columns) c));
    EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER qmKeptMoves_Listed, '
                   'ENABLE ALWAYS TRIGGER qmKeptMoves_ListedChange', t.name);
  END LOOP;
END
$$
GO

CREATE OR REPLACE FUNCTION qmKeptMoves_Epoch(list text, own text) RETURNS bigint LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(sum(Generation), 0)::bigint FROM qmTableGenerations WHERE TableName = list);
END
$$
GO

-- The version of the triggers that file the list's moves and move its epoch: each one's row
-- version, which every disabling, enabling or replacing changes; null unless all are there (six
-- on `own`, two on each other table) and fire for every write.
CREATE FUNCTION qmKeptMoves_Triggers(list text, own text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  others text[] := qmKeptMoves_Others(list, own);
BEGIN
  RETURN (SELECT CASE WHEN count(*) = 6 + 2 * cardinality(others) AND bool_and(g.tgenabled = 'A')
                 THEN string_agg(g.oid::text || '.' || g.xmin::text, ',' ORDER BY g.oid) END
          FROM pg_trigger g JOIN pg_proc p ON p.oid = g.tgfoid JOIN pg_class c ON c.oid = g.tgrelid
          WHERE p.proname LIKE 'qmkeptmoves\_%' AND c.relname = ANY(others || own));
END
$$
GO

-- As migration 16 made it, under the list's own epoch.
CREATE OR REPLACE FUNCTION qmKeptMoves_Alerts() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  ids integer[] := '{}';
  at bigint;
  listed bigint;
BEGIN
  -- A transaction that moved the list's epoch has it counted anew once it commits: what it moved
  -- needs no look.
  IF position('/qmalertsummary/' IN coalesce(current_setting('vex.generations_bumped', true), '')) > 0 THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  -- The epoch and the look in one statement, which sees one snapshot.
  IF TG_LEVEL = 'ROW' THEN
    SELECT qmKeptMoves_Epoch('qmalertsummary', 'qmalerts'), count(*)
      INTO at, listed FROM qmAlertSummary Z WHERE Z.Id = OLD.Id AND Z.AlertType <> 3;
    PERFORM qmKeptMoves_Hold('qmalertsummary', at, -listed);
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  PERFORM qmKeptMoves_Release('qmalertsummary');
  IF TG_OP = 'TRUNCATE' THEN
    IF position('/qmalertsummary/' IN coalesce(current_setting('vex.moves_written', true), '')) > 0 THEN
      PERFORM qmKeptMoves_Add('qmalertsummary', qmKeptMoves_Epoch('qmalertsummary', 'qmalerts'), 0, -1);
    ELSE
      PERFORM set_config('vex.moves_written',
                         coalesce(current_setting('vex.moves_written', true), '') || '/qmalertsummary/', true);
    END IF;
    RETURN NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT coalesce(array_agg(Id), '{}') INTO ids FROM new_rows;
  ELSIF TG_OP = 'UPDATE' THEN
    SELECT coalesce(array_agg(n.Id), '{}') INTO ids FROM new_rows n JOIN old_rows o ON o.Id = n.Id
      WHERE (n.MachineId, n.ItemId, n.ItemType, n.AlertType) IS DISTINCT FROM (o.MachineId, o.ItemId, o.ItemType, o.AlertType);
  END IF;
  SELECT qmKeptMoves_Epoch('qmalertsummary', 'qmalerts'), count(*)
    INTO at, listed FROM qmAlertSummary Z WHERE Z.Id = ANY(ids) AND Z.AlertType <> 3;
  PERFORM qmKeptMoves_File('qmalertsummary', at, listed);
  RETURN NULL;
END
$$
GO

-- The moves filed under the epochs of the generations summed before mean nothing now.
DELETE FROM qmKeptMoves
GO
