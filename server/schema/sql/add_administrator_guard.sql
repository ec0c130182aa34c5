-- One live administrator remains whatever removes one: his right deleted or changed, his user
-- deleted (which takes his rights with it) or his contact archived. Each such change takes one
-- transaction lock and looks again under it, in a statement of its own that sees what committed
-- while it waited: two removals at once take turns, and the second sees the first.
CREATE FUNCTION qm_KeepAnAdministrator() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_advisory_xact_lock(8531357205426105710);  -- "vex-admn"
  -- An archived contact counts only when it is an administrator's, as committed by now.
  IF TG_TABLE_NAME = 'qmcontacts'
     AND NOT EXISTS (SELECT 1 FROM qmModuleUsers WHERE UserId = NEW.Id AND ModuleCode = 0) THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qmModuleUsers m JOIN qmUsers u ON u.Id = m.UserId
                 WHERE m.ModuleCode = 0 AND u.IsArchived = 0) THEN
    RAISE EXCEPTION 'The last administrator cannot lose the administration right';
  END IF;
  RETURN NULL;
END
$$
GO

CREATE TRIGGER qmModuleUsers_KeepAnAdministrator AFTER DELETE OR UPDATE ON qmModuleUsers
  FOR EACH ROW WHEN (OLD.ModuleCode = 0) EXECUTE FUNCTION qm_KeepAnAdministrator()
GO
CREATE TRIGGER qmContacts_KeepAnAdministrator AFTER UPDATE OF IsArchived ON qmContacts
  FOR EACH ROW WHEN (OLD.IsArchived = 0 AND NEW.IsArchived <> 0) EXECUTE FUNCTION qm_KeepAnAdministrator()
GO
