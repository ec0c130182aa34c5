// The service's business processors over the platform's engine. The handlers they name are
// registered by the service areas; a change is refused with a clear message, before anything
// is written, when its processor has no statement for its kind or names a handler that no area
// registered. A command that takes a field the delta does not carry (a summary's delta would
// otherwise write nulls over the columns it does not show) fails the whole call. Statements are
// never generated from a dataset's fields.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vex/data/business_processor.h"
#include "vex/data/schema.h"

namespace vex::service {

struct ProcessorOptions {
  bool refresh = true;           // read the row back after an insert or an update
  bool handler_applies = false;  // the before-change handler runs the statements itself
};

struct ProcessorRow {
  std::string_view name, dataset;
  std::string_view insert_command, update_command, delete_command;
  std::string_view before_change, after_change;
  std::string_view statement = {};
  ProcessorOptions options = {};
};

// In their fixed order.
std::span<const ProcessorRow> ServiceProcessorRows();

class ServiceProcessors {
 public:
  // Handlers are looked up in `area_handlers` by name as each change is applied, so areas may
  // register theirs later; both arguments must outlive this object.
  ServiceProcessors(const data::Schema& schema, const data::HandlerRegistry& area_handlers);
  ServiceProcessors(const ServiceProcessors&) = delete;
  ServiceProcessors& operator=(const ServiceProcessors&) = delete;

  const data::BusinessProcessors& Engine() const { return engine_; }

 private:
  data::HandlerRegistry guarded_;
  data::BusinessProcessors engine_;
};

}  // namespace vex::service
