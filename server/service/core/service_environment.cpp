/*
 * Builds the shared state once from every area's declarations. The constructor walks the areas in
 * order: it registers each one's handlers, adds its schema, files its generic data operations by
 * name and appends its monitor and own-text operation names. The processors are made last, from
 * the finished schema and handlers. Data operations are then found by exact name in a map, while
 * monitor and own-text names are scanned without regard to case. The agent code is guarded by its
 * own mutex, because the agent can set it while calls compare against it.
 */
#include "server/service/core/service_environment.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "vex/data/names.h"
#include "vex/data/schema.h"

namespace vex::service {

ServiceEnvironment::ServiceEnvironment(std::string data_folder, const ServiceDeclarations& areas,
                                       data::PoolOptions pool_options)
    : data_folder_(std::move(data_folder)),
      settings_(data_folder_),
      token_key_(LoadOrCreateTokenKey(data_folder_)),
      pool_(pool_options),
      counts_([this](std::string_view note) { settings_.LogEvent(note); }) {
  for (const AreaDeclarations& area : areas) {
    if (area.register_handlers != nullptr) area.register_handlers(handlers_);
    AddAreaSchema(schema_, area);
    for (const DataOperationRow& row : area.operations) {
      // emplace leaves the map unchanged and answers false when the name is already filed, so a
      // name declared by a second area raises instead of replacing the first row.
      if (!operations_.emplace(row.operation, row).second)
        throw data::SchemaError("Data operation " + std::string(row.operation) + " is declared twice");
    }
    monitor_operations_.insert(monitor_operations_.end(), area.monitor_operations.begin(), area.monitor_operations.end());
    own_text_operations_.insert(own_text_operations_.end(), area.own_text_operations.begin(),
                                area.own_text_operations.end());
  }
  // Made after the loop so the processors see every area's tables and handlers, not just those of
  // the areas walked so far.
  processors_ = std::make_unique<ServiceProcessors>(schema_, handlers_);
}

const DataOperationRow* ServiceEnvironment::DataOperation(std::string_view operation) const {
  // The transparent std::less<> lets a string_view key be found without building a string; the
  // match is exact, case included.
  const auto found = operations_.find(operation);
  return found == operations_.end() ? nullptr : &found->second;
}

namespace {

// Operations are named without regard to case.
bool Listed(const std::vector<std::string_view>& operations, std::string_view operation) {
  return std::any_of(operations.begin(), operations.end(),
                     [&](std::string_view listed) { return data::EqualsIgnoringCase(listed, operation); });
}

}  // namespace

bool ServiceEnvironment::IsMonitorOperation(std::string_view operation) const {
  return Listed(monitor_operations_, operation);
}

bool ServiceEnvironment::JudgesOwnTexts(std::string_view operation) const {
  return Listed(own_text_operations_, operation);
}

void ServiceEnvironment::SetAgentCode(std::string code) {
  std::lock_guard lock(agent_lock_);
  agent_code_ = std::move(code);
}

bool ServiceEnvironment::IsAgentCode(std::string_view code) const {
  std::lock_guard lock(agent_lock_);
  // An empty stored code matches nothing, so no caller passes before the agent starts. Lengths are
  // compared first because CRYPTO_memcmp needs two buffers of equal size; only the bytes are
  // compared in constant time.
  return !agent_code_.empty() && code.size() == agent_code_.size() &&
         CRYPTO_memcmp(code.data(), agent_code_.data(), code.size()) == 0;
}

}  // namespace vex::service
