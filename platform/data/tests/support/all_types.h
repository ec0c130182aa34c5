// One dataset with every field type, extreme values and a row of nulls, shared by the stream
// round trips and the database round trip (its fields match the AllTypes fixture table).
#pragma once

#include "value_printer.h"
#include "vex/data/dataset.h"

namespace vex::data::testing {

Fields AllTypesFields();
Dataset AllTypesDataset();

}  // namespace vex::data::testing
