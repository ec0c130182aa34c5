// Password digests and session numbers stay on the server: only the logon datasets, which the
// server reads itself, select them. Networks carry the credential they audit with.
#include <gtest/gtest.h>

#include <set>

#include "server/service/service_areas.h"
#include "vex/data/names.h"

namespace vex::service {
namespace {

bool IsSecret(const std::string& field) {
  for (const char* secret : {"Password", "WebSession", "WinSession", "SOAPSession", "MonitorSession", "SessionId"}) {
    if (data::EqualsIgnoringCase(field, secret)) return true;
  }
  return false;
}

bool MayCarry(const std::string& dataset, const std::string& field) {
  static const std::set<std::string> kServerOnly = {"VerifyLogon", "VerifyMonitorLogon"};
  static const std::set<std::string> kNetworkCredentials = {"Networks", "NetworkMachinesSummary"};
  return kServerOnly.contains(dataset) ||
         (kNetworkCredentials.contains(dataset) && data::EqualsIgnoringCase(field, "Password"));
}

TEST(DatasetSecretsTest, OnlyTheServersOwnLogonDatasetsCarryDigestsOrSessionNumbers) {
  data::Schema schema;
  RegisterServiceSchema(schema);
  for (auto table : DatasetTables()) {
    for (const DatasetRow& row : table) {
      const std::string name(row.name);
      for (const data::FieldDef& field : schema.GetDataset(name).fields) {
        EXPECT_TRUE(!IsSecret(field.name) || MayCarry(name, field.name)) << name << " carries " << field.name;
      }
    }
  }
}

}  // namespace
}  // namespace vex::service
