#include "server/service/core/service_environment.h"

#include "server/service/core/processor_handlers.h"

namespace vex::service {

ServiceEnvironment::ServiceEnvironment(std::string data_folder, data::PoolOptions pool_options)
    : data_folder_(std::move(data_folder)),
      token_key_(LoadOrCreateTokenKey(data_folder_)),
      pool_(pool_options) {
  RegisterCoreHandlers(handlers_);
  processors_ = std::make_unique<data::BusinessProcessors>(schema_, handlers_);
}

}  // namespace vex::service
