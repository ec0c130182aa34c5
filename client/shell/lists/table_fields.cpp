/*
 * Holds a table, keyed by list name, of each list's key fields, unsent fields, read-only flag and
 * field rules. ApplyTableFields uses it to rewrite the field flags of a loaded dataset.
 * NewRowValues uses it to build the starting values of a new row. Both read the same map, built
 * once on first use. A list missing from the map keeps its flags and gets an all-Null row. Names
 * the map gives that a dataset lacks are skipped, so one entry can serve datasets with differing
 * columns.
 */
#include "client/shell/lists/table_fields.h"

#include <map>
#include <vector>

namespace vex::client {

namespace {

// A field that must hold a value when its row is posted, or that a new row starts with a value in.
struct FieldRule {
  // Matched against the dataset's field names through data::FindField.
  std::string field;
  bool required = false;
  data::Value initial = {};  // Null: a new row leaves the field empty
};
// Names the second member of a FieldRule, so each rule reads as field, required, initial.
constexpr bool kRequired = true;

struct TableFields {
  std::vector<const char*> keys;  // none: "Id" where the list has it
  // These fields are flagged kFieldNotSent.
  std::vector<const char*> not_sent;
  // When true, every field of the loaded dataset is flagged read-only.
  bool read_only = false;
  std::vector<FieldRule> rules = {};
};

// Shared by the three alert-handler lists: refIgnores, refExcludes and refUpdates.
const std::vector<const char*> kAlertHandlerNotSent = {"AlertType", "MachineId", "MachineName",
                                                       "WmiId",     "ItemType",  "AutoChange"};
// AlertType must be filled and AutoChange starts true. Both are also in the not-sent list above.
const std::vector<FieldRule> kAlertHandlerRules = {{"AlertType", kRequired}, {"AutoChange", kRequired, true}};

// A new monitor scans every day around the clock, with one thread.
std::vector<FieldRule> MonitorRules() {
  // Id, NetworkId, MachineName and AuditPeriod are required but start Null. ServerList::AppendNew
  // later gives an integer key left Null a temporary id.
  std::vector<FieldRule> rules = {{"Id", kRequired},
                                  {"NetworkId", kRequired},
                                  {"MachineName", kRequired},
                                  {"TimeZoneOffset", kRequired, 0},
                                  {"AuditNetwork", kRequired, true},
                                  {"AuditPeriod", kRequired},
                                  {"ScanNew", kRequired, true},
                                  {"ScanUnaudited", kRequired, true},
                                  {"ScanExisting", kRequired, true},
                                  {"ThreadMax", kRequired, 1}};
  // Each day adds three rules, so the week adds 21 to the ten above. For "Mon" these are ScanMon
  // 0, MonStart 0 and MonStop 24.
  for (const std::string day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
    rules.push_back({"Scan" + day, kRequired, 0});
    rules.push_back({day + "Start", kRequired, 0});
    rules.push_back({day + "Stop", kRequired, 24});
  }
  return rules;
}

// A function-local static, so the map is built once, on the first call. MonitorRules therefore
// runs only then.
const std::map<std::string, TableFields>& Tables() {
  static const std::map<std::string, TableFields> kTables = {
      {"refMiscellany", {{"Id"}, {}}},
      {"refMachines",
       {{"Id"}, {"Location", "Contact", "Vendor"}, false, {{"Id", kRequired, 0}, {"AuditMethod", kRequired}}}},
      {"refNetworks", {{"Id"}, {}, true}},
      {"refSoftware", {{"Id"}, {}}},
      {"refConnections", {{"Id"}, {"LastAudited", "AlertStatus"}}},
      {"refPublishers", {{"Id"}, {}}},
      {"refVendors", {{"Id"}, {}}},
      {"refServicors", {{"Id"}, {}}},
      {"refSites", {{"Id"}, {}}},
      {"refPlatforms", {{"Platform"}, {}}},
      {"refMachineUsers", {{"UserName"}, {}}},
      {"refOperatingSystems", {{"OperatingSystem"}, {}}},
      {"refParts", {{"Id"}, {"Location", "OriginalMachine", "MachineName", "Vendor"}}},
      {"refCustomTypes", {{"CustomType"}, {}}},
      {"refAlerts", {{"Id"}, {}}},
      {"refMachineList", {{"Id"}, {}}},
      {"refProductList", {{"Id"}, {}}},
      {"refProjects", {{"Id"}, {"Ancestry", "OwnerName"}}},
      {"refTasks", {{"Id"}, {"OwnerName", "ProjectName", "AssignedTo"}}},
      {"refAppointments", {{"Id"}, {}}},
      {"refContacts", {{"Id"}, {}}},
      {"refFolders", {{"Id"}, {"Pending"}}},
      {"refMessages",
       {{"Id"},
        {"DateSent", "DateReceived", "AssignedToId", "AssignedTo", "CallStatus", "CallPriority", "CustomerName"}}},
      {"refHelpcalls",
       {{},
        {"AssignedTo"},
        false,
        {{"Status", kRequired, 0},
         {"Priority", kRequired, 3},
         {"ResponseRequired", kRequired, true},
         {"PreferedResponseMethod", kRequired, 0}}}},
      {"refCategories",
       {{"Id"},
        {"ArticleCount"},
        true,
        {{"DisplayOrder", kRequired, 0},
         {"DisplayStyle", kRequired, 0},
         {"Visibility", kRequired, 0},
         {"IsRSS", kRequired, true},
         {"IsHelpdesk", kRequired, true},
         {"IsCalendar", kRequired, true},
         {"IsInventory", kRequired, true}}}},
      {"refArticles",
       {{"Id"}, {}, false, {{"CategoryId", kRequired, -1}, {"Subject", kRequired}, {"DisplayOrder", kRequired, 0}}}},
      {"refTechnicians", {{"Id"}, {}}},
      {"refIgnores", {{"Id"}, kAlertHandlerNotSent, false, kAlertHandlerRules}},
      {"refExcludes", {{"Id"}, kAlertHandlerNotSent, false, kAlertHandlerRules}},
      {"refUpdates", {{"Id"}, kAlertHandlerNotSent, false, kAlertHandlerRules}},
      {"refProjectList", {{"Id"}, {"Ancestry"}}},
      {"refDisconnected", {{"Id"}, {}, false, {{"AuditMethod", kRequired, 0}}}},
      {"refCurrencies", {{"Id"}, {}, false, {{"DefaultExchange", false, 1.0}}}},
      {"refAddressList", {{}, {}}},
      {"refUsers", {{"Id"}, {}}},
      {"refGroups", {{"Id"}, {}}},
      {"refUserList", {{"Id"}, {}}},
      {"refOrganizations", {{"Id"}, {}}},
      {"refCustomerList", {{"Id", "CustomerType"}, {}}},
      {"refOpenHelpcalls", {{}, {}}},
      {"refMonitors", {{"Id"}, {}, false, MonitorRules()}},
      {"refMachineMakeList", {{}, {}}},
      {"refMachineModelList", {{}, {}}},
  };
  return kTables;
}

// Does nothing when the dataset has no field of that name.
void Flag(data::Dataset& dataset, std::string_view field, std::uint32_t flag) {
  if (const std::optional<std::size_t> index = data::FindField(dataset.fields, field))
    dataset.fields[*index].flags |= flag;
}

}  // namespace

void ApplyTableFields(const std::string& list, data::Dataset& dataset) {
  const auto table = Tables().find(list);
  if (table == Tables().end()) return;
  for (data::FieldDef& field : dataset.fields) {
    // The server's key and required flags are cleared first, so only this table decides them.
    // Other flags are only ever added to, never cleared.
    field.flags &= ~static_cast<std::uint32_t>(data::kFieldKey | data::kFieldRequired);
    if (table->second.read_only) field.flags |= data::kFieldReadOnly;
  }
  // An empty key list falls back to "Id" when the dataset has it, as for refHelpcalls. A list such
  // as refPlatforms keys on Platform alone.
  if (table->second.keys.empty()) Flag(dataset, "Id", data::kFieldKey);
  for (const char* key : table->second.keys) Flag(dataset, key, data::kFieldKey);
  for (const char* field : table->second.not_sent) Flag(dataset, field, data::kFieldNotSent);
  // Only the required half of each rule is used here; initial values belong to NewRowValues.
  for (const FieldRule& rule : table->second.rules) {
    if (rule.required) Flag(dataset, rule.field, data::kFieldRequired);
  }
}

data::Row NewRowValues(const std::string& list, const data::Fields& fields) {
  data::Row values(fields.size());
  const auto table = Tables().find(list);
  if (table == Tables().end()) return values;
  for (const FieldRule& rule : table->second.rules) {
    const std::optional<std::size_t> index = data::FindField(fields, rule.field);
    // Each non-Null initial value is converted to the field's own type. For example,
    // refCurrencies' 1.0 and MonitorRules' 24 take whatever type the dataset gives those columns.
    // Rules with Null leave the field Null.
    if (index && !rule.initial.IsNull()) values[*index] = rule.initial.ConvertedTo(fields[*index].type);
  }
  return values;
}

}  // namespace vex::client
