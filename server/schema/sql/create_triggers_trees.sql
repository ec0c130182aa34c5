-- The category and project trees: Ancestry is the dotted path of ids from the root down to the
-- row itself; a subtree is the row and the rows whose Ancestry begins with its path and a point.
-- The functions serve both tables; the trigger arguments name what differs.

-- The identity is already assigned when a BEFORE INSERT trigger runs.
CREATE FUNCTION qm_TreeAncestry() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  parentAncestry varchar(255);
BEGIN
  EXECUTE format('SELECT Ancestry FROM %s WHERE Id = $1', TG_TABLE_NAME)
    INTO parentAncestry USING NEW.ParentId;
  NEW.Ancestry := coalesce(parentAncestry || '.', '') || NEW.Id;
  RETURN NEW;
END
$$
GO

-- TG_ARGV[0]: the refusal text for a row made the child of its own subtree.
CREATE FUNCTION qm_TreeCascadeAncestry() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  parentAncestry varchar(255);
BEGIN
  IF NEW.ParentId IS NOT NULL THEN
    EXECUTE format('SELECT Ancestry FROM %s WHERE Id = $1', TG_TABLE_NAME)
      INTO parentAncestry USING NEW.ParentId;
    IF NEW.ParentId = NEW.Id OR '.' || parentAncestry || '.' LIKE '%.' || NEW.Id || '.%' THEN
      RAISE EXCEPTION '%', TG_ARGV[0];
    END IF;
  END IF;
  EXECUTE format('UPDATE %s SET Ancestry = $1 || substr(Ancestry, $2 + 1)'
                 ' WHERE Ancestry = $3 OR Ancestry LIKE $3 || ''.%%''', TG_TABLE_NAME)
    USING coalesce(parentAncestry || '.', '') || NEW.Id, length(OLD.Ancestry), OLD.Ancestry;
  RETURN NULL;
END
$$
GO

-- TG_ARGV: the table of the items filed under a row and its column naming the row. Archiving
-- or restoring a row carries over to its items and its descendants, but not on from them.
CREATE FUNCTION qm_TreeCascadeArchives() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF pg_trigger_depth() > 1 THEN
    RETURN NULL;
  END IF;
  IF NEW.IsArchived = 1 AND OLD.IsArchived = 0 THEN
    EXECUTE format('UPDATE %s SET IsArchived = 1, ArchivedDate = $2'
                   ' WHERE %s = $1 AND IsArchived = 0', TG_ARGV[0], TG_ARGV[1])
      USING NEW.Id, greatest(LOCALTIMESTAMP, NEW.ArchivedDate);
    EXECUTE format('UPDATE %s SET IsArchived = 1, ArchivedDate = $2'
                   ' WHERE Ancestry LIKE $1 AND IsArchived = 0', TG_TABLE_NAME)
      USING NEW.Ancestry || '.%', greatest(LOCALTIMESTAMP, NEW.ArchivedDate);
  ELSIF NEW.IsArchived = 0 AND OLD.IsArchived = 1 THEN
    EXECUTE format('UPDATE %s SET IsArchived = 0, ArchivedDate = NULL'
                   ' WHERE %s = $1 AND IsArchived = 1 AND ArchivedDate >= $2', TG_ARGV[0], TG_ARGV[1])
      USING NEW.Id, OLD.ArchivedDate;
    EXECUTE format('UPDATE %s SET IsArchived = 0, ArchivedDate = NULL'
                   ' WHERE Ancestry LIKE $1 AND IsArchived = 1 AND ArchivedDate >= $2', TG_TABLE_NAME)
      USING NEW.Ancestry || '.%', OLD.ArchivedDate;
  END IF;
  RETURN NULL;
END
$$
GO

-- Runs for the deleted category and, through the parent key, for each of its descendants.
CREATE FUNCTION qmCategories_Cascade_Deletes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmHelpcalls SET CategoryId = NULL WHERE CategoryId = OLD.Id;
  -- -1 is "no category": the articles stay readable and editable.
  UPDATE qmArticles SET CategoryId = -1 WHERE CategoryId = OLD.Id;
  RETURN OLD;
END
$$
GO

CREATE TRIGGER qmCategories_Ancestry BEFORE INSERT ON qmCategories
  FOR EACH ROW EXECUTE FUNCTION qm_TreeAncestry()
GO
CREATE TRIGGER qmCategories_Cascade_Ancestry AFTER UPDATE ON qmCategories
  FOR EACH ROW WHEN (OLD.ParentId IS DISTINCT FROM NEW.ParentId)
  EXECUTE FUNCTION qm_TreeCascadeAncestry('Unable to update Category - cannot make a parent its own child')
GO
CREATE TRIGGER qmCategories_Cascade_Deletes BEFORE DELETE ON qmCategories
  FOR EACH ROW EXECUTE FUNCTION qmCategories_Cascade_Deletes()
GO
CREATE TRIGGER qmCategories_Cascade_Archives AFTER UPDATE ON qmCategories
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qm_TreeCascadeArchives('qmArticles', 'CategoryId')
GO

CREATE TRIGGER qmProjects_Ancestry BEFORE INSERT ON qmProjects
  FOR EACH ROW EXECUTE FUNCTION qm_TreeAncestry()
GO
CREATE TRIGGER qmProjects_Cascade_Ancestry AFTER UPDATE ON qmProjects
  FOR EACH ROW WHEN (OLD.ParentId IS DISTINCT FROM NEW.ParentId)
  EXECUTE FUNCTION qm_TreeCascadeAncestry('Unable to update Project - cannot make a parent its own child')
GO
CREATE TRIGGER qmProjects_Cascade_Archives AFTER UPDATE ON qmProjects
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qm_TreeCascadeArchives('qmTasks', 'ProjectId')
GO
