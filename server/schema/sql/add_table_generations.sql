-- Every write to a table adds one to its generation, in the writing transaction, so that a
-- snapshot sees the generation of exactly the rows it sees: a server may keep a list's count
-- while the generations of the tables the list reads stay what they were when it counted. A
-- table's generation is the sum over its slots, one per backend (modulo 64), so that concurrent
-- writers of one table seldom wait on each other's row; the sum only grows.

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
  INSERT INTO qmTableGenerations AS g (TableName, Slot, Generation)
    VALUES (TG_TABLE_NAME, pg_backend_pid() % 64, 1)
    ON CONFLICT (TableName, Slot) DO UPDATE SET Generation = g.Generation + 1;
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
