-- Every write to a table adds one to its generation, in the writing transaction, so that a
-- snapshot sees the generation of exactly the rows it sees: a server may keep a list's count
-- while the generations of the tables the list reads stay what they were when it counted. A
-- table's generation is the sum over its slots; a writer takes any slot row that no other open
-- transaction holds, or adds one, so writers never wait on each other's row nor deadlock over
-- two tables; the sum only grows.

CREATE TABLE qmTableGenerations (
  TableName text NOT NULL,
  Slot smallint NOT NULL,
  Generation bigint NOT NULL,
  CONSTRAINT PK_qmTableGenerations PRIMARY KEY (TableName, Slot)
)
GO

-- Once per transaction and table: a transaction that writes one table statement by statement
-- would otherwise stack a row version per statement on its slot. The tables bumped so far are
-- kept in a setting local to the transaction, which a rolled-back savepoint takes back with the
-- bump it made.
CREATE FUNCTION qmTableGenerations_Bump() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  bumped text := coalesce(current_setting('vex.generations_bumped', true), '');
BEGIN
  IF position('/' || TG_TABLE_NAME || '/' IN bumped) > 0 THEN
    RETURN NULL;
  END IF;
  LOOP
    UPDATE qmTableGenerations SET Generation = Generation + 1
      WHERE (TableName, Slot) = (SELECT TableName, Slot FROM qmTableGenerations
                                  WHERE TableName = TG_TABLE_NAME LIMIT 1 FOR UPDATE SKIP LOCKED);
    EXIT WHEN FOUND;
    -- Every slot is held by another writer (or there is none yet): a new one, at a random number
    -- so that two such writers seldom pick the same.
    INSERT INTO qmTableGenerations (TableName, Slot, Generation)
      VALUES (TG_TABLE_NAME, floor(random() * 32767)::smallint, 1)
      ON CONFLICT DO NOTHING;
    EXIT WHEN FOUND;
  END LOOP;
  PERFORM set_config('vex.generations_bumped', bumped || '/' || TG_TABLE_NAME || '/', true);
  RETURN NULL;
END
$$
GO

-- Fired once per statement, also for a statement that changed no row.
DO $$
DECLARE
  t name;
BEGIN
  FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public'
             AND tablename NOT IN ('qmschemaversion', 'qmtablegenerations') LOOP
    EXECUTE format('CREATE TRIGGER qmTableGeneration AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I'
                   ' FOR EACH STATEMENT EXECUTE FUNCTION qmTableGenerations_Bump()', t);
  END LOOP;
END
$$
GO
