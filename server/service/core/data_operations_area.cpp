/*
 * Answers generic operations from the rows that areas declare. Each Serve overload looks up the
 * operation's row by name through RowOf. Only when the row's kind fits that overload's signature
 * does it call the reader or writer that the kind names, with the row's fixed arguments; otherwise
 * the call falls through to VexServiceBase::Serve. The paged overloads are told apart by the row's
 * parameter: a row without one serves PageName, and a row with one serves ParameterPageName and
 * UnfilteredPageName. GetDatasetSchema is answered from the schema alone.
 */
#include "server/service/core/data_operations_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"

namespace vex::service {

using Binary = DataOperationsArea::Binary;
using Code = DataOperationsArea::Code;
using Filters = DataOperationsArea::Filters;
using enum DataOperationKind;

const DataOperationRow* DataOperationsArea::RowOf(std::string_view operation, DataOperationKind kind) {
  // A row registered under another kind counts as absent, so an operation declared as kList falls
  // through to the base when it is called with the kRow signature.
  const DataOperationRow* row = Context().Environment().DataOperation(operation);
  return row != nullptr && row->kind == kind ? row : nullptr;
}

// A schema carries no values: a client saving a network's password needs its field.
Binary DataOperationsArea::GetDatasetSchema(const std::string& name) {
  DatasetOutput output;
  output.AddKeepingPassword(Context().Environment().Schema().DatasetSchema(name));
  return std::move(output).Finish();
}

Code DataOperationsArea::Serve(DeleteName operation, const std::string& token, const std::string& ids) {
  // kDeleteOwned is tried before kDeleteById, but RowOf matches one kind per row, so at most one
  // branch applies to a given operation.
  if (const DataOperationRow* row = RowOf(operation.name, kDeleteOwned))
    return DeleteOwnedItems(Context(), token, ids, row->table, row->command);
  if (const DataOperationRow* row = RowOf(operation.name, kDeleteById))
    return DeleteItemsById(Context(), token, ids, "OLD_Id", row->modules, row->command);
  return VexServiceBase::Serve(operation, token, ids);
}

Binary DataOperationsArea::Serve(ListName operation, const std::string& token, Code& result) {
  if (const DataOperationRow* row = RowOf(operation.name, kList))
    return GetListDA(Context(), token, row->modules, row->dataset, result);
  return VexServiceBase::Serve(operation, token, result);
}

Binary DataOperationsArea::Serve(RowName operation, const std::string& token, std::int32_t id, Code& result) {
  if (const DataOperationRow* row = RowOf(operation.name, kRow))
    return GetItemDA(Context(), token, row->modules, row->dataset, id, row->table, result);
  return VexServiceBase::Serve(operation, token, id, result);
}

Binary DataOperationsArea::Serve(PageName operation, const std::string& token, std::int32_t page, std::int32_t size,
                                 const std::string& order, const Filters* filters, std::int32_t& total, Code& result) {
  if (const DataOperationRow* row = RowOf(operation.name, kFilteredList); row != nullptr && row->parameter.empty()) {
    // The kept selection lives in this frame and only its address goes into the PageRequest, so it
    // stays valid for the whole call. A row without `kept` passes null, and the total is then
    // counted.
    const std::optional<KeptSelection> kept = RowKept(*row);
    return GetFilteredListDA(Context(), token, row->modules, row->dataset, row->condition, {},
                             {page, size, order, filters, kept ? &*kept : nullptr}, total, result);
  }
  return VexServiceBase::Serve(operation, token, page, size, order, filters, total, result);
}

Binary DataOperationsArea::Serve(ParameterPageName operation, const std::string& token, std::int32_t parameter,
                                 std::int32_t page, std::int32_t size, const std::string& order, const Filters* filters,
                                 std::int32_t& total, Code& result) {
  // The row's parameter text names the single value bound to the caller's number. For example, a
  // row with parameter "GroupId" called with 7 binds :GroupId = 7 for its condition. No kept
  // selection is passed, so these totals are always counted.
  if (const DataOperationRow* row = RowOf(operation.name, kFilteredList); row != nullptr && !row->parameter.empty())
    return GetFilteredListDA(Context(), token, row->modules, row->dataset, row->condition,
                             {{std::string(row->parameter), parameter}}, {page, size, order, filters}, total, result);
  return VexServiceBase::Serve(operation, token, parameter, page, size, order, filters, total, result);
}

Binary DataOperationsArea::Serve(UnfilteredPageName operation, const std::string& token, std::int32_t parameter,
                                 std::int32_t page, std::int32_t size, const std::string& order, std::int32_t& total,
                                 Code& result) {
  // The row is checked first, so an operation without a fitting row falls to the base's unfiltered
  // overload. A fitting one re-enters the filtered overload with null filters, so both forms share
  // one path.
  if (const DataOperationRow* row = RowOf(operation.name, kFilteredList); row != nullptr && !row->parameter.empty())
    return Serve(ParameterPageName{operation.name}, token, parameter, page, size, order, nullptr, total, result);
  return VexServiceBase::Serve(operation, token, parameter, page, size, order, total, result);
}

Binary DataOperationsArea::Serve(ApplyName operation, const std::string& token, const rpc::Binary* delta,
                                 Code& result) {
  // The delta passes through unread here; the row supplies only the modules that the writer
  // checks.
  if (const DataOperationRow* row = RowOf(operation.name, kApplyDelta))
    return ApplyDeltaDA(Context(), token, delta, row->modules, result);
  return VexServiceBase::Serve(operation, token, delta, result);
}

Binary DataOperationsArea::Serve(InsertName operation, const std::string& token, const rpc::Binary* delta,
                                 std::int32_t& id, Code& result) {
  if (const DataOperationRow* row = RowOf(operation.name, kInsertDelta))
    return InsertDeltaDA(Context(), token, delta, row->modules, id, result);
  return VexServiceBase::Serve(operation, token, delta, id, result);
}

}  // namespace vex::service
