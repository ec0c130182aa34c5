/*
 * Handles the writes that clients send as deltas, and deletions by id list. An operation first
 * stores CheckAccess's verdict in context.last_result. ApplyDeltaDA then decodes the stream and
 * downgrades that result when a delta's dataset needs modules the session lacks. It hands every
 * delta to the business processors and copies last_result into the caller's `result`.
 * UpdateNamedDeltas instead runs only the processors the operation names, inside one transaction.
 * InsertDeltaDA reads the inserted identity from context.Applied() after the apply, so both must
 * run on the same context.
 */
#include "server/service/core/delta_writers.h"

#include "server/service/core/dataset_output.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"
#include "vex/data/names.h"
#include "vex/data/transaction.h"

namespace vex::service {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

struct DeltaModules {
  std::string_view delta;
  ModuleSet modules;
};

using namespace modules;

// The modules of the operations that keep each dataset; datasets not listed need none beyond
// a user session.
constexpr DeltaModules kDeltaModules[] = {
    {"Users", kAdmin}, {"Groups", kAdmin}, {"GroupSummary", kAdmin},
    {"ReportFolders", kAdminReports}, {"ReportList", kAdminReports}, {"ReportItem", kAdminReports},
    {"Projects", kCalendar}, {"ProjectTasks", kCalendar}, {"ProjectSummary", kCalendar}, {"Tasks", kCalendar},
    {"TaskSummary", kCalendar}, {"ItemShares", kCalendar}, {"Appointments", kCalendar}, {"Contacts", kCalendar},
    {"Organizations", kCalendar}, {"ContactsAndOrganizations", kCalendar},
    {"References", kCalendarHelpDesk},
    {"Helpcalls", kHelpDesk}, {"HelpcallActivity", kHelpDesk}, {"Messages", kHelpDesk}, {"FolderMessages", kHelpDesk},
    {"Attachments", kHelpDesk}, {"Articles", kHelpDesk}, {"Categories", kHelpDesk}, {"Folders", kHelpDesk},
    {"CustomerDetails", kHelpDesk},
    {"Networks", kInventory}, {"NetworkMachinesSummary", kInventory}, {"Machines", kInventory},
    {"MachineSummary", kInventory}, {"DisconnectedMachines", kInventory}, {"PNPDevices", kInventory},
    {"PNPDeviceSummary", kInventory}, {"Disks", kInventory}, {"NetworkAdapters", kInventory},
    {"Processors", kInventory}, {"VideoControllers", kInventory}, {"Slots", kInventory},
    {"MachinesSoftware", kInventory}, {"SoftwareInstalls", kInventory}, {"Software", kInventory},
    {"SoftwareSummary", kInventory}, {"SoftwareContracts", kInventory}, {"SoftwareContract", kInventory},
    {"SoftwareAssets", kInventory}, {"SoftwareAsset", kInventory}, {"Miscellany", kInventory},
    {"MiscellanySummary", kInventory}, {"MiscellanyLoans", kInventory}, {"Alerts", kInventory},
    {"AlertHandlers", kInventory}, {"Monitors", kInventory},
    // The financial records' windows keep a currency's rate; any session reads them.
    {"Currencies", kInventory},
};

// A linear, case-insensitive scan, so "users" and "Users" both need kAdmin. The first matching
// entry wins, and 0 means no module, which the caller treats as no check at all.
ModuleSet ModulesOfDelta(std::string_view delta) {
  for (const DeltaModules& entry : kDeltaModules) {
    if (data::EqualsIgnoringCase(entry.delta, delta)) return entry.modules;
  }
  return 0;
}

// The stream's deltas as applied (one for each), after each delta's modules were looked up in the
// rights of the session checked before.
std::vector<data::Delta> AppliedDeltas(ServiceContext& context, const rpc::Binary* deltas, TResultCode& result) {
  // Reads only the deltas, through the default kDeltas. Once one delta is denied, LastResultOK is
  // false and later deltas are not looked up, yet every received delta still reaches
  // Processors().Apply.
  const std::vector<data::Delta> received = ReadStream(context, deltas).Deltas();
  for (const data::Delta& delta : received) {
    const ModuleSet needed = ModulesOfDelta(delta.name);
    if (context.LastResultOK() && needed != 0 && !lib::AccessIncludesAny(context.access, needed))
      context.last_result = TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  result = context.last_result;
  // With no deltas, the caller gets the access verdict and an empty list, which ApplyDeltaDA turns
  // into null.
  if (received.empty()) return {};
  std::vector<data::Delta> processed =
      context.Environment().Processors().Apply(context.Db(), received, context.Applied());
  // Read again after applying, so that a result the apply left on the context reaches the caller
  // instead of the earlier verdict.
  result = context.last_result;
  return processed;
}

}  // namespace

// What arrived is gone before the answer is written, so that a large call holds one of them beside it.
std::unique_ptr<rpc::Binary> ApplyDeltaDA(ServiceContext& context, std::string_view token, const rpc::Binary* deltas,
                                          ModuleSet modules, TResultCode& result) {
  // The session check must land in last_result before AppliedDeltas runs, because the per-delta
  // module check acts only while that result is still OK.
  context.last_result = CheckAccess(context, token, modules);
  const std::vector<data::Delta> processed = AppliedDeltas(context, deltas, result);
  return processed.empty() ? nullptr : DeltasToBinary(processed);
}

// The result follows the order of `processors`, not of the stream. A name whose dataset has no
// delta adds nothing, so three names of which two find a delta give two entries. An unknown name
// throws midway, after the earlier processors have run, and only a surrounding transaction undoes
// their work.
std::vector<data::Delta> ProcessNamedDeltas(ServiceContext& context, const data::DataStream& stream,
                                            std::initializer_list<std::string_view> processors) {
  const data::BusinessProcessors& all = context.Environment().Processors();
  std::vector<data::Delta> processed;
  for (std::string_view name : processors) {
    const data::ProcessorDef* processor = all.Named(name);
    if (processor == nullptr) throw data::SchemaError("Unknown business processor \"" + std::string(name) + "\"");
    const data::Delta* delta = stream.FindDelta(processor->dataset);
    if (delta == nullptr) continue;
    processed.push_back(all.Process(context.Db(), *processor, *delta, context.Applied()));
  }
  return processed;
}

std::unique_ptr<rpc::Binary> UpdateNamedDeltas(ServiceContext& context, std::string_view token,
                                               const rpc::Binary* deltas, ModuleSet modules,
                                               std::initializer_list<std::string_view> processors,
                                               TResultCode& result) {
  context.last_result = CheckAccess(context, token, modules);
  // The decoded stream lives only inside this lambda, so it is freed before the answer is encoded.
  // Unlike ApplyDeltaDA, an empty result still yields a binary.
  const std::vector<data::Delta> processed = [&] {
    const data::DataStream stream = ReadStream(context, deltas);
    return data::RunInTransaction(context.Db(),
                                  [&](data::Connection&) { return ProcessNamedDeltas(context, stream, processors); });
  }();
  result = context.last_result;
  return DeltasToBinary(processed);
}

// Deltas pass through as given and in order; only the Dataset overloads of DatasetOutput drop
// secret columns.
std::unique_ptr<rpc::Binary> DeltasToBinary(const std::vector<data::Delta>& deltas) {
  DatasetOutput output;
  for (const data::Delta& delta : deltas) output.Add(delta);
  return std::move(output).Finish();
}

std::unique_ptr<rpc::Binary> InsertDeltaDA(ServiceContext& context, std::string_view token, const rpc::Binary* deltas,
                                           ModuleSet modules, std::int32_t& id, TResultCode& result) {
  // Cleared first, so that a refused or failed call, or one that inserted nothing (a null
  // identity), leaves id at 0.
  id = 0;
  std::unique_ptr<rpc::Binary> processed = ApplyDeltaDA(context, token, deltas, modules, result);
  const data::Value& identity = context.Applied().last_identity;
  if (result == TResultCode::VEX_RESULT_OK && !identity.IsNull()) id = identity.AsInt32();
  return processed;
}

namespace {

// Works in two passes: write access to every owned item is checked before any command runs, so one
// refused id deletes nothing. An empty owned_table skips the checks, and an empty id list runs
// nothing and returns OK.
TResultCode DeleteEach(ServiceContext& context, const std::vector<std::int32_t>& ids, std::string_view parameter,
                       std::string_view command, std::string_view owned_table) {
  const data::Schema& schema = context.Environment().Schema();
  return data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    for (const std::int32_t id : ids) {
      if (!owned_table.empty()) {
        const TResultCode access = CheckUserItemAccess(db, context.user_id, id, kItemWrite, owned_table);
        if (access != TResultCode::VEX_RESULT_OK) return access;  // the transaction rolls back
      }
    }
    for (const std::int32_t id : ids) schema.RunCommand(db, command, {{std::string(parameter), id}});
    return TResultCode::VEX_RESULT_OK;
  });
}

}  // namespace

// A failed session check returns before the id list is parsed. The empty table name asks
// DeleteEach for no per-item checks.
TResultCode DeleteItemsById(ServiceContext& context, std::string_view token, std::string_view ids,
                            std::string_view parameter, ModuleSet modules, std::string_view command) {
  const TResultCode result = CheckAccess(context, token, modules);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  return DeleteEach(context, ParseIdList(ids), parameter, command, {});
}

// Always checks the calendar module and binds each id as OLD_Id. Write access to each item is
// checked in item_table.
TResultCode DeleteOwnedItems(ServiceContext& context, std::string_view token, std::string_view ids,
                             std::string_view item_table, std::string_view command) {
  const TResultCode result = CheckAccess(context, token, modules::kCalendar);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  return DeleteEach(context, ParseIdList(ids), "OLD_Id", command, item_table);
}

}  // namespace vex::service
