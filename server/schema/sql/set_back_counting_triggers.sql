-- A bulk load that disables a table's triggers and enables them again (ALTER TABLE ... DISABLE
-- TRIGGER ALL, then ENABLE TRIGGER ALL) leaves the triggers that keep the lists' totals and the
-- tables' write generations enabled, but only for writes outside the replica role: no total may
-- trust them, and the lists were counted at every call from then on. The server sets them back to
-- fire for every write, each where no writer holds its table, and counts anew what they keep.

-- The counting triggers that fire only outside (or only under) the replica role, each set back to
-- fire always where it can be now: done false where the server may not alter the table.
CREATE FUNCTION qmKeptCounts_SetBack() RETURNS TABLE (TableName text, TriggerName text, Done boolean)
LANGUAGE plpgsql AS $$
DECLARE
  g record;
BEGIN
  FOR g IN SELECT c.relname::text AS t, t.tgname::text AS name FROM pg_trigger t
             JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_proc p ON p.oid = t.tgfoid
           WHERE c.relnamespace = 'public'::regnamespace AND t.tgenabled IN ('O', 'R')
             AND (p.proname = 'qmtablegenerations_bump' OR p.proname LIKE 'qmkeptcounts\_%'
                  OR p.proname LIKE 'qmkeptmoves\_%')
           ORDER BY 1, 2 LOOP
    TableName := g.t;
    TriggerName := g.name;
    BEGIN
      EXECUTE format('LOCK TABLE %I IN SHARE ROW EXCLUSIVE MODE NOWAIT', g.t);
      EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER %I', g.t, g.name);
      Done := true;
      RETURN NEXT;
    EXCEPTION
      WHEN lock_not_available THEN
        NULL;
      WHEN insufficient_privilege THEN
        Done := false;
        RETURN NEXT;
    END;
  END LOOP;
END
$$
GO
