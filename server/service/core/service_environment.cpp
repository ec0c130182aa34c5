#include "server/service/core/service_environment.h"

#include "vex/data/schema.h"

namespace vex::service {

ServiceEnvironment::ServiceEnvironment(std::string data_folder, const ServiceDeclarations& areas,
                                       data::PoolOptions pool_options)
    : data_folder_(std::move(data_folder)),
      settings_(data_folder_),
      token_key_(LoadOrCreateTokenKey(data_folder_)),
      pool_(pool_options) {
  for (const AreaDeclarations& area : areas) {
    if (area.register_handlers != nullptr) area.register_handlers(handlers_);
    AddAreaSchema(schema_, area);
    for (const DataOperationRow& row : area.operations) {
      if (!operations_.emplace(row.operation, row).second)
        throw data::SchemaError("Data operation " + std::string(row.operation) + " is declared twice");
    }
  }
  processors_ = std::make_unique<ServiceProcessors>(schema_, handlers_);
}

const DataOperationRow* ServiceEnvironment::DataOperation(std::string_view operation) const {
  const auto found = operations_.find(operation);
  return found == operations_.end() ? nullptr : &found->second;
}

}  // namespace vex::service
