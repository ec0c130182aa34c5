/*
 * Opens dataset parts for one id into one output stream, after ReadItemParts records the access
 * check that AddItemParts reads back.
 */
#include "server/service/inventory/item_reads.h"

#include "server/service/core/data_readers.h"

namespace vex::service::inventory {

void AddItemParts(ServiceContext& context, DatasetOutput& output, std::span<const ItemPart> parts, std::int32_t id) {
  // Read once, before the loop: on a failed check each part gets the false condition 1 = 2 and id
  // -1, so it still appears in the stream, empty.
  const bool allowed = context.LastResultOK();
  for (const ItemPart& part : parts) {
    data::Dataset dataset = OpenDatasetWhere(context, part.dataset, allowed ? part.condition : "1 = 2",
                                             {{std::string(part.parameter), allowed ? id : std::int32_t{-1}}});
    if (!part.written_as.empty()) dataset.name = part.written_as;
    output.Add(std::move(dataset));
  }
}

std::unique_ptr<rpc::Binary> ReadItemParts(ServiceContext& context, std::string_view token, ModuleSet modules,
                                           std::span<const ItemPart> parts, std::int32_t id,
                                           contract::TResultCode& result) {
  // Set before AddItemParts, which reads it.
  context.last_result = CheckAccess(context, token, modules);
  result = context.last_result;
  DatasetOutput output;
  AddItemParts(context, output, parts, id);
  return std::move(output).Finish();
}

}  // namespace vex::service::inventory
