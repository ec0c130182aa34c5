#include "server/service/core/reference_ends.h"

#include <array>

#include "server/service/core/helpcall_fate.h"
#include "server/service/schema/record_kinds.h"
#include "vex/lib/references.h"
#include "vex/lib/text.h"

namespace vex::service {

namespace {

struct End {
  const RecordKind* kind;
  data::Value id;
};

End EndOf(const data::Value& type, const data::Value& id) {
  return {type.IsNull() || !type.Holds<std::string>() ? nullptr : FindRecordKind(type.AsString()), id};
}

// 1 for a record there and not deleted, 0 for one deleted, null for none. The row stays locked
// until the reference is stored with it, as a merge locks the rows it folds: the reference lands
// before the merge, which moves it along, or finds the record gone.
std::string StateOf(const End& end, int parameter) {
  const std::string live = end.kind->live.empty() ? "TRUE" : std::string(end.kind->live);
  return "(SELECT CASE WHEN " + live + " THEN 1 ELSE 0 END FROM " + std::string(end.kind->table) + " WHERE Id = $" +
         std::to_string(parameter) + " FOR SHARE)";
}

// What became of a record that is not there: a help call names the call it was merged into.
std::string GoneText(data::Connection& db, const End& end) {
  if (end.kind->table == "qmHelpcalls" && end.id.Holds<std::int32_t>()) {
    if (const auto into = MergedInto(db, end.id.AsInt32())) return "was merged into help call " + std::to_string(*into);
  }
  return "no longer exists";
}

}  // namespace

std::string DeletedEndRefusal(data::Connection& db, const data::Value& item_type, const data::Value& item_id,
                              const data::Value& ref_type, const data::Value& ref_id) {
  for (const data::Value* type : {&item_type, &ref_type}) {
    const std::string text = type->Holds<std::string>() ? type->AsString() : std::string();
    if (!lib::IsReferenceKind(text))
      return lib::Quoted(text) + " is no kind of item a reference names: the reference was not saved";
  }
  std::array<End, 2> ends{EndOf(item_type, item_id), EndOf(ref_type, ref_id)};
  std::string states;
  std::vector<data::Value> ids;
  std::vector<const End*> checked;
  for (const End& end : ends) {
    if (end.kind == nullptr) continue;
    ids.push_back(end.id);
    states += (states.empty() ? "" : ", ") + StateOf(end, static_cast<int>(ids.size()));
    checked.push_back(&end);
  }
  if (checked.empty()) return {};
  const data::QueryResult row = db.Execute("SELECT " + states, ids);
  for (std::size_t i = 0; i < checked.size(); ++i) {
    const int column = static_cast<int>(i);
    if (!row.IsNull(0, column) && row.Text(0, column) == "1") continue;
    const std::string item = "The " + std::string(checked[i]->kind->name) + " this reference names ";
    return item + (row.IsNull(0, column) ? GoneText(db, *checked[i]) : "was deleted by another user") +
           ": the reference was not saved";
  }
  return {};
}

bool RefuseReferenceToDeletedEnd(data::ChangeContext& change) {
  if (change.Kind() != data::ChangeKind::kInsert) return true;
  const std::string refusal = DeletedEndRefusal(change.Db(), change.NewValue("ItemType"), change.NewValue("ItemId"),
                                                change.NewValue("RefType"), change.NewValue("RefId"));
  if (refusal.empty()) return true;
  change.Refuse(refusal);
  return false;
}

}  // namespace vex::service
