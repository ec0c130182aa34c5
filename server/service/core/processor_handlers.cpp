/*
 * Defines the before-change and after-change handlers that service processors run on each row of a
 * stored change, and registers them under the names processors use. They share the ServiceContext
 * behind the call's owner: a before handler that finds last_result not OK refuses its row, and
 * some handlers set last_result so that one refused row refuses the rows after it. After a change,
 * they keep inserted rows only or record a master's new id.
 */
#include "server/service/core/processor_handlers.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/helpcall_fate.h"
#include "server/service/schema/record_kinds.h"
#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::service {

using contract::TResultCode;
using data::ChangeContext;
using data::ChangeKind;

namespace {

std::string TextOrEmpty(const data::Value& value) { return value.IsNull() ? std::string() : value.AsString(); }

// A message moved to another call: that call must be there, not deleted or merged away. The call
// stays locked until the move is stored, so that a merge at the same moment moves the message along.
bool RefuseMessageIntoGoneCall(ChangeContext& change) {
  // A delete, or a change that does not send HelpcallId, moves nothing and passes.
  if (change.Kind() == ChangeKind::kDelete || !data::FindField(change.GetDelta().fields, "HelpcallId")) return true;
  const data::Value& call = change.NewValue("HelpcallId");
  // A null call, or an update that keeps the same call, is no move; only a new, non-null call is
  // locked and checked.
  if (call.IsNull() || (change.Kind() == ChangeKind::kUpdate && call == change.OldValue("HelpcallId"))) return true;
  const HelpcallFate fate = LockHelpcall(change.Db(), call.AsInt32());
  if (fate.IsLive()) return true;
  change.Refuse(fate.Text() + ": the message was not moved");
  return false;
}

// `table` is a processor's target, never a client's text.
bool ItemExists(data::Connection& db, const std::string& table, std::int32_t id) {
  // The table name is joined into the query text while the id is bound as $1.
  return db.Execute("SELECT 1 FROM " + table + " WHERE Id = $1", {id}).RowCount() > 0;
}

}  // namespace

void RecordIdOfMaster(ChangeContext& change) {
  // An insert or update with a null Id sets kNullMasterId as the message and stops before
  // recording any id.
  if (change.Kind() != ChangeKind::kDelete && change.NewValue("Id").IsNull()) {
    return change.SetMessage(std::string(kNullMasterId));
  }
  // Only an insert records its new id; after that, every row that is not an insert is marked
  // removable.
  if (change.Kind() == ChangeKind::kInsert) change.RecordNewId();
  KeepInsertsOnly(change);
}

bool RefuseUnlessResultOK(ChangeContext& change) {
  if (ServiceOf(change).LastResultOK()) return true;
  // The refusal always quotes kInsufficientAccess, whatever code last_result holds.
  change.Refuse(std::string(kInsufficientAccess));
  return false;
}

void SetOwnerOnInsert(ChangeContext& change) {
  // The owner is the calling user's id, set only on insert, so updates keep the stored owner.
  if (change.Kind() == ChangeKind::kInsert) change.SetNewValue("OwnerId", ServiceOf(change).user_id);
}

bool NamesTable(const data::Value& item_type, std::string_view table) {
  // The comparison ignores case, so "ABC" names table "abc"; a null item type names no table.
  return !item_type.IsNull() && data::EqualsIgnoringCase(item_type.AsString(), table);
}

void FillBlankFileAs(ChangeContext& change) {
  if (change.Kind() == ChangeKind::kDelete) return;
  // Only a blank or non-text FileAs is filled, from FirstName and LastName joined by one blank and
  // trimmed: first name "Ann" with a null last name gives "Ann".
  if (!IsBlankName(change.NewValue("FileAs"))) return;
  const std::string name = TextOrEmpty(change.NewValue("FirstName")) + " " + TextOrEmpty(change.NewValue("LastName"));
  change.SetNewValue("FileAs", std::string(data::TrimBlanks(name)));
}

bool ProcessItemChange(ChangeContext& change) {
  ServiceContext& service = ServiceOf(change);
  // Inserts skip the check, since they have no old Id; for an update or delete, the user's write
  // access on the old Id replaces last_result, so a denied row refuses the rows after it too.
  if (service.LastResultOK() && change.Kind() != ChangeKind::kInsert) {
    const std::int32_t id = change.OldValue("Id").AsInt32();
    const TResultCode access = CheckUserItemAccess(service.Db(), service.user_id, id, kItemWrite, change.TargetTable());
    // An item gone since it was read refuses no right of the caller: its change alone fails.
    if (access != TResultCode::VEX_RESULT_OK && change.Kind() == ChangeKind::kUpdate &&
        !ItemExists(change.Db(), change.TargetTable(), id)) {
      change.Refuse(data::GoneMeanwhileMessage(ThisRecord(change.TargetTable())));
      return false;
    }
    service.last_result = access;
  }
  if (!RefuseUnlessResultOK(change)) return false;
  SetOwnerOnInsert(change);
  return true;
}

void KeepInsertsOnly(ChangeContext& change) {
  // Marks updates and deletes removable, so only inserted rows are kept.
  if (change.Kind() != ChangeKind::kInsert) change.MarkRemovable();
}

// A null or non-string value counts as blank, as does a string that lib::IsBlank accepts.
bool IsBlankName(const data::Value& value) { return !value.Holds<std::string>() || lib::IsBlank(value.AsString()); }

void RefuseBlankName(std::string_view name, std::string_view refusal) {
  // Throws data::DataError with the refusal text instead of refusing through a change context.
  if (lib::IsBlank(name)) throw data::DataError(std::string(refusal));
}

const data::Value& ValueOf(ChangeContext& change, ChangeValues values, std::string_view field) {
  return values == ChangeValues::kNew ? change.NewValue(field) : change.OldValue(field);
}

bool RefusedAsNameless(ChangeContext& change, const std::function<bool(ChangeValues)>& nameless,
                       std::string_view refusal) {
  // Refuses only an insert or update whose new values are nameless; an update whose old values
  // were already nameless passes, so such a row can still be edited without being named.
  if (change.Kind() == ChangeKind::kDelete || !nameless(ChangeValues::kNew)) return false;
  if (change.Kind() == ChangeKind::kUpdate && nameless(ChangeValues::kOld)) return false;
  change.Refuse(std::string(refusal));
  return true;
}

bool RefusedAsNameless(ChangeContext& change, std::string_view field, std::string_view refusal) {
  const bool sent = data::FindField(change.GetDelta().fields, field).has_value();
  // An update that does not send the field leaves it as it was and passes; an insert that does not
  // send it counts as nameless and is refused.
  if (!sent && change.Kind() == ChangeKind::kUpdate) return false;
  return RefusedAsNameless(
      change,
      [&](ChangeValues values) {
        if (!sent) return true;
        return IsBlankName(ValueOf(change, values, field));
      },
      refusal);
}

namespace {

// A change of the caller's own profile only: one foreign row refuses the rest of the call.
data::ChangeHandler OwnProfileOnly(std::string key, bool fill_file_as) {
  return [key, fill_file_as](ChangeContext& change) {
    ServiceContext& service = ServiceOf(change);
    const data::Value& old_key = change.OldValue(key);
    // A row is the caller's own only when its key is unchanged and equals the caller's user id; a
    // null old key never is.
    const bool own = !old_key.IsNull() && old_key == change.NewValue(key) && old_key.AsInt32() == service.user_id;
    // A foreign row sets ACCESS_DENIED, which RefuseUnlessResultOK then turns into a refusal of
    // this row and of every later row in the call.
    if (service.LastResultOK() && !own) service.last_result = contract::TResultCode::VEX_RESULT_ACCESS_DENIED;
    if (!RefuseUnlessResultOK(change)) return;
    if (fill_file_as) FillBlankFileAs(change);
  };
}

}  // namespace

// The call's owner must hold a ServiceContext pointer; otherwise std::any_cast throws
// std::bad_any_cast.
ServiceContext& ServiceOf(data::ChangeContext& change) { return *std::any_cast<ServiceContext*>(change.Call().owner); }

void RegisterCoreHandlers(data::HandlerRegistry& handlers) {
  // Runs the access refusal alone and discards its result.
  handlers.AddBeforeChange("ProcessIfResultOK", [](ChangeContext& change) { RefuseUnlessResultOK(change); });
  // Messages' processors.
  handlers.AddBeforeChange("SetOwnerBeforeChange", [](ChangeContext& change) {
    // The access check runs first, so a refused row neither locks the target call nor gets an
    // owner.
    if (RefuseUnlessResultOK(change) && RefuseMessageIntoGoneCall(change)) SetOwnerOnInsert(change);
  });
  handlers.AddBeforeChange("ProcessItemChange", ProcessItemChange);
  handlers.AddBeforeChange("ProcessUsersChange", [](ChangeContext& change) {
    if (!RefuseUnlessResultOK(change)) return;
    // The view qmUsers takes no inserts; users are made by CreateUser.
    if (change.Kind() == ChangeKind::kInsert) return change.Refuse("Users are created with CreateUser");
    FillBlankFileAs(change);
  });
  // Profiles are keyed by Id and have FileAs filled; profile options are keyed by ProfileId and do
  // not.
  handlers.AddBeforeChange("bizProfileBeforeProcessChange", OwnProfileOnly("Id", true));
  handlers.AddBeforeChange("bizProfileOptionsBeforeProcessChange", OwnProfileOnly("ProfileId", false));

  // OKProcessChange keeps inserts only; OKAndRecordId also records a master's new id first.
  handlers.AddAfterChange("OKProcessChange", KeepInsertsOnly);
  handlers.AddAfterChange("OKAndRecordId", RecordIdOfMaster);
}

}  // namespace vex::service
