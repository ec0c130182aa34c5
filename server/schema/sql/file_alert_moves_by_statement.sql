-- What the looks at a statement's rows found is held until the statement ends and filed then, once:
-- filed row by row, each move stacked a row version on the transaction's slot, which every later
-- move of the transaction walked, so that a delete of many alerts took time as their square. What
-- is held keeps the epoch of its looks; a look under a later epoch files what was held first.
CREATE FUNCTION qmKeptMoves_Held(list text) RETURNS text[] LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN string_to_array(nullif(current_setting('vex.moves_held_' || list, true), ''), '/');
END
$$
GO

CREATE FUNCTION qmKeptMoves_Release(list text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  held text[] := qmKeptMoves_Held(list);
BEGIN
  IF held IS NOT NULL THEN
    PERFORM set_config('vex.moves_held_' || list, '', true);
    PERFORM qmKeptMoves_File(list, held[1]::bigint, held[2]::bigint);
  END IF;
END
$$
GO

CREATE FUNCTION qmKeptMoves_Hold(list text, at bigint, moved bigint) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  held text[] := qmKeptMoves_Held(list);
BEGIN
  IF held IS NOT NULL AND held[1]::bigint <> at THEN
    PERFORM qmKeptMoves_Release(list);
    held := NULL;
  END IF;
  PERFORM set_config('vex.moves_held_' || list, at || '/' || (coalesce(held[2]::bigint, 0) + moved), true);
END
$$
GO

-- As migration 14 made it, but a row's look is held until its statement's end.
CREATE OR REPLACE FUNCTION qmKeptMoves_Alerts() RETURNS trigger LANGUAGE plpgsql AS $$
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
  -- The epoch and the look in one statement, which sees one snapshot.
  IF TG_LEVEL = 'ROW' THEN
    SELECT (SELECT coalesce(sum(Generation), 0) FROM qmTableGenerations WHERE TableName = ANY(others)), count(*)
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
  SELECT (SELECT coalesce(sum(Generation), 0) FROM qmTableGenerations WHERE TableName = ANY(others)), count(*)
    INTO at, listed FROM qmAlertSummary Z WHERE Z.Id = ANY(ids) AND Z.AlertType <> 3;
  PERFORM qmKeptMoves_File('qmalertsummary', at, listed);
  RETURN NULL;
END
$$
GO
