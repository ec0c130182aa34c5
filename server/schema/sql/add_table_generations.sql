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

CREATE FUNCTION qmTableGenerations_Bump() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO qmTableGenerations AS g (TableName, Slot, Generation)
    VALUES (TG_TABLE_NAME, pg_backend_pid() % 64, 1)
    ON CONFLICT (TableName, Slot) DO UPDATE SET Generation = g.Generation + 1;
  RETURN NULL;
END
$$
GO

-- Once per statement, also for a statement that changed no row.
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
