// What every service object of one server process shares: the data folder, its settings, the
// session-token key, the sessions known to be current, the connection pool, the schema lock and
// what the process found of its catalogue's schema, the failed-logon counts, the lists' kept
// counts, the values kept while their tables stay unwritten, the statistics refresher, and what
// the areas declared: the schema with its business processors and the generic data operations by
// name. Made once by the server library's service area and outliving every service object.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/core/area_declarations.h"
#include "server/service/core/catalogue_finding.h"
#include "server/service/core/count_cache.h"
#include "server/service/core/kept_by_generations.h"
#include "server/service/core/logon_throttle.h"
#include "server/service/core/service_settings.h"
#include "server/service/core/statistics_refresher.h"
#include "server/service/core/upgrade_lock.h"
#include "server/service/schema/service_processors.h"
#include "server/token/live_sessions.h"
#include "server/token/token_key.h"
#include "vex/data/business_processor.h"
#include "vex/data/connection_pool.h"
#include "vex/data/schema.h"

namespace vex::service {

class ServiceEnvironment {
 public:
  // `data_folder` ends with "/". Reads or makes the token key there. Raises data::SchemaError
  // for a name two areas declare.
  ServiceEnvironment(std::string data_folder, const ServiceDeclarations& areas, data::PoolOptions pool_options = {});
  ServiceEnvironment(const ServiceEnvironment&) = delete;
  ServiceEnvironment& operator=(const ServiceEnvironment&) = delete;

  const std::string& DataFolder() const { return data_folder_; }
  ServiceSettings& Settings() { return settings_; }
  const TokenKey& Key() const { return token_key_; }
  LiveSessions& Live() { return live_; }
  data::ConnectionPool& Pool() { return pool_; }
  UpgradeLock& PatchLock() { return patch_lock_; }
  CatalogueFindings& Catalogue() { return catalogue_; }
  LogonThrottle& Throttle() { return throttle_; }
  CountCache& Counts() { return counts_; }
  KeptByGenerations& Kept() { return kept_; }
  StatisticsRefresher& Statistics() { return statistics_; }
  const data::Schema& Schema() const { return schema_; }
  const data::BusinessProcessors& Processors() const { return processors_->Engine(); }
  // The secret the process's server agent shows its service calls; none until the agent
  // starts. Compared in constant time; no code matches while there is none.
  void SetAgentCode(std::string code);
  bool IsAgentCode(std::string_view code) const;

  // The row of a generic data operation, or null.
  const DataOperationRow* DataOperation(std::string_view operation) const;
  // Whether an area lets a monitor's session call the operation (named without regard to case).
  bool IsMonitorOperation(std::string_view operation) const;
  // Whether an area lets the operation judge its requests' texts itself (AreaDeclarations).
  bool JudgesOwnTexts(std::string_view operation) const;

 private:
  const std::string data_folder_;
  ServiceSettings settings_;
  const TokenKey token_key_;
  LiveSessions live_;
  data::ConnectionPool pool_;
  UpgradeLock patch_lock_;
  CatalogueFindings catalogue_;
  LogonThrottle throttle_;
  CountCache counts_;
  KeptByGenerations kept_;
  StatisticsRefresher statistics_;
  data::Schema schema_;
  data::HandlerRegistry handlers_;
  std::unique_ptr<ServiceProcessors> processors_;
  std::map<std::string_view, DataOperationRow, std::less<>> operations_;
  std::vector<std::string_view> monitor_operations_;
  std::vector<std::string_view> own_text_operations_;
  mutable std::mutex agent_lock_;
  std::string agent_code_;
};

}  // namespace vex::service
