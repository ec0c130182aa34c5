-- The generation trigger fires for every write, also for one applied under
-- session_replication_role = replica (logical replication, restores that leave the ordinary
-- triggers out), which would otherwise change a table's rows and leave its generation, and the
-- lists' counts kept on it, as they were. A table added later takes its trigger enabled always.

DO $$
DECLARE
  t name;
BEGIN
  FOR t IN SELECT c.relname FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
             JOIN pg_namespace n ON n.oid = c.relnamespace
             WHERE n.nspname = 'public' AND g.tgname = 'qmtablegeneration' LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER qmTableGeneration', t);
  END LOOP;
END
$$
GO
