// Dataset streams and filters as a client builds and reads them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rpc/complex_type.h"
#include "vex/data/stream.h"
#include "vexlib/types.h"

namespace vex::service::testing {

// The stream an answer holds; empty for none.
data::DataStream Decoded(const std::unique_ptr<rpc::Binary>& binary);
// The deltas as the stream a client sends.
std::unique_ptr<rpc::Binary> Encoded(const std::vector<data::Delta>& deltas);

// A delta that changes the first row of `rows` in the named fields.
data::Delta UpdateOfFirstRow(const data::Dataset& rows, const std::vector<std::pair<std::string, data::Value>>& changes);

// The grid filter "field LIKE pattern".
std::unique_ptr<contract::TqmFilterCriteriaList> LikeFilter(const std::string& field, const std::string& pattern);

}  // namespace vex::service::testing
