-- A list whose rows one table shares with others (the Alerts list shows an alert while its
-- machine and its device or install are there and not archived) is not totalled by that table's
-- writes alone. Its writes file instead what each statement moved into or out of the list, judged
-- against the other tables as the statement saw them, under the epoch of that sight: the sum of
-- the other tables' write generations. A server that counted the list in an epoch adds the moves
-- filed under it while that is still the epoch and every transaction that wrote the table since
-- filed there (as many as the table's generation grew by); otherwise it counts the list anew. So a
-- move judged against rows another writer changed meanwhile is never added, and writers take no
-- lock beyond a slot row that no other open transaction holds.

CREATE TABLE qmKeptMoves (
  ListName text NOT NULL,
  Epoch bigint NOT NULL,
  Slot smallint NOT NULL,
  Moved bigint NOT NULL,   -- rows into the list less rows out of it
  Writes bigint NOT NULL,  -- transactions that wrote the table, each once as its generation counts it
  CONSTRAINT PK_qmKeptMoves PRIMARY KEY (ListName, Epoch, Slot)
)
GO

-- The tables other than `own` that the list's view reads.
CREATE FUNCTION qmKeptMoves_Others(list text, own text) RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(DISTINCT c.relname::text), '{}')
  FROM pg_rewrite r
    JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
      AND d.refclassid = 'pg_class'::regclass
    JOIN pg_class c ON c.oid = d.refobjid
  WHERE r.ev_class = to_regclass(list) AND c.relkind = 'r' AND c.relname <> own
$$
GO

CREATE FUNCTION qmKeptMoves_Epoch(list text, own text) RETURNS bigint LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(Generation), 0)::bigint FROM qmTableGenerations
  WHERE TableName = ANY(qmKeptMoves_Others(list, own))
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

-- The list's view over a statement's transition table in place of the table, its rows counted
-- where the list's condition holds on Z.
CREATE FUNCTION qmKeptMoves_Listed(list text, own text, condition text, transition text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT '(SELECT count(*) FROM (' ||
         regexp_replace(rtrim(pg_get_viewdef(to_regclass(list)), E'; \n'), '\m' || own || '\M', transition, 'g') ||
         ') Z WHERE ' || condition || ')'
$$
GO

-- Arguments: the list's view and its condition on Z.
CREATE FUNCTION qmKeptMoves_Keep() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  list text := TG_ARGV[0];
  written text := coalesce(current_setting('vex.moves_written', true), '');
  first boolean := position('/' || list || '/' IN written) = 0;
  at bigint;
  moved bigint;
BEGIN
  -- Once per transaction, as the table's generation; a rolled-back savepoint takes back the mark
  -- with what it filed.
  IF first THEN
    PERFORM set_config('vex.moves_written', written || '/' || list || '/', true);
  END IF;
  IF TG_OP = 'TRUNCATE' THEN
    -- Its transaction files no write, so that the list is counted anew.
    at := qmKeptMoves_Epoch(list, TG_TABLE_NAME);
    PERFORM qmKeptMoves_Add(list, at, 0, CASE WHEN first THEN 0 ELSE -1 END);
    RETURN NULL;
  END IF;
  -- The epoch and the moves in one statement, which sees one snapshot.
  EXECUTE 'SELECT qmKeptMoves_Epoch($1, $2), ' ||
          CASE WHEN TG_OP = 'DELETE' THEN '0' ELSE qmKeptMoves_Listed(list, TG_TABLE_NAME, TG_ARGV[1], 'new_rows') END ||
          ' - ' ||
          CASE WHEN TG_OP = 'INSERT' THEN '0' ELSE qmKeptMoves_Listed(list, TG_TABLE_NAME, TG_ARGV[1], 'old_rows') END
    INTO at, moved USING list, TG_TABLE_NAME;
  IF first OR moved <> 0 THEN
    PERFORM qmKeptMoves_Add(list, at, moved, CASE WHEN first THEN 1 ELSE 0 END);
  END IF;
  RETURN NULL;
END
$$
GO

-- The alerts the Alerts list shows.
CREATE TRIGGER qmKeptMoves_Insert AFTER INSERT ON qmAlerts REFERENCING NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Keep('qmalertsummary', 'Z.AlertType <> 3')
GO
CREATE TRIGGER qmKeptMoves_Update AFTER UPDATE ON qmAlerts REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Keep('qmalertsummary', 'Z.AlertType <> 3')
GO
CREATE TRIGGER qmKeptMoves_Delete AFTER DELETE ON qmAlerts REFERENCING OLD TABLE AS old_rows
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Keep('qmalertsummary', 'Z.AlertType <> 3')
GO
CREATE TRIGGER qmKeptMoves_Truncate AFTER TRUNCATE ON qmAlerts
  FOR EACH STATEMENT EXECUTE FUNCTION qmKeptMoves_Keep('qmalertsummary', 'Z.AlertType <> 3')
GO
ALTER TABLE qmAlerts ENABLE ALWAYS TRIGGER qmKeptMoves_Insert, ENABLE ALWAYS TRIGGER qmKeptMoves_Update,
  ENABLE ALWAYS TRIGGER qmKeptMoves_Delete, ENABLE ALWAYS TRIGGER qmKeptMoves_Truncate
GO
