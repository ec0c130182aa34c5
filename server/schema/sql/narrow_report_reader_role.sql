-- A template's SQL may take none of the advisory locks the server takes (the administrators',
-- the mail fetch's, the upgrade's): a report holding one would stall them until its time limit.
-- The lock functions are kept from PUBLIC, as set_config is, when the login is a superuser, which
-- needs no grant of its own; a site whose login is not does this itself (README.md). Monitors'
-- session numbers are hidden from the role as users' are.
DO $$
DECLARE
  lock_function regprocedure;
BEGIN
  IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
    FOR lock_function IN SELECT oid::regprocedure FROM pg_proc
                         WHERE pronamespace = 'pg_catalog'::regnamespace AND proname ~ '^pg_(try_)?advisory_' LOOP
      EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', lock_function);
    END LOOP;
  END IF;
END
$$
GO

DO $$
DECLARE
  readable text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vex_report_reader') THEN
    RETURN;
  END IF;
  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO readable FROM pg_attribute
    WHERE attrelid = 'qmmonitors'::regclass AND attnum > 0 AND NOT attisdropped AND attname <> 'sessionid';
  REVOKE SELECT ON qmMonitors FROM vex_report_reader;
  EXECUTE format('GRANT SELECT (%s) ON qmMonitors TO vex_report_reader', readable);
END
$$
GO
