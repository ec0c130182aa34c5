// The business-processor handlers the service core registers by name: the shared ones of
// every processor, those of machines and devices that only map parent ids, and those of
// contacts, users and profiles.
#pragma once

#include "server/service/core/service_context.h"
#include "vex/data/business_processor.h"

namespace vex::service {

// The message of a change refused because the call's check or an item check failed.
inline constexpr std::string_view kInsufficientAccess = "Insufficient access to update item";
// The message of an applied change that comes back without an Id.
inline constexpr std::string_view kNullMasterId = "Cannot use NULL for StoreMasterId";

// While one exists on a thread, the handlers run on that thread act for its service call.
class ApplyingService {
 public:
  explicit ApplyingService(ServiceContext& context);
  ~ApplyingService();
  ApplyingService(const ApplyingService&) = delete;
  ApplyingService& operator=(const ApplyingService&) = delete;

  // Raises std::logic_error outside such a scope.
  static ServiceContext& Current();

 private:
  ServiceContext* previous_;
};

void RegisterCoreHandlers(data::HandlerRegistry& handlers);

}  // namespace vex::service
