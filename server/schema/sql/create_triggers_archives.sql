-- Archiving an item archives its dependent items that are not archived yet; restoring it
-- restores those archived with it, that is at or after its own archiving. Dependents take the
-- later of now and the item's own date, so that they always count as archived with it.

-- Sub-folders pass it on to their own messages and sub-folders.
CREATE FUNCTION qmFolders_Cascade_Archives() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.IsArchived = 1 AND OLD.IsArchived = 0 THEN
    UPDATE qmMessages SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    WHERE FolderId = NEW.Id AND IsArchived = 0;
    UPDATE qmFolders SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    WHERE ParentId = NEW.Id AND IsArchived = 0;
  ELSIF NEW.IsArchived = 0 AND OLD.IsArchived = 1 THEN
    UPDATE qmMessages SET IsArchived = 0, ArchivedDate = NULL
    WHERE FolderId = NEW.Id AND IsArchived = 1 AND ArchivedDate >= OLD.ArchivedDate;
    UPDATE qmFolders SET IsArchived = 0, ArchivedDate = NULL
    WHERE ParentId = NEW.Id AND IsArchived = 1 AND ArchivedDate >= OLD.ArchivedDate;
  END IF;
  RETURN NULL;
END
$$
GO

-- The tasks of a help call are those its references of type "qmTasks" name.
CREATE FUNCTION qmHelpcalls_Cascade_Archives() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.IsArchived = 1 AND OLD.IsArchived = 0 THEN
    UPDATE qmTasks t SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    FROM qmReferences r
    WHERE r.ItemType = 'qmTasks' AND r.RefType = 'qmHelpcalls' AND r.RefId = NEW.Id
      AND t.Id = r.ItemId AND t.IsArchived = 0;
  ELSIF NEW.IsArchived = 0 AND OLD.IsArchived = 1 THEN
    UPDATE qmTasks t SET IsArchived = 0, ArchivedDate = NULL
    FROM qmReferences r
    WHERE r.ItemType = 'qmTasks' AND r.RefType = 'qmHelpcalls' AND r.RefId = NEW.Id
      AND t.Id = r.ItemId AND t.IsArchived = 1 AND t.ArchivedDate >= OLD.ArchivedDate;
  END IF;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmMachines_Cascade_Archives() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  stamp timestamp(3) := greatest(LOCALTIMESTAMP, NEW.ArchivedDate);
BEGIN
  IF NEW.IsArchived = 1 AND OLD.IsArchived = 0 THEN
    UPDATE qmSlots SET IsArchived = 1, ArchivedDate = stamp
    WHERE MachineId = NEW.Id AND IsArchived = 0;
    UPDATE qmPNPDevices SET IsArchived = 1, ArchivedDate = stamp
    WHERE MachineId = NEW.Id AND coalesce(IsArchived, 0) = 0;
    UPDATE qmMachinesSoftware SET IsArchived = 1, ArchivedDate = stamp
    WHERE MachineId = NEW.Id AND IsArchived = 0;
    UPDATE qmNetworkMachines SET IsArchived = 1, ArchivedDate = stamp
    WHERE MachineId = NEW.Id AND IsArchived = 0;
  ELSIF NEW.IsArchived = 0 AND OLD.IsArchived = 1 THEN
    UPDATE qmSlots SET IsArchived = 0, ArchivedDate = NULL
    WHERE MachineId = NEW.Id AND IsArchived = 1 AND ArchivedDate >= OLD.ArchivedDate;
    UPDATE qmPNPDevices SET IsArchived = 0, ArchivedDate = NULL
    WHERE MachineId = NEW.Id AND IsArchived = 1 AND ArchivedDate >= OLD.ArchivedDate;
    UPDATE qmMachinesSoftware ms SET IsArchived = 0, ArchivedDate = NULL
    FROM qmSoftware s
    WHERE ms.MachineId = NEW.Id AND ms.IsArchived = 1 AND ms.ArchivedDate >= OLD.ArchivedDate
      AND s.Id = ms.SoftwareId AND s.IsArchived = 0;
    UPDATE qmNetworkMachines nm SET IsArchived = 0, ArchivedDate = NULL
    FROM qmNetworks n
    WHERE nm.MachineId = NEW.Id AND nm.IsArchived = 1 AND nm.ArchivedDate >= OLD.ArchivedDate
      AND n.Id = nm.NetworkId AND coalesce(n.IsArchived, 0) = 0;
  END IF;
  RETURN NULL;
END
$$
GO

-- Entries come back only with a machine that exists and is not archived.
CREATE FUNCTION qmNetworks_Cascade_Archives() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.IsArchived = 1 AND coalesce(OLD.IsArchived, 0) = 0 THEN
    UPDATE qmNetworkMachines SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    WHERE NetworkId = NEW.Id AND IsArchived = 0;
  ELSIF coalesce(NEW.IsArchived, 0) = 0 AND OLD.IsArchived = 1 THEN
    UPDATE qmNetworkMachines nm SET IsArchived = 0, ArchivedDate = NULL
    FROM qmMachines m
    WHERE nm.NetworkId = NEW.Id AND nm.IsArchived = 1 AND nm.ArchivedDate >= OLD.ArchivedDate
      AND m.Id = nm.MachineId AND m.IsArchived = 0;
  END IF;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmSoftware_Cascade_Archives() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.IsArchived = 1 AND OLD.IsArchived = 0 THEN
    UPDATE qmSoftwareItems SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    WHERE SoftwareId = NEW.Id AND IsArchived = 0;
    UPDATE qmMachinesSoftware SET IsArchived = 1, ArchivedDate = greatest(LOCALTIMESTAMP, NEW.ArchivedDate)
    WHERE SoftwareId = NEW.Id AND IsArchived = 0;
  ELSIF NEW.IsArchived = 0 AND OLD.IsArchived = 1 THEN
    UPDATE qmSoftwareItems SET IsArchived = 0, ArchivedDate = NULL
    WHERE SoftwareId = NEW.Id AND IsArchived = 1 AND ArchivedDate >= OLD.ArchivedDate;
    UPDATE qmMachinesSoftware ms SET IsArchived = 0, ArchivedDate = NULL
    FROM qmMachines m
    WHERE ms.SoftwareId = NEW.Id AND ms.IsArchived = 1 AND ms.ArchivedDate >= OLD.ArchivedDate
      AND m.Id = ms.MachineId AND m.IsArchived = 0;
  END IF;
  RETURN NULL;
END
$$
GO

-- A help call whose only message this statement archived is archived too. Only the step to
-- archived counts, so that later edits of that message (or the hand-over of a deleted user's
-- messages) do not archive again a call restored since; a call archived already keeps its date.
CREATE FUNCTION qmMessages_Archive_Orphaned_Helpcalls() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmHelpcalls h SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP
  WHERE h.IsArchived = 0
    AND h.Id IN (SELECT n.HelpcallId FROM inserted n JOIN deleted o ON o.Id = n.Id
                 WHERE n.IsArchived = 1 AND o.IsArchived = 0)
    AND (SELECT count(*) FROM qmMessages m WHERE m.HelpcallId = h.Id) = 1;
  RETURN NULL;
END
$$
GO

CREATE TRIGGER qmFolders_Cascade_Archives AFTER UPDATE ON qmFolders
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qmFolders_Cascade_Archives()
GO
CREATE TRIGGER qmHelpcalls_Cascade_Archives AFTER UPDATE ON qmHelpcalls
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qmHelpcalls_Cascade_Archives()
GO
CREATE TRIGGER qmMachines_Cascade_Archives AFTER UPDATE ON qmMachines
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qmMachines_Cascade_Archives()
GO
CREATE TRIGGER qmNetworks_Cascade_Archives AFTER UPDATE ON qmNetworks
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qmNetworks_Cascade_Archives()
GO
CREATE TRIGGER qmSoftware_Cascade_Archives AFTER UPDATE ON qmSoftware
  FOR EACH ROW WHEN (OLD.IsArchived IS DISTINCT FROM NEW.IsArchived)
  EXECUTE FUNCTION qmSoftware_Cascade_Archives()
GO
CREATE TRIGGER qmMessages_Archive_Orphaned_Helpcalls AFTER UPDATE ON qmMessages
  REFERENCING NEW TABLE AS inserted OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qmMessages_Archive_Orphaned_Helpcalls()
GO
