// Dataset streams and filters as a client builds and reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rpc/complex_type.h"
#include "vex/data/stream.h"
#include "vexlib/types.h"

namespace vex::service::testing {

// The stream an answer holds; empty for none.
data::DataStream Decoded(const std::unique_ptr<rpc::Binary>& binary);
// The deltas as the stream a client sends, with the datasets it sends back as it read them.
std::unique_ptr<rpc::Binary> Encoded(const std::vector<data::Delta>& deltas,
                                     const std::vector<data::Dataset>& datasets = {});

// The rights a user window read, as it sends them back with its save.
data::Dataset ModuleCodesRead(const contract::TUserAccess& read);

using FieldValues = std::vector<std::pair<std::string, data::Value>>;

// A delta in the fields of `shape` (a dataset's schema) inserting one row per entry: the row's
// client id and the values it sets, the other fields null.
data::Delta InsertsOf(const data::Dataset& shape, const std::vector<std::pair<std::int32_t, FieldValues>>& rows);

// A delta that changes the first row of `rows` in the named fields.
data::Delta UpdateOfFirstRow(const data::Dataset& rows, const std::vector<std::pair<std::string, data::Value>>& changes);

// The message of each failed change of the answer's deltas, in their order.
std::vector<std::string> FailureMessages(const data::DataStream& answer);

// The grid filter of one item: the field, the operator's kind (0 "=", 6 LIKE, ...) and the value
// as the grid writes it (a text in single quotes).
std::unique_ptr<contract::TqmFilterCriteriaList> FieldFilter(const std::string& field, std::int32_t operator_kind,
                                                             const std::string& value);
// The grid filter "field LIKE pattern".
std::unique_ptr<contract::TqmFilterCriteriaList> LikeFilter(const std::string& field, const std::string& pattern);

}  // namespace vex::service::testing
