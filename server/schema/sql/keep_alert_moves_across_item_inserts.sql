-- Every insert of a machine, device, disk, adapter, processor, video controller or install row
-- moved the Alerts list's epoch, so that an audit that found a new program or device had the list
-- counted anew. A row inserted with a new id changes the listing of no alert but one that names it
-- (by its machine, or by its item: a device directly or through its disk, adapter, processor or
-- video controller row), and such an alert can only be one written before its row: an alert that
-- names a row that is not there waits for it. So:
-- - an insert looks, in one snapshot with the epoch, for alerts that name its rows: none, and it
--   moves no alert (the usual audit: its new-component alerts are written after their rows, and
--   their own looks list them); some, and it moves the epoch as before;
-- - the look at an alert inserted or changed that finds it waiting for a row moves the epoch: an
--   insert of that row by a transaction that does not see the alert yet would list it unseen by
--   either;
-- - an inserting transaction files its mark under the epoch of its first look, as the alerts'
--   writers do, and is counted by a generation of its own (the list's name and ".inserts"), so
--   that a count adds the moves of an epoch only while every such transaction since looked in it.
-- Deletes, truncates and the changes of the columns the list depends on still move the epoch.

-- Whether an alert that the list may show names a row that is not there, one whose insert may
-- list it: its machine, or its item of a kind the list shows (a disk, adapter, processor or video
-- controller row, or the device such a row is of). Inlined where it is called, in its snapshot.
CREATE FUNCTION qmKeptMoves_Waits(machine integer, item integer, kind citext) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT (machine IS NOT NULL AND NOT EXISTS (SELECT 1 FROM qmMachines WHERE Id = machine))
    OR (item IS NOT NULL AND CASE kind
      WHEN 'qmPNPDevices' THEN NOT EXISTS (SELECT 1 FROM qmPNPDevices WHERE Id = item)
      WHEN 'qmPNPDevicesDisks' THEN NOT EXISTS (SELECT 1 FROM qmDisks k WHERE k.Id = item
        AND (k.PNPDeviceId IS NULL OR EXISTS (SELECT 1 FROM qmPNPDevices WHERE Id = k.PNPDeviceId)))
      WHEN 'qmPNPDevicesNetworkAdapters' THEN NOT EXISTS (SELECT 1 FROM qmNetworkAdapters k WHERE k.Id = item
        AND (k.PNPDeviceId IS NULL OR EXISTS (SELECT 1 FROM qmPNPDevices WHERE Id = k.PNPDeviceId)))
      WHEN 'qmPNPDevicesProcessors' THEN NOT EXISTS (SELECT 1 FROM qmProcessors k WHERE k.Id = item
        AND (k.PNPDeviceId IS NULL OR EXISTS (SELECT 1 FROM qmPNPDevices WHERE Id = k.PNPDeviceId)))
      WHEN 'qmPNPDevicesVideoControllers' THEN NOT EXISTS (SELECT 1 FROM qmVideoControllers k WHERE k.Id = item
        AND (k.PNPDeviceId IS NULL OR EXISTS (SELECT 1 FROM qmPNPDevices WHERE Id = k.PNPDeviceId)))
      WHEN 'qmMachinesSoftwareEx' THEN NOT EXISTS (SELECT 1 FROM qmMachinesSoftware WHERE Id = item)
      ELSE false
    END)
$$
GO

-- The alerts by the item they name, for the inserts' looks.
CREATE INDEX IX_qmAlerts_ItemId ON qmAlerts (ItemId) WHERE AlertType <> 3
GO

-- Whether an alert the list may show names one of the rows `ids` of table `t`. In PL/pgSQL, whose
-- plans a session keeps: every insert asks. Stable: it reads in its caller's snapshot.
CREATE FUNCTION qmKeptMoves_Named(t text, ids integer[]) RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
  -- The kinds of item alerts name as ItemType, compared as the list's view compares them.
  kinds CONSTANT citext[] := ARRAY['qmPNPDevicesDisks', 'qmPNPDevicesNetworkAdapters', 'qmPNPDevicesProcessors',
                                   'qmPNPDevicesVideoControllers'];
BEGIN
  CASE t
    WHEN 'qmmachines' THEN
      RETURN EXISTS (SELECT 1 FROM qmAlerts WHERE MachineId = ANY(ids) AND AlertType <> 3);
    WHEN 'qmmachinessoftware' THEN
      RETURN EXISTS (SELECT 1 FROM qmAlerts WHERE ItemId = ANY(ids) AND ItemType = 'qmMachinesSoftwareEx'
                     AND AlertType <> 3);
    WHEN 'qmpnpdevices' THEN
      RETURN EXISTS (SELECT 1 FROM qmAlerts WHERE ItemId = ANY(ids) AND ItemType = 'qmPNPDevices' AND AlertType <> 3)
        OR EXISTS (SELECT 1 FROM (SELECT Id, kinds[1] FROM qmDisks WHERE PNPDeviceId = ANY(ids)
                                  UNION ALL SELECT Id, kinds[2] FROM qmNetworkAdapters WHERE PNPDeviceId = ANY(ids)
                                  UNION ALL SELECT Id, kinds[3] FROM qmProcessors WHERE PNPDeviceId = ANY(ids)
                                  UNION ALL SELECT Id, kinds[4] FROM qmVideoControllers WHERE PNPDeviceId = ANY(ids))
                                 k(Id, Kind)
                   JOIN qmAlerts a ON a.ItemId = k.Id AND a.ItemType = k.Kind AND a.AlertType <> 3);
    ELSE
      RETURN EXISTS (SELECT 1 FROM qmAlerts WHERE ItemId = ANY(ids) AND AlertType <> 3 AND ItemType = CASE t
                       WHEN 'qmdisks' THEN kinds[1] WHEN 'qmnetworkadapters' THEN kinds[2]
                       WHEN 'qmprocessors' THEN kinds[3] WHEN 'qmvideocontrollers' THEN kinds[4] END);
  END CASE;
END
$$
GO

-- The transactions whose looks at the list a count may take only if they all looked in its epoch:
-- each writer of `own` once, as its write generation counts it, and each inserter of the other
-- tables' rows once.
CREATE FUNCTION qmKeptMoves_Writers(list text, own text) RETURNS bigint LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(sum(Generation), 0)::bigint FROM qmTableGenerations
          WHERE TableName IN (own, list || '.inserts'));
END
$$
GO

-- TG_ARGV[0]: the list whose alerts the inserted rows may list.
CREATE FUNCTION qmKeptMoves_Inserted() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  list text := TG_ARGV[0];
  bumped text := coalesce(current_setting('vex.generations_bumped', true), '');
  ids integer[];
  at bigint;
  named boolean;
BEGIN
  -- A transaction that moved the list's epoch has it counted anew once it commits.
  IF position('/' || list || '/' IN bumped) > 0 THEN
    RETURN NULL;
  END IF;
  SELECT coalesce(array_agg(Id), '{}') INTO ids FROM new_rows;
  -- The epoch and the look in one statement, which sees one snapshot.
  SELECT qmKeptMoves_Epoch(list, 'qmalerts'), qmKeptMoves_Named(TG_TABLE_NAME, ids) INTO at, named;
  IF named THEN
    PERFORM qmTableGenerations_Add(list);
  ELSIF position('/' || list || '.inserts/' IN bumped) = 0 THEN
    PERFORM qmTableGenerations_Add(list || '.inserts');
    PERFORM qmKeptMoves_Add(list, at, 0, 1);
  END IF;
  RETURN NULL;
END
$$
GO

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['qmmachines', 'qmpnpdevices', 'qmmachinessoftware', 'qmdisks', 'qmnetworkadapters',
                           'qmprocessors', 'qmvideocontrollers'] LOOP
    EXECUTE format('DROP TRIGGER qmKeptMoves_Listed ON %I', t);
    EXECUTE format('CREATE TRIGGER qmKeptMoves_Listed AFTER DELETE OR TRUNCATE ON %I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Listed(''qmalertsummary'')', t);
    EXECUTE format('CREATE TRIGGER qmKeptMoves_Inserted AFTER INSERT ON %I REFERENCING NEW TABLE AS new_rows '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Inserted(''qmalertsummary'')', t);
    EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER qmKeptMoves_Listed, '
                   'ENABLE ALWAYS TRIGGER qmKeptMoves_Inserted', t);
  END LOOP;
END
$$
GO

-- As migration 18 made it, with three triggers on each other table.
CREATE OR REPLACE FUNCTION qmKeptMoves_Triggers(list text, own text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  others text[] := qmKeptMoves_Others(list, own);
BEGIN
  RETURN (SELECT CASE WHEN count(*) = 6 + 3 * cardinality(others) AND bool_and(g.tgenabled = 'A')
                 THEN string_agg(g.oid::text || '.' || g.xmin::text, ',' ORDER BY g.oid) END
          FROM pg_trigger g JOIN pg_proc p ON p.oid = g.tgfoid JOIN pg_class c ON c.oid = g.tgrelid
          WHERE p.proname LIKE 'qmkeptmoves\_%' AND c.relname = ANY(others || own));
END
$$
GO

-- As migration 18 made it, and a look at the alerts a statement inserted or changed that finds one
-- waiting for a row moves the epoch. An alert waiting before its change or delete needs none: it
-- was waiting since a write that moved the epoch, and an insert of its row sees it.
CREATE OR REPLACE FUNCTION qmKeptMoves_Alerts() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  ids integer[] := '{}';
  at bigint;
  listed bigint;
  waits boolean;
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
  SELECT qmKeptMoves_Epoch('qmalertsummary', 'qmalerts'),
         (SELECT count(*) FROM qmAlertSummary Z WHERE Z.Id = ANY(ids) AND Z.AlertType <> 3),
         EXISTS (SELECT 1 FROM qmAlerts a WHERE a.Id = ANY(ids) AND a.AlertType <> 3
                 AND qmKeptMoves_Waits(a.MachineId, a.ItemId, a.ItemType))
    INTO at, listed, waits;
  IF waits THEN
    PERFORM qmTableGenerations_Add('qmalertsummary');
  ELSE
    PERFORM qmKeptMoves_File('qmalertsummary', at, listed);
  END IF;
  RETURN NULL;
END
$$
GO
