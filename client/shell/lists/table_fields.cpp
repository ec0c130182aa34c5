#include "client/shell/lists/table_fields.h"

#include <map>
#include <vector>

namespace vex::client {

namespace {

struct TableFields {
  std::vector<const char*> keys;  // none: "Id" where the list has it
  std::vector<const char*> not_sent;
  bool read_only = false;
};

const std::vector<const char*> kAlertHandlerNotSent = {"AlertType", "MachineId", "MachineName", "WmiId", "ItemType", "AutoChange"};

const std::map<std::string, TableFields>& Tables() {
  static const std::map<std::string, TableFields> kTables = {
      {"refMiscellany", {{"Id"}, {}}},
      {"refMachines", {{"Id"}, {"Location", "Contact", "Vendor"}}},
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
      {"refMessages", {{"Id"}, {"DateSent", "DateReceived", "AssignedToId", "AssignedTo", "CallStatus", "CallPriority", "CustomerName"}}},
      {"refHelpcalls", {{}, {"AssignedTo"}}},
      {"refCategories", {{"Id"}, {"ArticleCount"}, true}},
      {"refArticles", {{"Id"}, {}}},
      {"refTechnicians", {{"Id"}, {}}},
      {"refIgnores", {{"Id"}, kAlertHandlerNotSent}},
      {"refExcludes", {{"Id"}, kAlertHandlerNotSent}},
      {"refUpdates", {{"Id"}, kAlertHandlerNotSent}},
      {"refProjectList", {{"Id"}, {"Ancestry"}}},
      {"refDisconnected", {{"Id"}, {}}},
      {"refCurrencies", {{"Id"}, {}}},
      {"refAddressList", {{}, {}}},
      {"refUsers", {{"Id"}, {}}},
      {"refGroups", {{"Id"}, {}}},
      {"refUserList", {{"Id"}, {}}},
      {"refOrganizations", {{"Id"}, {}}},
      {"refCustomerList", {{"Id", "CustomerType"}, {}}},
      {"refOpenHelpcalls", {{}, {}}},
      {"refMonitors", {{"Id"}, {}}},
      {"refMachineMakeList", {{}, {}}},
      {"refMachineModelList", {{}, {}}},
  };
  return kTables;
}

void Flag(data::Dataset& dataset, const char* field, std::uint32_t flag) {
  if (const std::optional<std::size_t> index = data::FindField(dataset.fields, field)) dataset.fields[*index].flags |= flag;
}

}  // namespace

void ApplyTableFields(const std::string& list, data::Dataset& dataset) {
  const auto table = Tables().find(list);
  if (table == Tables().end()) return;
  for (data::FieldDef& field : dataset.fields) {
    field.flags &= ~static_cast<std::uint32_t>(data::kFieldKey);
    if (table->second.read_only) field.flags |= data::kFieldReadOnly;
  }
  if (table->second.keys.empty()) Flag(dataset, "Id", data::kFieldKey);
  for (const char* key : table->second.keys) Flag(dataset, key, data::kFieldKey);
  for (const char* field : table->second.not_sent) Flag(dataset, field, data::kFieldNotSent);
}

}  // namespace vex::client
