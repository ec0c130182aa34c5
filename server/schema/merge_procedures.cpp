// Merging help calls, organisations and products: the first item is folded into the second.
#include <set>
#include <string>

#include "server/schema/procedures.h"
#include "vex/data/errors.h"
#include "vex/data/transaction.h"

namespace vex::schema {
namespace {

bool IsLiveRow(data::Connection& db, const std::string& table, int id) {
  return db.Execute("SELECT 1 FROM " + table + " WHERE Id = $1 AND IsArchived = 0", {id}).RowCount() > 0;
}

// What a merge of an item that is not there does: fold nothing in, or refuse.
enum class MissingItem { kFoldsNothing, kRefused };

// What every merge shares: merging an item into itself does nothing, a missing or archived
// target is refused with the informational message, so is a missing item where the fold needs
// it, and the rest is one unit of work that folds the item in and then deletes it (its delete
// trigger or keys clear what still names it).
// Both rows are locked first, in the order of their ids: a write that files something under
// either one locks it too before it checks it (FOR SHARE), so that it lands before the merge and
// is moved along, or waits and finds the item gone; never in a row the merge removes.
template <typename Fold>
MergeResult Merge(data::Connection& db, const std::string& table, int aId, int aMergeId, const char* refusal,
                  MissingItem missing, Fold fold) {
  if (aId == aMergeId) return {};
  data::Transaction transaction(db, data::Nesting::kSavepoint);
  db.Execute("SELECT 1 FROM " + table + " WHERE Id IN ($1, $2) ORDER BY Id FOR UPDATE", {aId, aMergeId});
  if (!IsLiveRow(db, table, aMergeId)) return {1, refusal};
  if (missing == MissingItem::kRefused &&
      db.Execute("SELECT 1 FROM " + table + " WHERE Id = $1", {aId}).RowCount() == 0)
    return {kMergedItemMissing, {}};
  fold();
  db.Execute("DELETE FROM " + table + " WHERE Id = $1", {aId});
  transaction.Commit();
  return {};
}

// Runs each statement with $1 = the merged item and $2 = the target.
void MoveAll(data::Connection& db, std::initializer_list<const char*> statements, int aId, int aMergeId) {
  for (const char* statement : statements) db.Execute(statement, {aId, aMergeId});
}

// The first row's text in the column, bound again as untyped text; null stays null.
data::Value Field(const data::QueryResult& result, int column) {
  if (result.IsNull(0, column)) return {};
  return data::Value(result.Text(0, column));
}

// Each live installation of product $1 on a machine that holds product $2 live, with the
// target's first installation there, which it folds into.
#define VEX_FOLDS                                                                                    \
  "WITH f AS (SELECT d.Id AS Dropped, (SELECT min(t.Id) FROM qmMachinesSoftware t"                  \
  " WHERE t.SoftwareId = $2 AND t.MachineId = d.MachineId AND t.IsArchived = 0) AS Kept"              \
  " FROM qmMachinesSoftware d WHERE d.SoftwareId = $1 AND d.IsArchived = 0),"                         \
  " folds AS (SELECT * FROM f WHERE Kept IS NOT NULL) "

// A machine holds one installation of a title: where it has both products, the merged product's
// installations fold into the target's. The kept installation keeps what audits find of its own
// package and takes what users entered on them (who installed it and its status where it has
// none, their notes after its own, the references to them); their alerts go with them. The next
// audit, which still reports both packages, finds the merged one's product through its alias and
// takes it for the kept installation.
void FoldInstallations(data::Connection& db, int aId, int aMergeId) {
  MoveAll(db,
          {VEX_FOLDS
           "UPDATE qmMachinesSoftware k SET"
           " InstalledById = coalesce(k.InstalledById, d.InstalledById), Status = coalesce(k.Status, d.Status),"
           " Notes = concat_ws(E'\\n', nullif(k.Notes, ''), d.Notes)"
           " FROM (SELECT folds.Kept, min(s.InstalledById) AS InstalledById, min(s.Status) AS Status,"
           " string_agg(nullif(s.Notes, ''), E'\\n' ORDER BY s.Id) AS Notes"
           " FROM folds JOIN qmMachinesSoftware s ON s.Id = folds.Dropped GROUP BY folds.Kept) d"
           " WHERE k.Id = d.Kept",
           VEX_FOLDS
           "UPDATE qmReferences r SET ItemId = folds.Kept FROM folds"
           " WHERE r.ItemType = 'qmMachinesSoftware' AND r.ItemId = folds.Dropped AND NOT EXISTS (SELECT 1 FROM"
           " qmReferences x WHERE x.ItemType = r.ItemType AND x.ItemId = folds.Kept AND x.RefType = r.RefType"
           " AND x.RefId = r.RefId)",
           VEX_FOLDS
           "UPDATE qmReferences r SET RefId = folds.Kept FROM folds"
           " WHERE r.RefType = 'qmMachinesSoftware' AND r.RefId = folds.Dropped AND NOT EXISTS (SELECT 1 FROM"
           " qmReferences x WHERE x.RefType = r.RefType AND x.RefId = folds.Kept AND x.ItemType = r.ItemType"
           " AND x.ItemId = r.ItemId)"},
          aId, aMergeId);
  const data::QueryResult alerted = db.Execute(
      VEX_FOLDS
      "DELETE FROM qmAlerts a USING folds WHERE a.ItemType = 'qmMachinesSoftwareEx' AND a.ItemId = folds.Dropped"
      " RETURNING a.MachineId",
      {aId, aMergeId});
  db.Execute(VEX_FOLDS "DELETE FROM qmMachinesSoftware d USING folds WHERE d.Id = folds.Dropped", {aId, aMergeId});
  std::set<int> machines;
  for (int r = 0; r < alerted.RowCount(); ++r) machines.insert(std::stoi(std::string(alerted.Text(r, 0))));
  for (const int machine : machines) qm_UpdateMachineStatus(db, machine);
}
#undef VEX_FOLDS

}  // namespace

void MergeResult::RaiseIfRefused() const {
  if (returnValue != 0) throw data::DataError(message);
}

MergeResult qm_MergeHelpcalls(data::Connection& db, int aId, int aMergeId) {
  // A call merged away leaves a record of where it went, which a second one would contradict.
  return Merge(db, "qmHelpcalls", aId, aMergeId,
               "Unable to merge helpcalls - merge target does not exist.", MissingItem::kRefused, [&] {
    // The call's own subject and details stay on the target as a note of its activity: a message
    // in no folder, which no mail list shows and the customer's history leaves out.
    db.Execute("INSERT INTO qmMessages (FolderId, HelpcallId, CustomerCallId, Subject, Body, Status, ContentType,"
               " DateSent, DateReceived)"
               " SELECT NULL, $2, $1, left('Merged help call ' || Id || ': ' || coalesce(Subject, ''), 255),"
               " 'Help call ' || Id || ' was merged into this call.' || E'\\r\\n\\r\\nSubject: '"
               " || coalesce(Subject, '') || E'\\r\\n\\r\\nDetails:\\r\\n' || coalesce(Details, ''),"
               " 1, 'text/plain', LOCALTIMESTAMP, LOCALTIMESTAMP FROM qmHelpcalls WHERE Id = $1",
               {aId, aMergeId});
    MoveAll(
        db,
        {// What moves keeps the call it was filed for: what was the call's own now names it.
         "UPDATE qmMessages SET HelpcallId = $2, CustomerCallId = coalesce(CustomerCallId, $1) WHERE HelpcallId = $1",
         "UPDATE qmReferences SET ItemId = $2, CustomerCallId = coalesce(CustomerCallId, $1)"
         " WHERE ItemType = 'qmHelpcalls' AND ItemId = $1",
         "UPDATE qmReferences SET RefId = $2 WHERE RefType = 'qmHelpcalls' AND RefId = $1",
         // Mail that names the call, or a call merged into it before, finds the target; so
         // does the call's customer on the portal, who goes on writing under its subject. Each
         // is taken for another customer than the target's until the caller judges him
         // (SameCustomer none), by the address recorded when his own merge was judged.
         "UPDATE qmHelpcallMerges SET MergedIntoId = $2, SameCustomer = NULL WHERE MergedIntoId = $1",
         "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerId, CustomerType, CustomerName,"
         " CustomerCompany, CustomerEmail, CustomerPhone, Subject)"
         " SELECT $1, $2, CustomerId, CustomerType, CustomerName, CustomerCompany, CustomerEmail, CustomerPhone,"
         " Subject FROM qmHelpcalls WHERE Id = $1"},
        aId, aMergeId);
  });
}

MergeResult qm_MergeOrganizations(data::Connection& db, int aId, int aMergeId) {
  return Merge(db, "qmOrganizations", aId, aMergeId,
               "Unable to merge organization - merge target does not exist.", MissingItem::kFoldsNothing, [&] {
    const data::QueryResult names =
        db.Execute("SELECT (SELECT Description FROM qmOrganizations WHERE Id = $1),"
                " (SELECT Description FROM qmOrganizations WHERE Id = $2)",
                   {aId, aMergeId});
    const data::Value oldName = Field(names, 0);
    const data::Value newName = Field(names, 1);
    // A nameless organisation leaves no alias, and texts naming it are renamed only when both
    // names are known; the ids move in any case.
    if (!oldName.IsNull()) {
      db.Execute("DELETE FROM qmAliases WHERE AliasType = 'qmOrganizations' AND AliasDescription = $1",
              {oldName});
      db.Execute("INSERT INTO qmAliases (AliasType, AliasDescription, ItemId)"
              " VALUES ('qmOrganizations', $1, $2)",
              {oldName, aMergeId});
    }
    if (!oldName.IsNull() && !newName.IsNull()) {
      db.Execute("UPDATE qmSoftwareAliases SET Publisher = $2 WHERE Publisher = $1",
              {oldName, newName});
      db.Execute("UPDATE qmContacts SET Organization = $2 WHERE Organization = $1",
              {oldName, newName});
    }
    MoveAll(db,
            {"UPDATE qmAliases SET ItemId = $2 WHERE AliasType = 'qmOrganizations' AND ItemId = $1",
             "UPDATE qmUserConfigs SET SiteId = $2 WHERE SiteId = $1",
             "UPDATE qmMachines SET LocationId = $2 WHERE LocationId = $1",
             "UPDATE qmMachines SET VendorId = $2 WHERE VendorId = $1",
             "UPDATE qmMachines SET CustomerId = $2"
             " WHERE CustomerType = 'qmOrganizations' AND CustomerId = $1",
             "UPDATE qmMiscellany SET SiteId = $2 WHERE SiteId = $1",
             "UPDATE qmNetworks SET LocationId = $2 WHERE LocationId = $1",
             "UPDATE qmPNPDevices SET LocationId = $2 WHERE LocationId = $1",
             "UPDATE qmPNPDevices SET VendorId = $2 WHERE VendorId = $1",
             "UPDATE qmReferences SET ItemId = $2 WHERE ItemType = 'qmOrganizations' AND ItemId = $1",
             "UPDATE qmReferences SET RefId = $2 WHERE RefType = 'qmOrganizations' AND RefId = $1",
             "UPDATE qmSoftware SET PublisherId = $2 WHERE PublisherId = $1",
             "UPDATE qmSoftwareItems SET LocationId = $2 WHERE LocationId = $1",
             "UPDATE qmSoftwareItems SET VendorId = $2 WHERE VendorId = $1",
             "UPDATE qmHelpcalls SET CustomerId = $2"
             " WHERE CustomerType = 'qmOrganizations' AND CustomerId = $1",
             "UPDATE qmHelpcallMerges SET CustomerId = $2"
             " WHERE CustomerType = 'qmOrganizations' AND CustomerId = $1",
             "UPDATE qmOrganizations t SET"
             " IsManagedSite = greatest(t.IsManagedSite, o.IsManagedSite),"
             " IsPublisher = greatest(t.IsPublisher, o.IsPublisher),"
             " IsVendor = greatest(t.IsVendor, o.IsVendor),"
             " IsServiceProvider = greatest(t.IsServiceProvider, o.IsServiceProvider),"
             " IsCustomer = greatest(t.IsCustomer, o.IsCustomer)"
             " FROM qmOrganizations o WHERE t.Id = $2 AND o.Id = $1"},
            aId, aMergeId);
  });
}

MergeResult qm_MergeSoftware(data::Connection& db, int aId, int aMergeId) {
  return Merge(db, "qmSoftware", aId, aMergeId,
               "Unable to merge product - merge target does not exist.", MissingItem::kFoldsNothing, [&] {
    const data::QueryResult old =
        db.Execute("SELECT coalesce(s.Product, ''), coalesce(s.Version, ''), coalesce(o.Description, '')"
                " FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId"
                " WHERE s.Id = $1",
                   {aId});
    // Without the product there is nothing to fold in, and an alias of empty names would claim
    // every nameless product an audit finds.
    if (old.RowCount() == 0) return;
    std::vector<data::Value> alias = {Field(old, 0), Field(old, 1), Field(old, 2)};
    db.Execute("DELETE FROM qmSoftwareAliases WHERE AliasType = 'qmSoftware'"
            " AND Product = $1 AND Version = $2 AND Publisher = $3",
            alias);
    // Alias rows take no automatic number: the next one after the highest in use.
    alias.emplace_back(aMergeId);
    db.Execute("INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)"
            " SELECT coalesce(max(Id), 0) + 1, 'qmSoftware', $1, $2, $3, $4 FROM qmSoftwareAliases",
            alias);
    FoldInstallations(db, aId, aMergeId);
    MoveAll(db,
            {"UPDATE qmSoftwareAliases SET ItemId = $2 WHERE ItemId = $1",
             "UPDATE qmSoftwareItems SET SoftwareId = $2 WHERE SoftwareId = $1",
             "UPDATE qmMachinesSoftware SET SoftwareId = $2 WHERE SoftwareId = $1"},
            aId, aMergeId);
  });
}

}  // namespace vex::schema
