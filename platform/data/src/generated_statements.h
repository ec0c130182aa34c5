// Statements for a change whose processor has no command of its kind, generated from the
// dataset's target table and fields and written with named parameters as commands are: "x"
// takes the new value of field x, "OLD_x" its old value. Rows are located by the key fields.
#pragma once

#include <string>

#include "vex/data/dataset.h"

namespace vex::data {

// Raises SchemaError for a blank or non-plain table or field name. An update that changes no
// written field answers the empty text.
std::string GeneratedStatement(const std::string& table, const Fields& dataset_fields,
                               const Delta& delta, const Change& change);

// Reads the row back by its key: the identity stands for the first key field after an insert.
std::string RefreshStatement(const std::string& table, const Fields& dataset_fields);

}  // namespace vex::data
