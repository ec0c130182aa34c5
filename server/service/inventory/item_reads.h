// Records the client reads as several datasets in one stream (a machine with its components, a
// device with its kind's row, a product with its assets and contracts) and the single parts
// among them. Each part binds the asked id; after a failed check every part comes empty.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "server/service/core/access_checks.h"
#include "server/service/core/dataset_output.h"

namespace vex::service::inventory {

struct ItemPart {
  std::string_view dataset;
  std::string_view condition;          // on Z, the id as :aId; empty: the dataset's own parameter holds it
  std::string_view parameter = "aId";  // the name the id is bound under
  std::string_view written_as = {};    // the name in the stream, when not the dataset's
};

// The parts in order, each opened for the id (for -1 and no rows after a failed check).
void AddItemParts(ServiceContext& context, DatasetOutput& output, std::span<const ItemPart> parts, std::int32_t id);

// CheckAccess with `modules`, then the parts into a new stream.
std::unique_ptr<rpc::Binary> ReadItemParts(ServiceContext& context, std::string_view token, ModuleSet modules,
                                           std::span<const ItemPart> parts, std::int32_t id,
                                           contract::TResultCode& result);

}  // namespace vex::service::inventory
