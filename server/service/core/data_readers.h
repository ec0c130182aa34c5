// Reading schema datasets for the client: whole lists, filtered pages, single rows. A call
// whose check failed gets each dataset with its fields and no rows (and a page total of 0).
// Conditions that operations add carry their values as named parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rpc/complex_type.h"
#include "server/service/core/access_checks.h"
#include "server/service/core/data_operation_rows.h"
#include "server/service/core/dataset_output.h"
#include "server/service/core/kept_counts.h"
#include "vex/data/named_params.h"
#include "vex/data/schema.h"

namespace vex::service {

// The characters of a long text (memo) field that a list's rows carry; the record's own read
// gives the whole text. So a page stays small however long the texts of its rows are.
inline constexpr int kListPreviewCharacters = 1000;

struct PageRequest {
  std::int32_t page_number = 0;
  std::int32_t page_size = 0;
  std::string order_by;
  const contract::TqmFilterCriteriaList* filters = nullptr;
  // The kept counts that total the list while the client typed no filter; none: it is counted.
  const KeptSelection* kept = nullptr;
};

// The schema dataset's rows where `condition` holds (no condition: all), read under its name.
data::Dataset OpenDatasetWhere(ServiceContext& context, std::string_view name, std::string_view condition = {},
                               const data::NamedValues& params = {});

// The rows of dataset `name` where `condition` holds (no condition: all), as a list carries
// them: secret columns left out, long texts as their previews.
data::Dataset OpenListWhere(ServiceContext& context, std::string_view name, std::string_view condition);

// Whether the kept counts of `table` hold (KeptCountsHold), counted anew where they can be, once
// the counting triggers a bulk load left firing only for ordinary writes are set back.
bool KeptCountsHeld(ServiceContext& context, std::string_view table);

// The number of rows of the statement: the kept total of `kept` where there is one and it holds,
// else counted (and kept per statement while no write reaches the tables it reads, or, for a list
// whose moves are kept, only its own table's writes that filed them).
std::int64_t ListTotal(ServiceContext& context, const data::SplitStatement& statement, const data::NamedValues& params,
                       const KeptSelection* kept);

// The total of dataset `name` where `condition` holds, as the list's pages give it while no
// filter is typed.
std::int64_t UnfilteredTotal(ServiceContext& context, std::string_view name, std::string_view condition,
                             const data::NamedValues& params, const KeptSelection* kept);

// The kept counts that total a generic list operation while no filter is typed, if its row names them.
std::optional<KeptSelection> RowKept(const DataOperationRow& row);

// The total of the generic list `operation` (a page without parameter), as its pages give it
// while no filter is typed.
std::int64_t ListOperationTotal(ServiceContext& context, std::string_view operation);

// The rows of the statement, counted and cut to one page, read into the fields of dataset `name`
// as a list carries them (OpenListWhere); the order names only fields the list shows. After a
// failed check: no rows, the order unread.
data::Dataset OpenPagedDataset(ServiceContext& context, const std::string& statement, const data::NamedValues& params,
                               std::string_view name, const PageRequest& page, std::int32_t& total_records);

// The statement of one page of `select` (FilteredStatement's, without its prefix), `total` rows,
// carrying the fields of the dataset as a list does, each ordered by its order key if it has one.
std::string PageStatement(const data::DatasetDef& def, std::string_view select, const PageRequest& page,
                          std::int64_t total);

std::unique_ptr<rpc::Binary> GetListDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                       std::string_view name, contract::TResultCode& result);

// The statement of dataset `name` as Z, where `condition` (none: every row) and the client's
// filters on Z hold; the filters name only fields the list shows. After a failed check the
// filters are left out.
std::string FilteredStatement(ServiceContext& context, std::string_view name, std::string_view condition,
                              const contract::TqmFilterCriteriaList* filters);

// The page of dataset `name` where `condition` and the client's filters hold, for a call
// whose check has run (none after a failed one).
std::unique_ptr<rpc::Binary> FilteredPage(ServiceContext& context, std::string_view name, std::string_view condition,
                                          const data::NamedValues& params, const PageRequest& page,
                                          std::int32_t& total_records);

// CheckAccess, then FilteredPage.
std::unique_ptr<rpc::Binary> GetFilteredListDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                               std::string_view name, std::string_view condition,
                                               const data::NamedValues& params, const PageRequest& page,
                                               std::int32_t& total_records, contract::TResultCode& result);

// The row of dataset `name` with that Id (none after a failed check).
data::Dataset DatasetById(ServiceContext& context, std::string_view name, std::int32_t id);

// "References" of the item (none after a failed check).
data::Dataset ItemReferences(ServiceContext& context, std::int32_t item_id, std::string_view item_type);

// "ItemShares" of the item for the caller: the groups it is shared with and his other groups at
// level 2 (none after a failed check).
data::Dataset ItemShares(ServiceContext& context, std::int32_t item_id, std::string_view item_type);

// CheckAccess, then with a non-empty `item_table` the caller's read right on the item, then
// the item's row.
std::unique_ptr<rpc::Binary> GetItemDA(ServiceContext& context, std::string_view token, ModuleSet modules,
                                       std::string_view name, std::int32_t id, std::string_view item_table,
                                       contract::TResultCode& result);

}  // namespace vex::service
