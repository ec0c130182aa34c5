-- Report templates bring their own SQL, so the report program reads under a role of its own that
-- may only read the catalog's tables and views: vex_report_reader. It may read no password
-- digest and no session number, execute no server function a superuser keeps to itself
-- (pg_read_file and the like), write nothing, and not leave the role again: set_config, through
-- which a SELECT could reset the role, is kept from PUBLIC. Roles belong to the whole PostgreSQL
-- server, so several catalogs on one server share the role; each catalog grants its own reads.
-- A login that may not create roles leaves the role to the site's administrator (README.md);
-- until it exists, reports refuse to run.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vex_report_reader') THEN
    BEGIN
      CREATE ROLE vex_report_reader NOLOGIN;
    EXCEPTION
      WHEN duplicate_object OR unique_violation THEN NULL;  -- made by a catalog upgraded beside this one
      WHEN insufficient_privilege THEN
        RAISE NOTICE 'the role vex_report_reader is missing and this login may not create it';
        RETURN;
    END;
  END IF;
  IF NOT pg_has_role(current_user, 'vex_report_reader', 'MEMBER') THEN
    EXECUTE format('GRANT vex_report_reader TO %I', current_user);
  END IF;
  IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
    REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
  END IF;
END
$$
GO

DO $$
DECLARE
  secret CONSTANT text[] := ARRAY['password', 'websession', 'winsession', 'soapsession', 'monitorsession'];
  relation record;
  readable text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vex_report_reader') THEN
    RETURN;
  END IF;
  EXECUTE format('GRANT CONNECT ON DATABASE %I TO vex_report_reader', current_database());
  GRANT USAGE ON SCHEMA public TO vex_report_reader;
  FOR relation IN SELECT c.oid, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                  WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'm', 'p') LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = relation.oid AND attnum > 0 AND NOT attisdropped
                   AND lower(attname) = ANY (secret)) THEN
      EXECUTE format('GRANT SELECT ON %I TO vex_report_reader', relation.relname);
      CONTINUE;
    END IF;
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO readable FROM pg_attribute
      WHERE attrelid = relation.oid AND attnum > 0 AND NOT attisdropped AND NOT lower(attname) = ANY (secret);
    EXECUTE format('GRANT SELECT (%s) ON %I TO vex_report_reader', readable, relation.relname);
  END LOOP;
  -- Tables and views of later upgrades.
  ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO vex_report_reader;
END
$$
GO
