-- Checks of item references, the single options row, monitors that replace archived ones, and
-- values kept in step on insert and update. A refusal rolls the statement back.

CREATE FUNCTION qmArticles_CategoryIdIsValid() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.CategoryId <> -1 AND NOT EXISTS (SELECT 1 FROM qmCategories WHERE Id = NEW.CategoryId) THEN
    RAISE EXCEPTION 'Invalid CategoryId specified for qmArticles ';
  END IF;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmAttachments_ItemIdIsValid() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.ItemType = 'qmMessages' AND NOT EXISTS (SELECT 1 FROM qmMessages WHERE Id = NEW.ItemId) THEN
    RAISE EXCEPTION 'Invalid ItemId specified for qmAttachments ';
  END IF;
  RETURN NULL;
END
$$
GO

-- Shares of report folders are not checked.
CREATE FUNCTION qmGroupItems_ItemIsValid() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF (NEW.ItemType = 'qmTasks' AND NOT EXISTS (SELECT 1 FROM qmTasks WHERE Id = NEW.ItemId))
     OR (NEW.ItemType = 'qmContacts' AND NOT EXISTS (SELECT 1 FROM qmContacts WHERE Id = NEW.ItemId))
     OR (NEW.ItemType = 'qmProjects' AND NOT EXISTS (SELECT 1 FROM qmProjects WHERE Id = NEW.ItemId))
     OR (NEW.ItemType = 'qmUsers' AND NOT EXISTS (SELECT 1 FROM qmUsers WHERE Id = NEW.ItemId)) THEN
    RAISE EXCEPTION 'Invalid ItemId specified for qmGroupItems ';
  END IF;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmGroupItems_UserIsViewOnly() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.ItemType IN ('qmContacts', 'qmUsers') AND NEW.ViewOnly <> 1
     AND EXISTS (SELECT 1 FROM qmUserConfigs WHERE ProfileId = NEW.ItemId) THEN
    RAISE EXCEPTION 'Users can only be shared as view only';
  END IF;
  RETURN NULL;
END
$$
GO

-- -1, -2 and -3 are the help-desk inbox, its sent items and the drafts.
CREATE FUNCTION qmMessages_FolderIdIsValid() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.FolderId NOT IN (-1, -2, -3) AND NOT EXISTS (SELECT 1 FROM qmFolders WHERE Id = NEW.FolderId) THEN
    RAISE EXCEPTION 'Invalid FolderId specified for qmMesages ';
  END IF;
  RETURN NULL;
END
$$
GO

-- Counted once the whole statement has run, so that one insert of two rows is refused too.
CREATE FUNCTION qmOptions_LimitToSingleRecord() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF (SELECT count(*) FROM qmOptions) > 1 THEN
    RAISE EXCEPTION 'Options record already exists';
  END IF;
  RETURN NULL;
END
$$
GO

CREATE FUNCTION qmOptions_AvoidLoss() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'Requested modifications would irrevocably corrupt the database';
END
$$
GO

-- A new monitor replaces an archived one of the same network and machine name, and always
-- starts out live.
CREATE FUNCTION qmMonitors_Overwrite_Obsolete() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM qmMonitors
  WHERE IsArchived = 1 AND NetworkId = NEW.NetworkId AND MachineName = NEW.MachineName;
  NEW.IsArchived := 0;
  NEW.ArchivedDate := NULL;
  RETURN NEW;
END
$$
GO

CREATE FUNCTION qmPNPDevices_OnInsert() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.OriginalMachineId := NEW.MachineId;
  RETURN NEW;
END
$$
GO

-- Contacts and software aliases hold an organisation's description as text.
CREATE FUNCTION qmOrganizations_Cascade_Updates() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qmContacts SET Organization = NEW.Description WHERE Organization = OLD.Description;
  UPDATE qmSoftwareAliases SET Publisher = NEW.Description WHERE Publisher = OLD.Description::citext;
  RETURN NULL;
END
$$
GO

CREATE TRIGGER qmArticles_CategoryIdIsValid AFTER INSERT OR UPDATE ON qmArticles
  FOR EACH ROW EXECUTE FUNCTION qmArticles_CategoryIdIsValid()
GO
CREATE TRIGGER qmAttachments_ItemIdIsValid AFTER INSERT OR UPDATE ON qmAttachments
  FOR EACH ROW EXECUTE FUNCTION qmAttachments_ItemIdIsValid()
GO
CREATE TRIGGER qmGroupItems_ItemIsValid AFTER INSERT OR UPDATE ON qmGroupItems
  FOR EACH ROW EXECUTE FUNCTION qmGroupItems_ItemIsValid()
GO
CREATE TRIGGER qmGroupItems_UserIsViewOnly AFTER INSERT OR UPDATE ON qmGroupItems
  FOR EACH ROW EXECUTE FUNCTION qmGroupItems_UserIsViewOnly()
GO
CREATE TRIGGER qmMessages_FolderIdIsValid AFTER INSERT OR UPDATE ON qmMessages
  FOR EACH ROW EXECUTE FUNCTION qmMessages_FolderIdIsValid()
GO
CREATE TRIGGER qmOptions_LimitToSingleRecord AFTER INSERT ON qmOptions
  FOR EACH STATEMENT EXECUTE FUNCTION qmOptions_LimitToSingleRecord()
GO
CREATE TRIGGER qmOptions_AvoidLoss AFTER DELETE ON qmOptions
  FOR EACH STATEMENT EXECUTE FUNCTION qmOptions_AvoidLoss()
GO
CREATE TRIGGER qmMonitors_Overwrite_Obsolete BEFORE INSERT ON qmMonitors
  FOR EACH ROW EXECUTE FUNCTION qmMonitors_Overwrite_Obsolete()
GO
CREATE TRIGGER qmPNPDevices_OnInsert BEFORE INSERT ON qmPNPDevices
  FOR EACH ROW EXECUTE FUNCTION qmPNPDevices_OnInsert()
GO
CREATE TRIGGER qmOrganizations_Cascade_Updates AFTER UPDATE ON qmOrganizations
  FOR EACH ROW WHEN (OLD.Description IS NOT NULL AND NEW.Description IS NOT NULL
                     AND OLD.Description <> NEW.Description)
  EXECUTE FUNCTION qmOrganizations_Cascade_Updates()
GO
