// Applying client deltas through the business processors, and deleting the items of an id
// list. A failed check refuses every change one by one (they come back failed); an error rolls
// the whole call back and goes to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rpc/complex_type.h"
#include "server/service/core/access_checks.h"
#include "vex/data/stream.h"

namespace vex::service {

// The processed deltas, or null for a stream without deltas. Each delta's dataset also needs
// the modules of the operations that keep it, whichever operation carried it: a processor is
// chosen by the delta's name alone.
std::unique_ptr<rpc::Binary> ApplyDeltaDA(ServiceContext& context, std::string_view token, const rpc::Binary* deltas,
                                          ModuleSet modules, contract::TResultCode& result);

// As ApplyDeltaDA; `id` is the identity of the last row inserted when the call passed.
std::unique_ptr<rpc::Binary> InsertDeltaDA(ServiceContext& context, std::string_view token, const rpc::Binary* deltas,
                                           ModuleSet modules, std::int32_t& id,
                                           contract::TResultCode& result);

// Each named business processor, in order, applies the delta of its dataset when the stream
// holds one (a delta name may have several processors: the operation chooses), within the
// caller's transaction on the call's connection.
std::vector<data::Delta> ProcessNamedDeltas(ServiceContext& context, const data::DataStream& stream,
                                            std::initializer_list<std::string_view> processors);

// CheckAccess, then ProcessNamedDeltas in a transaction of its own; the processed deltas.
std::unique_ptr<rpc::Binary> UpdateNamedDeltas(ServiceContext& context, std::string_view token,
                                               const rpc::Binary* deltas, ModuleSet modules,
                                               std::initializer_list<std::string_view> processors,
                                               contract::TResultCode& result);

// The processed deltas as a stream.
std::unique_ptr<rpc::Binary> DeltasToBinary(const std::vector<data::Delta>& deltas);

// Runs the command once per id of the list, binding the id to `parameter`, in one transaction.
// An id that is not an integer raises before anything is deleted.
contract::TResultCode DeleteItemsById(ServiceContext& context, std::string_view token, std::string_view ids,
                                      std::string_view parameter, ModuleSet modules, std::string_view command);

// As DeleteItemsById with {modCalendar} and "OLD_Id", when the caller may change every item;
// the first item he may not change refuses the whole list.
contract::TResultCode DeleteOwnedItems(ServiceContext& context, std::string_view token, std::string_view ids,
                                       std::string_view item_table, std::string_view command);

}  // namespace vex::service
