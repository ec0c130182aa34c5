/*
 * Builds every read as SQL over a schema dataset wrapped as the subquery Z and opens it into that
 * dataset's fields. The *DA entry points first store CheckAccess in context.last_result. The
 * helpers they call read LastResultOK and, after a refusal, use a condition that matches nothing
 * or ids set to kNoItem, so the client still gets the fields. A paged list splits its statement,
 * takes its total from the kept counts while no filter is typed, else counts it, and cuts one page
 * with PagedSelectSQL. last_result must therefore be set before OpenPagedDataset,
 * FilteredStatement or DatasetById is called.
 */
#include "server/service/core/data_readers.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "vex/data/contract_filter.h"
#include "vex/data/errors.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"
#include "vex/data/schema.h"

namespace vex::service {
namespace {

using contract::TResultCode;

constexpr std::string_view kNoRows = "1 = 2";
// Bound in place of the item and user ids after a refused check by ItemReferences and ItemShares,
// whose datasets take ids as parameters rather than a condition.
constexpr std::int32_t kNoItem = -1;

std::string Wrapped(ServiceContext& context, std::string_view name) {
  // The dataset's SQL is kept whole inside the parentheses, so an added WHERE or column list
  // refers to its output columns through Z.
  return "SELECT * FROM ( " + context.Environment().Schema().GetDataset(name).sql + " ) Z";
}

// A list filters and orders on what it shows: its fields but the secret ones.
std::function<bool(std::string_view)> ShownBy(const data::DatasetDef& def) {
  // The lambda holds def by reference, so the schema's dataset must outlive every check that calls
  // it; the callers here use it at once.
  return [&def](std::string_view name) { return !IsSecretColumn(name) && data::FindField(def.fields, name); };
}

// The select list of a list's rows over `alias`: its shown fields, a long text as its preview.
std::string ListColumns(const data::DatasetDef& def, std::string_view alias) {
  std::string columns;
  for (const data::FieldDef& field : def.fields) {
    // Secret columns are left out of the select list itself, so a list's rows never carry them.
    if (IsSecretColumn(field.name)) continue;
    const std::string column = std::string(alias) + "." + field.name;
    if (!columns.empty()) columns += ", ";
    // For example, a memo field Notes over alias Z becomes left(Z.Notes, 1000) AS Notes; it keeps
    // its name, so it still opens into the dataset's Notes field.
    columns += field.type == data::FieldType::kMemo
                   ? "left(" + column + ", " + std::to_string(kListPreviewCharacters) + ") AS " + field.name
                   : column;
  }
  return columns;
}

// What `kept` answers, asked again once the counting triggers that a bulk load's ENABLE TRIGGER
// left firing only for ordinary writes were set back, so that their counts are counted anew.
template <typename Kept>
auto AskedAfterSetBack(ServiceContext& context, Kept kept) {
  auto answer = kept();
  // The second ask happens only when the first gave nothing and SetBackTriggers returns true, so
  // there are at most two asks per call.
  if (!answer && context.Environment().Counts().SetBackTriggers(context.Db())) answer = kept();
  return answer;
}

}  // namespace

data::Dataset OpenDatasetWhere(ServiceContext& context, std::string_view name, std::string_view condition,
                               const data::NamedValues& params) {
  const data::DatasetDef& def = context.Environment().Schema().GetDataset(name);
  std::string statement = Wrapped(context, name);
  if (!condition.empty()) statement += " WHERE " + std::string(condition);
  return data::OpenQuery(context.Db(), statement, params, def.name, def.fields);
}

data::Dataset OpenListWhere(ServiceContext& context, std::string_view name, std::string_view condition) {
  const data::DatasetDef& def = context.Environment().Schema().GetDataset(name);
  // Unlike OpenDatasetWhere, no parameters are bound here, so the condition can name none. An
  // empty condition becomes 1 = 1.
  const std::string statement = "SELECT " + ListColumns(def, "Z") + " FROM ( " + def.sql + " ) Z WHERE " +
                                (condition.empty() ? std::string("1 = 1") : std::string(condition));
  return data::OpenQuery(context.Db(), statement, {}, def.name, def.fields);
}

bool KeptCountsHeld(ServiceContext& context, std::string_view table) {
  return AskedAfterSetBack(context, [&] { return KeptCountsHold(context.Db(), table); });
}

std::int64_t ListTotal(ServiceContext& context, const data::SplitStatement& statement, const data::NamedValues& params,
                       const KeptSelection* kept) {
  CountCache& counts = context.Environment().Counts();
  if (kept != nullptr) {
    // With a kept selection, kept moves come first and key the cached count to them. Failing that,
    // the kept total is tried, after a possible trigger set-back. Only when both give nothing is
    // the statement counted plainly.
    if (const std::optional<ListMoves> moves = KeptMoves(*kept))
      return counts.Count(context.Db(), statement, params, &*moves);
    if (const std::optional<std::int64_t> total =
            AskedAfterSetBack(context, [&] { return KeptTotal(context.Db(), *kept, params); }))
      return *total;
  }
  return counts.Count(context.Db(), statement, params);
}

std::int64_t UnfilteredTotal(ServiceContext& context, std::string_view name, std::string_view condition,
                             const data::NamedValues& params, const KeptSelection* kept) {
  // The statement is built with null filters, so this is the total of the list as it stands while
  // no filter is typed.
  return ListTotal(context, data::SplitSelect(FilteredStatement(context, name, condition, nullptr)), params, kept);
}

std::optional<KeptSelection> RowKept(const DataOperationRow& row) {
  if (row.kept.empty()) return std::nullopt;
  // A row without a condition is counted under 1 = 1, the same text that FilteredStatement writes
  // for it.
  return KeptSelection{row.kept, row.condition.empty() ? std::string("1 = 1") : std::string(row.condition)};
}

std::int64_t ListOperationTotal(ServiceContext& context, std::string_view operation) {
  const DataOperationRow* row = context.Environment().DataOperation(operation);
  // Only a filtered-list row without a parameter has a total that can be worked out here; any
  // other operation throws a DataError that names it.
  if (row == nullptr || row->kind != DataOperationKind::kFilteredList || !row->parameter.empty())
    throw data::DataError("\"" + std::string(operation) + "\" is no list without parameter");
  const std::optional<KeptSelection> kept = RowKept(*row);
  return UnfilteredTotal(context, row->dataset, row->condition, {}, kept ? &*kept : nullptr);
}

data::Dataset OpenPagedDataset(ServiceContext& context, const std::string& statement, const data::NamedValues& params,
                               std::string_view name, const PageRequest& page, std::int32_t& total_records) {
  const data::DatasetDef& def = context.Environment().Schema().GetDataset(name);
  const data::SplitStatement split = data::SplitSelect(statement);
  // A refused caller learns nothing of the list, not even which fields it has.
  if (!context.LastResultOK()) {
    total_records = 0;
    // The split prefix stays in front and the select is wrapped whole, so the reply keeps the
    // select's columns.
    return data::OpenQuery(context.Db(), split.prefix + "SELECT * FROM (" + split.select + ") Z WHERE 1 = 2", params,
                           def.name, def.fields);
  }
  // The order is checked against the fields the list shows before the count or page query runs.
  data::CheckOrderFields(page.order_by, ShownBy(def));
  // A filter counts as typed only when its list exists and holds at least one item; an empty list
  // still uses the kept total.
  const bool typed =
      page.filters != nullptr && page.filters->ListItems != nullptr && page.filters->ListItems->Count() > 0;
  const std::int64_t total = ListTotal(context, split, params, typed ? nullptr : page.kept);
  // The count is 64-bit but the reply's total is 32-bit. For example, 3,000,000,000 rows are
  // reported as 2,147,483,647, while the page itself is cut using the uncapped total.
  total_records = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
  return data::OpenQuery(context.Db(), split.prefix + PageStatement(def, split.select, page, total), params, def.name,
                         def.fields);
}

std::string PageStatement(const data::DatasetDef& def, std::string_view select, const PageRequest& page,
                          std::int64_t total) {
  std::string columns = ListColumns(def, "A");
  // Each order key's column is appended, so the paging SQL finds it on A whatever the list columns
  // hold.
  for (const data::OrderKey& key : def.order_keys) columns += ", A." + key.column;
  return data::PagedSelectSQL(select, page.page_number, page.page_size, page.order_by, total, columns, def.order_keys);
}

std::unique_ptr<rpc::Binary> GetListDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                       std::string_view name, TResultCode& result) {
  context.last_result = CheckAccess(context, token, modules);
  result = context.last_result;
  // The list is read even after a refusal, with kNoRows, so the reply keeps its fields; `result`
  // mirrors last_result either way.
  return SingleDataset(OpenListWhere(context, name, context.LastResultOK() ? "" : kNoRows));
}

std::unique_ptr<rpc::Binary> GetFilteredListDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                               std::string_view name, std::string_view condition,
                                               const data::NamedValues& params, const PageRequest& page,
                                               std::int32_t& total_records, TResultCode& result) {
  context.last_result = CheckAccess(context, token, modules);
  result = context.last_result;
  // FilteredPage depends on last_result being set just above: after a failed check it drops the
  // filters and the rows.
  return FilteredPage(context, name, condition, params, page, total_records);
}

std::unique_ptr<rpc::Binary> FilteredPage(ServiceContext& context, std::string_view name, std::string_view condition,
                                          const data::NamedValues& params, const PageRequest& page,
                                          std::int32_t& total_records) {
  const std::string statement = FilteredStatement(context, name, condition, page.filters);
  return SingleDataset(OpenPagedDataset(context, statement, params, name, page, total_records));
}

std::string FilteredStatement(ServiceContext& context, std::string_view name, std::string_view condition,
                              const contract::TqmFilterCriteriaList* filters) {
  // A refused caller's filters are not looked at: he gets no rows whatever they say.
  const std::optional<data::FilterCriteriaList> criteria =
      context.LastResultOK() ? data::FilterFromContract(filters) : std::nullopt;
  if (criteria) data::CheckCriteriaFields(*criteria, ShownBy(context.Environment().Schema().GetDataset(name)));
  return Wrapped(context, name) + " WHERE " + (condition.empty() ? std::string("1 = 1") : std::string(condition)) +
         data::BuildCriteriaWhere(criteria ? &*criteria : nullptr, "Z", true);
}

data::Dataset DatasetById(ServiceContext& context, std::string_view name, std::int32_t id) {
  // A refused caller gets kNoRows, so the id is never bound.
  if (!context.LastResultOK()) return OpenDatasetWhere(context, name, kNoRows);
  return OpenDatasetWhere(context, name, "Z.Id = :aItemId", {{"aItemId", id}});
}

data::Dataset ItemReferences(ServiceContext& context, std::int32_t item_id, std::string_view item_type) {
  return OpenDatasetWhere(context, "References", {},
                          {{"AItemId", context.LastResultOK() ? item_id : kNoItem}, {"AItemType", item_type}});
}

data::Dataset ItemShares(ServiceContext& context, std::int32_t item_id, std::string_view item_type) {
  // After a refusal both the user id and the item id become kNoItem; the item type is bound either
  // way.
  const bool passed = context.LastResultOK();
  return OpenDatasetWhere(context, "ItemShares", {},
                          {{"UserId", passed ? context.user_id : kNoItem},
                           {"ItemId", passed ? item_id : kNoItem},
                           {"ItemType", item_type}});
}

std::unique_ptr<rpc::Binary> GetItemDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                       std::string_view name, std::int32_t id, std::string_view item_table,
                                       TResultCode& result) {
  context.last_result = CheckAccess(context, token, modules);
  // The item check runs only after the module check has passed and only for a row that names a
  // table. Its result replaces last_result, so a caller with module rights but no right on this
  // item gets the fields and no row.
  if (context.LastResultOK() && !item_table.empty()) {
    context.last_result = CheckUserItemAccess(context.Db(), context.user_id, id, 0, item_table);
  }
  result = context.last_result;
  return SingleDataset(DatasetById(context, name, id));
}

}  // namespace vex::service
