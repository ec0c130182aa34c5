#include "server/service/helpdesk/helpcall_area.h"

#include <functional>
#include <set>
#include <span>
#include <string>

#include "server/schema/procedures.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/helpcall_fate.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/helpdesk/helpcall_lists.h"
#include "server/service/helpdesk/helpcall_reads.h"
#include "server/service/helpdesk/helpcall_status.h"
#include "server/service/helpdesk/merged_customers.h"
#include "server/service/helpdesk/moved_message.h"
#include "vex/data/transaction.h"

namespace vex::service {

using namespace modules;
using Binary = HelpcallArea::Binary;
using Code = HelpcallArea::Code;
using contract::TCallStatus;
using contract::TResultCode;

namespace {

constexpr lib::ModuleSet kListModules = Bit(contract::TModuleCode::modMonitor) | kHelpDesk;

struct DeltaRoute {
  std::string_view delta;
  std::string_view processor;
};

// The help-call window saves its call first, so that the references and activity rows sent
// with a new call find its id in the call's new-id map.
constexpr DeltaRoute kHelpcallWindow[] = {
    {"Helpcalls", "bizHelpcalls"},
    {"References", "bizHelpcallReferences"},
    {"HelpcallActivity", "bizHelpcallActivity"},
};
constexpr DeltaRoute kListEdits[] = {{"Helpcalls", "bizHelpcalls"}};

// Every delta of the route must be in the stream; all are applied in one transaction.
Binary ApplyRoutedDeltas(ServiceContext& context, std::string_view token, const rpc::Binary* deltas,
                         std::span<const DeltaRoute> routes, Code& result) {
  context.last_result = CheckAccess(context, token, kHelpDesk);
  const data::DataStream stream = ReadStream(context, deltas);
  const data::BusinessProcessors& processors = context.Environment().Processors();
  std::vector<const data::ProcessorDef*> chosen;
  std::vector<data::Delta> received;
  for (const DeltaRoute& route : routes) {
    const data::Delta* delta = stream.FindDelta(route.delta);
    if (delta == nullptr) {
      if (!context.LastResultOK()) continue;  // a refused caller is told so, whatever he sent
      throw data::DataError("The update lacks the delta \"" + std::string(route.delta) + "\"");
    }
    received.push_back(*delta);
    chosen.push_back(processors.Named(route.processor));
  }
  const std::vector<data::Delta> processed = processors.Apply(context.Db(), chosen, received, context.Applied());
  result = context.last_result;
  return DeltasToBinary(processed);
}

// Runs the statement when the check passed; the check's code.
Code RunIfAllowed(ServiceContext& context, std::string_view token, const std::function<void(data::Connection&)>& work) {
  const Code result = CheckAccess(context, token, kHelpDesk);
  if (result == TResultCode::VEX_RESULT_OK) work(context.Db());
  return result;
}

}  // namespace

Binary HelpcallArea::GetHelpcallEx(const std::string& t, std::int32_t id, Code& r) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, t, kHelpDesk);
  DatasetOutput output;
  output.Add(DatasetById(context, "Helpcalls", id));
  output.Add(ItemReferences(context, id, "qmHelpcalls"));
  output.Add(HelpcallActivity(context, id, context.LastResultOK() ? CallerTimeOffset(context) : 0));
  r = context.last_result;
  return std::move(output).Finish();
}

Binary HelpcallArea::UpdateHelpcallsEx(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyRoutedDeltas(Context(), t, d, kHelpcallWindow, r);
}

Binary HelpcallArea::UpdateHelpCallSummary(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyRoutedDeltas(Context(), t, d, kListEdits, r);
}

Binary HelpcallArea::GetHelpcallReferencesDA(const std::string& t, std::int32_t id, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  return SingleDataset(ItemReferences(context, id, "qmHelpcalls"));
}

Binary HelpcallArea::GetHelpcallActivityDA(const std::string& t, std::int32_t id, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  return SingleDataset(HelpcallActivity(context, id, context.LastResultOK() ? CallerTimeOffset(context) : 0));
}

Binary HelpcallArea::GetHelpCallsSummary(const std::string& t, std::int32_t page, std::int32_t size,
                                         const std::string& order, contract::TOwnerFilter owner,
                                         contract::TActivityFilter activity,
                                         const contract::TqmFilterCriteriaList* filters, std::int32_t& total, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kListModules);
  const HelpcallSelection selection = SelectHelpcalls(owner, activity, context.user_id);
  const std::string statement = FilteredStatement(context, "Helpcalls", selection.condition, filters);
  return SingleDataset(OpenPagedDataset(context, statement, selection.params, "Helpcalls",
                                        {page, size, order, filters, &selection.kept}, total));
}

Binary HelpcallArea::GetOpenHelpcallSummary(const std::string& t, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDesk);
  return SingleDataset(OpenDatasetWhere(context, "OpenHelpcallSummary", context.LastResultOK() ? "" : "1 = 2",
                                        {{"aExclude", kStatusClosed}}));
}

// An unknown call is an error, not a new call.
TCallStatus HelpcallArea::GetHelpcallStatus(const std::string& t, std::int32_t id, Code& r) {
  ServiceContext& context = Context();
  r = CheckAccess(context, t, kHelpDesk);
  if (r != TResultCode::VEX_RESULT_OK) return TCallStatus::hcsNew;
  const data::QueryResult status = context.Db().Execute("SELECT Status FROM qmHelpcalls WHERE Id = $1", {id});
  if (status.RowCount() == 0) {
    r = TResultCode::VEX_RESULT_ERROR;
    return TCallStatus::hcsNew;
  }
  return static_cast<TCallStatus>(std::stoi(std::string(status.Text(0, 0))));
}

// The first technician to claim an unassigned call gets it: the second update waits for the
// first one's row lock and then finds the call assigned.
Code HelpcallArea::ClaimHelpCalls(const std::string& t, const std::string& numbers) {
  ServiceContext& context = Context();
  return RunIfAllowed(context, t, [&](data::Connection& db) {
    const std::string ids = IdArray(ParseIdList(numbers));
    data::RunInTransaction(db, [&](data::Connection& tx) {
      tx.Execute("UPDATE qmHelpcalls SET AssignedToId = $1 WHERE Id = ANY($2::integer[]) AND AssignedToId IS NULL",
                 {context.user_id, ids});
      tx.Execute("UPDATE qmHelpcalls SET Status = $1 WHERE Id = ANY($2::integer[]) AND Status = $3",
                 {kStatusAssigned, ids, kStatusNew});
    });
  });
}

Code HelpcallArea::CloseHelpcall(const std::string& t, std::int32_t number) {
  return RunIfAllowed(Context(), t, [&](data::Connection& db) {
    db.Execute("UPDATE qmHelpcalls SET Status = $1, DateClosed = date_trunc('minute', LOCALTIMESTAMP) WHERE Id = $2",
               {kStatusClosed, number});
  });
}

// A call that is not there changes nothing; one deleted or merged away refuses the move saying so.
// A message moved is filed as if it had come to the call it goes to.
Code HelpcallArea::ReassignCallNumber(const std::string& t, std::int32_t message, std::int32_t call) {
  ServiceContext& context = Context();
  return RunIfAllowed(context, t, [&](data::Connection& db) {
    data::RunInTransaction(db, [&](data::Connection& tx) {
      const HelpcallFate fate = LockHelpcall(tx, call);
      if (fate.IsGone()) throw data::DataError(fate.Text() + ": the message stays with its call");
      if (!fate.IsLive()) return;
      const data::QueryResult moved = tx.Execute(
          "UPDATE qmMessages m SET HelpcallId = $1 FROM qmMessages o WHERE m.Id = $2 AND o.Id = m.Id "
          "AND m.HelpcallId IS DISTINCT FROM $1 RETURNING o.HelpcallId",
          {call, message});
      if (moved.RowCount() > 0)
        RefileMovedMessage(context, message,
                           moved.IsNull(0, 0) ? data::Value() : data::Value(std::stoi(std::string(moved.Text(0, 0)))));
    });
  });
}

// All or nothing: a refused merge undoes the merges of the list that went before it. A call that is
// not there to merge (another user merged it away, or there never was one) is refused naming
// where it went; a number the list names again was merged by it already and is passed over. The
// customers of the calls the merges move are judged against the target's once all are in, and
// only they: each merge into the call was judged as it was made.
Code HelpcallArea::MergeHelpcalls(const std::string& t, const contract::TIds* ids, std::int32_t target) {
  ServiceContext& context = Context();
  return RunIfAllowed(context, t, [&](data::Connection& db) {
    if (ids == nullptr) return;
    data::RunInTransaction(db, [&](data::Connection& tx) {
      std::set<std::int32_t> named;
      for (std::int32_t i = 0; i < ids->Count(); ++i) {
        const std::int32_t call = ids->GetItem(i);
        if (!named.insert(call).second) continue;
        const schema::MergeResult merged = schema::qm_MergeHelpcalls(tx, call, target);
        if (merged.returnValue == schema::kMergedItemMissing) throw data::DataError(LockHelpcall(tx, call).Text());
        merged.RaiseIfRefused();
      }
      if (!named.empty()) JudgeMergedCustomers(context, target);
    });
  });
}

Binary HelpcallArea::GetActivityHistory(const std::string& t, std::int32_t id, const std::string& type, Code& r) {
  ServiceContext& context = Context();
  r = context.last_result = CheckAccess(context, t, kHelpDeskInventory);
  return SingleDataset(OpenDatasetWhere(context, "ActivityHistory", {},
                                        {{"AItemId", context.LastResultOK() ? id : -1}, {"AItemType", type}}));
}

}  // namespace vex::service
