/*
 * Inventory calls that take an audit or a network scan. Each first checks access to the inventory
 * module, and returns that code unchanged when access is denied or no audit is given; the out
 * parameter then stays MACHINE_NOT_FOUND. Audits are fitted, matched under a per-name lock,
 * compared with the stored machine or created, and linked to their network connection, all in one
 * transaction. Scans fit only the identity fields and touch only connection records.
 */
#include "server/service/inventory/inventory_area.h"

#include "platform/rpc/complex_type.h"
#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/alert_saving.h"
#include "server/service/inventory/audit_fitting.h"
#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/index_probes.h"
#include "server/service/inventory/machine_loader.h"
#include "server/service/inventory/machine_writer.h"
#include "server/service/inventory/network_connections.h"
#include "server/service/inventory/written_tables.h"
#include "vex/settings/setting_keys.h"
#include "vex/data/transaction.h"
#include "vex/lib/text.h"

namespace vex::service {

using contract::TMachineAudit;
using contract::TMachineExistsResult;
using contract::TResultCode;
using namespace inventory;

namespace {

// Compares the audit with the stored machine it was found to be, and writes the outcome.
void CompareWithStored(MachineWriter& writer, data::Connection& db, TMachineAudit& posted,
                       const std::string& alerts_address) {
  // Apply runs before SaveAlerts, because a new component's alert takes the id the component gets
  // when it is written.
  const std::int32_t machine_id = ParseId(posted.Id);
  const StoredMachine loaded = LoadStoredMachine(db, machine_id);
  const std::unique_ptr<TMachineAudit>& stored = loaded.audit;
  // The loaded rules are narrowed to this machine's id.
  const AlertRules rules(loaded.rules, stored->Id);
  AuditDifferences differences = CompareAudits(posted, *stored, rules);
  // A machine that is not compared gets no updates, and its stored alerts are left as they were.
  if (differences.skipped) return;
  writer.Apply(differences, stored->Id);
  SaveAlerts(db, machine_id, stored->AlertStatus, loaded.alerts, differences.alerts, posted.AuditTime, alerts_address);
}

// Creates the machine from the posted audit. It then corrects the machine's status only when the
// posted status is not 0.
void CreateWithComponents(MachineWriter& writer, data::Connection& db, TMachineAudit& audit) {
  writer.CreateMachine(audit);
  // A new machine has no alerts: only a posted status other than none needs setting right.
  if (audit.AlertStatus != 0) UpdateMachineStatus(db, ParseId(audit.Id));
}

// Finds the posted machine once the post holds its name. Posts of one machine name wait for each
// other, so two posts of a new machine create it once; posts of other machines never wait for this
// one. The post's look-ups and checks probe indexes.
TMachineExistsResult StartPost(data::Connection& db, TMachineAudit& audit) {
  // Built once. pg_advisory_xact_lock is held until the transaction ends, and lowering the name
  // means "PC1" and "pc1" share one lock. The lock travels in the same statement as the index
  // probes, handed to FindMachine to run ahead of its look-up.
  static const std::string start =
      "SELECT pg_advisory_xact_lock(hashtext('audit:' || lower($1))), " + std::string(kIndexProbes);
  const std::vector<data::Value> name = {audit.MachineName};
  // The statement refers to the name vector, which stays alive until FindMachine returns.
  const data::Connection::Statement hold{start, name};
  return FindMachine(db, audit, {&hold, 1});
}

}  // namespace

// Runs outside any transaction and takes no lock. It only reports how the machine would be found,
// and it fits the caller's audit in place.
TResultCode InventoryArea::MachineExists(const std::string& aAuthenticationCode,
                                            std::shared_ptr<TMachineAudit>& AMachineAudit,
                                            TMachineExistsResult& ASearchResult) {
  ASearchResult = TMachineExistsResult::MACHINE_NOT_FOUND;
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  if (result != TResultCode::VEX_RESULT_OK || !AMachineAudit) return result;
  // Found as its post would find it, outside networks too: a snapshot of a known machine is that machine.
  FitIdentityToColumns(*AMachineAudit);
  ASearchResult = FindMachine(Context().Db(), *AMachineAudit);
  return result;
}

TResultCode InventoryArea::PostScanResults(const std::string& aAuthenticationCode, const TMachineAudit* AMachineAudit,
                                              TMachineExistsResult& AMachineExists) {
  AMachineExists = TMachineExistsResult::MACHINE_NOT_FOUND;
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  if (result != TResultCode::VEX_RESULT_OK || AMachineAudit == nullptr) return result;
  // A scan without a network id is ignored. The call still returns the access code, with
  // MACHINE_NOT_FOUND.
  if (lib::Trim(AMachineAudit->NetworkId).empty()) return result;
  data::RunInTransaction(Context().Db(), [&](data::Connection& db) {
    // Fitting works on a copy, so the caller's const audit is left unchanged. The Id is then taken
    // from the posted audit.
    const std::unique_ptr<TMachineAudit> audit = rpc::CloneOf(AMachineAudit);
    audit->Id = AMachineAudit->Id;
    FitIdentityToColumns(*audit);
    AMachineExists = FindMachine(db, *audit);
    // Each look-up answer updates or creates the matching network connection record, and nothing
    // else.
    switch (AMachineExists) {
      case TMachineExistsResult::MACHINE_EXISTS: UpdateKnownMachineConnection(db, *audit); break;
      case TMachineExistsResult::MACHINE_CONNECTION_ONLY: AssignNetworkConnection(db, *audit); break;
      case TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED: UpdateConnectionStatus(db, *audit); break;
      case TMachineExistsResult::MACHINE_NOT_FOUND: CreateNetworkConnection(db, *audit); break;
    }
  });
  return result;
}

TResultCode InventoryArea::PostAuditResults(const std::string& aAuthenticationCode,
                                               const TMachineAudit* AMachineAudit,
                                               TMachineExistsResult& AMachineExists) {
  AMachineExists = TMachineExistsResult::MACHINE_NOT_FOUND;
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  if (result != TResultCode::VEX_RESULT_OK || AMachineAudit == nullptr) return result;
  // These track how far the post got. When an exception escapes the transaction, both are logged
  // and the exception is rethrown unchanged.
  std::string last_action = "Assign Machine Audit";
  const char* failure = "Error posting audit for unknown machine : ";
  WrittenTables written;
  try {
    data::RunInTransaction(Context().Db(), [&](data::Connection& db) {
      // A retried transaction starts again from the posted audit.
      const std::unique_ptr<TMachineAudit> audit = rpc::CloneOf(AMachineAudit);
      // An out-of-range number or date raises std::invalid_argument here, before anything is
      // written, and the whole post fails.
      FitToColumns(*audit);
      MachineWriter writer(db);
      last_action = "InternalMachineExists";
      // The lock is taken before the look-up. A second post of the same new machine name therefore
      // waits, and then finds the machine the first post created.
      AMachineExists = StartPost(db, *audit);
      switch (AMachineExists) {
        case TMachineExistsResult::MACHINE_EXISTS:
          failure = "Error posting audit for existing machine : ";
          last_action = "Compare Machines";
          CompareWithStored(writer, db, *audit,
                            setting::ReadSetting(Context().Settings(), setting::kAlertsAddress));
          last_action = "Update Network Status";
          UpdateKnownMachineConnection(db, *audit);
          break;
        case TMachineExistsResult::MACHINE_CONNECTION_ONLY:
          failure = "Error posting audit for network connection : ";
          last_action = "Create Machine";
          CreateWithComponents(writer, db, *audit);
          last_action = "Assign network connection";
          AssignNetworkConnection(db, *audit);
          break;
        // Any other answer, MACHINE_CONNECTION_ASSIGNED included, creates a machine with the
        // posted Id cleared.
        default:
          audit->Id.clear();
          last_action = "Create Machine";
          CreateWithComponents(writer, db, *audit);
          last_action = "Create Network Connection";
          CreateNetworkConnection(db, *audit);
          break;
      }
      // Copied out of the writer on each attempt, so after a retried transaction it holds what the
      // last attempt wrote.
      written = writer.Written();
    });
  } catch (const std::exception& e) {
    Context().Environment().Settings().LogEvent("Last action: " + last_action);
    Context().Environment().Settings().LogEvent(failure + std::string(e.what()));
    throw;
  }
  // Runs only after the transaction has committed, on the context's own connection. It is reached
  // only when no exception escaped.
  written.RefreshStatistics(Context().Environment().Statistics(), Context().Db().Settings());
  return result;
}

}  // namespace vex::service
