// How a machine's sizes and speeds are shown: disk sizes in decimal bytes (1 GB is 10^9 bytes),
// memory in binary bytes (1 MB is 2^20 bytes), clock speeds stored in megahertz and shown in
// decimal hertz (2400 shows as "2.4 GHz"). Unit texts and the decimal separator follow the client's
// language ("2,4 GHz" in French).
#pragma once

#include <QString>

#include "vex/data/value.h"
#include "vex/lib/it_unit_helper.h"

namespace vex::client {

enum class UnitKind { kDiskSize, kMemory, kClockSpeed };

// Base, scale and unit texts of the kind, the language's decimal separator, the exponent chosen
// from the value.
void SetUpUnits(lib::ITUnitHelper& units, UnitKind kind);
// Only what follows the language: the kind's unit texts and the decimal separator.
void SetUnitTexts(lib::ITUnitHelper& units, UnitKind kind);
// The value as the kind shows it; empty for Null.
QString UnitText(UnitKind kind, const data::Value& value);

}  // namespace vex::client
