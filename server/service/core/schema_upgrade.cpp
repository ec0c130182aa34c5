#include "server/service/core/schema_upgrade.h"

#include <mutex>
#include <optional>
#include <string>

#include "server/schema/upgrade.h"
#include "server/service/core/bookkeeping_setting.h"
#include "server/service/core/service_context.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {
namespace {

using Standing = CatalogueFinding::Standing;

std::string StandingText(const CatalogueFinding& finding) {
  if (finding.standing == Standing::kUpgrading)
    return "The catalogue is being upgraded to this version of the server: try again shortly";
  const std::string recorded = "The database records schema version " + std::to_string(finding.catalogue_version);
  const std::string known = std::to_string(finding.server_version);
  if (finding.standing == Standing::kNewer) {
    return recorded + ", newer than this server's " + known +
           ": a later version of the server upgraded it, and this one serves nothing from it";
  }
  return recorded + " and this server needs " + known +
         ": its upgrade failed (EventLog.txt says why) and is tried again at the next server-status query";
}

// Whether what the process found answers without a look at the catalogue. A status query reads
// the version the catalogue records again, without the lock: a later server sharing it may have
// taken it beyond this one since.
bool Settled(const std::optional<CatalogueFinding>& found, bool status_query, ServiceContext& context) {
  if (!found) return false;
  if (!status_query) return true;
  if (found->standing == Standing::kUpgradeFailed) return false;
  const SettingsFile settings = context.Settings();
  // A file that refused the "0" is not asked again, under the lock, at every query while it stays
  // as it was; a change of it (an edit, a file made writable) has the next query look again.
  const bool looked = (found->refused_hint && settings.Document() == found->refused_hint) ||
                     setting::ReadSetting(settings, setting::kPatchDatabases) == "0";
  return looked && schema::SchemaVersion(context.DbOfAnySchema()) == found->catalogue_version;
}

// The session the upgrade's waits on, as the database reports it: "process 4321 (idle in
// transaction: LOCK TABLE ...)"; nullopt while it waits on none.
std::optional<std::string> SessionBlocking(data::Connection& db, int upgrade_pid) {
  const data::QueryResult blocking = db.Execute(
      "SELECT pid, coalesce(state, ''), coalesce(query, '') FROM pg_stat_activity"
      " WHERE pid = ANY(pg_blocking_pids($1)) ORDER BY pid LIMIT 1",
      {upgrade_pid});
  if (blocking.RowCount() == 0) return std::nullopt;
  return "process " + std::string(blocking.Text(0, 0)) + " (" + std::string(blocking.Text(0, 1)) + ": " +
         std::string(blocking.Text(0, 2)) + ")";
}

CatalogueFinding Look(ServiceContext& context, const std::optional<CatalogueFinding>& before) {
  // The call's own pooled connection: it comes from the pool outside any transaction, as the
  // upgrade's own transactions need, and concurrent first looks draw no connection beyond it.
  data::Connection& db = context.DbOfAnySchema();
  UpgradeLock& upgrade = context.Environment().PatchLock();
  const UpgradeLock::Log log = [&context](const std::string& text) {
    // The database's words may run over several lines (libpq's do).
    context.Environment().Settings().LogEvent(lib::OneLine(text));
  };
  const schema::UpgradeResult result = schema::UpgradeDatabase(
      db, schema::SchemaMigrations(),
      [&](const schema::Migration& migration) { upgrade.Migrating(db.BackendPid(), migration, log); });
  upgrade.Ended(result.status == schema::UpgradeStatus::Failed, log);
  const SettingsFile settings = context.Settings();
  CatalogueFinding finding{Standing::kCurrent, result.databaseVersion, result.knownVersion, {}, {}};
  switch (result.status) {
    case schema::UpgradeStatus::Upgraded:
      // Only a hint: the catalogue is served whether or not the file takes it.
      if (setting::ReadSetting(settings, setting::kPatchDatabases) != "0" &&
          !WriteBookkeeping(settings, setting::kPatchDatabases, "0", "was not set to 0", log))
        finding.refused_hint = settings.Document();  // the file as the refused write read it
      return finding;
    case schema::UpgradeStatus::Failed:
      finding.standing = Standing::kUpgradeFailed;
      finding.told = "Error upgrading database: " + result.error;
      break;
    case schema::UpgradeStatus::Newer:
      finding.standing = Standing::kNewer;
      finding.told = StandingText(finding);
      break;
  }
  // Told once while it stays the same, however often a caller asks.
  if (!before || before->told != finding.told) log(finding.told);
  return finding;
}

CatalogueFinding Find(ServiceContext& context, bool status_query) {
  CatalogueFindings& findings = context.Environment().Catalogue();
  const std::string& catalogue = context.CatalogueName();
  if (const auto found = findings.Of(catalogue); Settled(found, status_query, context)) return *found;
  const std::unique_lock guard = context.Environment().PatchLock().Take(
      [&context](int upgrade_pid) { return SessionBlocking(context.DbOfAnySchema(), upgrade_pid); },
      [&context](const std::string& text) { context.Environment().Settings().LogEvent(lib::OneLine(text)); });
  if (!guard.owns_lock()) return {Standing::kUpgrading, 0, 0, {}, {}};
  // Another call may have looked meanwhile.
  const std::optional<CatalogueFinding> found = findings.Of(catalogue);
  if (Settled(found, status_query, context)) return *found;
  const CatalogueFinding finding = Look(context, found);
  findings.Record(catalogue, finding);
  return finding;
}

}  // namespace

CatalogueError::CatalogueError(const CatalogueFinding& finding) : std::runtime_error(StandingText(finding)) {}

Standing CheckCatalogue(ServiceContext& context) { return Find(context, true).standing; }

void RequireCurrentCatalogue(ServiceContext& context) {
  const CatalogueFinding finding = Find(context, false);
  if (finding.standing != Standing::kCurrent) throw CatalogueError(finding);
}

}  // namespace vex::service
