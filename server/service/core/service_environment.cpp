#include "server/service/core/service_environment.h"

#include "server/service/core/processor_handlers.h"
#include "server/service/schema/service_schema.h"

namespace vex::service {

ServiceEnvironment::ServiceEnvironment(std::string data_folder, data::PoolOptions pool_options)
    : data_folder_(std::move(data_folder)),
      token_key_(LoadOrCreateTokenKey(data_folder_)),
      pool_(pool_options) {
  RegisterCoreHandlers(handlers_);
  RegisterServiceSchema(schema_);
  processors_ = std::make_unique<ServiceProcessors>(schema_, handlers_);
}

}  // namespace vex::service
