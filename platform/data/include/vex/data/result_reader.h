// Turns PostgreSQL's text results into rows of a dataset's declared fields. Fields are filled
// from the column of the same name (without regard to case); a field without a column stays
// null, columns without a field are not read. The declared type decides how a column travels:
// a smallint flag becomes a Boolean, numeric money a double.
#pragma once

#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/dataset.h"

namespace vex::data {

std::vector<Row> ReadRows(const QueryResult& result, const Fields& fields);

// One cell's text as a value of the type; raises DataError naming the text when it does not read.
Value ParseCell(std::string_view text, FieldType type);

}  // namespace vex::data
