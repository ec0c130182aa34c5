-- What deleting an item clears: links that name it, customers, owners and dependent rows.

-- Removes the links (qmReferences) that name one of the ids as an item of one of the types,
-- from either end.
CREATE FUNCTION qm_RemoveReferences(aTypes text[], aIds integer[]) RETURNS void
LANGUAGE sql AS $$
  DELETE FROM qmReferences
  WHERE (ItemType = ANY (aTypes::citext[]) AND ItemId = ANY (aIds))
     OR (RefType = ANY (aTypes::citext[]) AND RefId = ANY (aIds))
$$
GO

-- TG_ARGV: the item types under which links name the deleted rows.
CREATE FUNCTION qm_DeleteReferences() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qm_RemoveReferences(TG_ARGV, (SELECT array_agg(Id) FROM deleted));
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmContacts_Remove_References() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmHelpcalls SET CustomerId = NULL
  WHERE CustomerType = 'qmContacts' AND CustomerId = OLD.Id;
  RETURN OLD;
END
$$
GO

-- Sub-folders are deleted with their folder, and their messages with them.
CREATE FUNCTION qmFolders_Cascade_Deletes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM qmMessages WHERE FolderId = OLD.Id;
  DELETE FROM qmFolders WHERE ParentId = OLD.Id;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmHelpcalls_InsteadOfDelete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmMessages SET HelpcallId = NULL WHERE HelpcallId = OLD.Id;
  PERFORM qm_RemoveReferences(ARRAY['qmHelpcalls'], ARRAY[OLD.Id]);
  RETURN OLD;
END
$$
GO

CREATE FUNCTION qmMessages_CascadeDeletes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM qmAttachments
  WHERE ItemType = 'qmMessages' AND ItemId IN (SELECT Id FROM deleted);
  RETURN NULL;
END
$$
GO

-- Publishers of products, sites of users, machine customers and links keep the id.
CREATE FUNCTION qmOrganizations_Remove_References() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmSoftwareItems SET VendorId = NULL WHERE VendorId = OLD.Id;
  UPDATE qmSoftwareItems SET LocationId = NULL WHERE LocationId = OLD.Id;
  UPDATE qmMiscellany SET SiteId = NULL WHERE SiteId = OLD.Id;
  UPDATE qmMachines SET LocationId = NULL WHERE LocationId = OLD.Id;
  UPDATE qmMachines SET VendorId = NULL WHERE VendorId = OLD.Id;
  UPDATE qmPNPDevices SET LocationId = NULL WHERE LocationId = OLD.Id;
  UPDATE qmPNPDevices SET VendorId = NULL WHERE VendorId = OLD.Id;
  UPDATE qmNetworks SET LocationId = NULL WHERE LocationId = OLD.Id;
  UPDATE qmHelpcalls SET CustomerId = NULL
  WHERE CustomerType = 'qmOrganizations' AND CustomerId = OLD.Id;
  DELETE FROM qmAliases WHERE ItemId = OLD.Id;
  RETURN OLD;
END
$$
GO

-- The user's items pass to the live administrator with the lowest id who is not being deleted
-- (rows deleted earlier in the same statement are gone already); projects and tasks only when
-- shared with a group, the others are deleted. The user's contact stays.
CREATE FUNCTION qmUserConfigs_OnDelete() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  heir integer;
BEGIN
  SELECT mu.UserId INTO heir
  FROM qmModuleUsers mu
    JOIN qmUserConfigs u ON u.ProfileId = mu.UserId
    JOIN qmContacts c ON c.Id = mu.UserId
  WHERE mu.ModuleCode = 0 AND mu.UserId <> OLD.ProfileId AND c.IsArchived = 0
  ORDER BY mu.UserId
  LIMIT 1;
  IF heir IS NULL THEN
    RAISE EXCEPTION 'Unable to delete user - there is no other administrator to take over the user''s items';
  END IF;

  UPDATE qmProjects p SET OwnerId = heir
  WHERE p.OwnerId = OLD.ProfileId
    AND EXISTS (SELECT 1 FROM qmGroupItems g WHERE g.ItemType = 'qmProjects' AND g.ItemId = p.Id);
  UPDATE qmTasks t SET OwnerId = heir
  WHERE t.OwnerId = OLD.ProfileId
    AND EXISTS (SELECT 1 FROM qmGroupItems g WHERE g.ItemType = 'qmTasks' AND g.ItemId = t.Id);
  UPDATE qmContacts SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmArticles SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmHelpcalls SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmFolders SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmMessages SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmMiscellany SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmNetworks SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;
  UPDATE qmOrganizations SET OwnerId = heir WHERE OwnerId = OLD.ProfileId;

  UPDATE qmContacts SET CustomerAutoAssignToId = NULL WHERE CustomerAutoAssignToId = OLD.ProfileId;
  UPDATE qmOrganizations SET CustomerAutoAssignToId = NULL WHERE CustomerAutoAssignToId = OLD.ProfileId;
  UPDATE qmMachines SET ContactId = NULL WHERE ContactId = OLD.ProfileId;

  DELETE FROM qmProjects WHERE OwnerId = OLD.ProfileId;
  DELETE FROM qmTasks WHERE OwnerId = OLD.ProfileId;
  RETURN OLD;
END
$$
GO

CREATE TRIGGER qmContacts_Remove_References BEFORE DELETE ON qmContacts
  FOR EACH ROW EXECUTE FUNCTION qmContacts_Remove_References()
GO
CREATE TRIGGER qmFolders_Cascade_Deletes AFTER DELETE ON qmFolders
  FOR EACH ROW EXECUTE FUNCTION qmFolders_Cascade_Deletes()
GO
CREATE TRIGGER qmHelpcalls_InsteadOfDelete BEFORE DELETE ON qmHelpcalls
  FOR EACH ROW EXECUTE FUNCTION qmHelpcalls_InsteadOfDelete()
GO
CREATE TRIGGER qmMachines_DeleteReferences AFTER DELETE ON qmMachines
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qm_DeleteReferences('qmMachines')
GO
CREATE TRIGGER qmMachinesSoftware_DeleteReferences AFTER DELETE ON qmMachinesSoftware
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qm_DeleteReferences('qmMachinesSoftware')
GO
CREATE TRIGGER qmMessages_CascadeDeletes AFTER DELETE ON qmMessages
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qmMessages_CascadeDeletes()
GO
CREATE TRIGGER qmNetworks_DeleteReferences AFTER DELETE ON qmNetworks
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qm_DeleteReferences('qmNetworks')
GO
CREATE TRIGGER qmOrganizations_Remove_References BEFORE DELETE ON qmOrganizations
  FOR EACH ROW EXECUTE FUNCTION qmOrganizations_Remove_References()
GO
CREATE TRIGGER qmPNPDevices_DeleteReferences AFTER DELETE ON qmPNPDevices
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION
    qm_DeleteReferences('qmPNPDevices', 'qmDisks', 'qmProcessors', 'qmNetworkAdapters', 'qmVideoControllers')
GO
CREATE TRIGGER qmTasks_DeleteReferences AFTER DELETE ON qmTasks
  REFERENCING OLD TABLE AS deleted
  FOR EACH STATEMENT EXECUTE FUNCTION qm_DeleteReferences('qmTasks')
GO
CREATE TRIGGER qmUserConfigs_OnDelete BEFORE DELETE ON qmUserConfigs
  FOR EACH ROW EXECUTE FUNCTION qmUserConfigs_OnDelete()
GO
