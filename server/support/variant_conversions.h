// Texts to variants and variant comparisons, for the audit comparison and the reports.
#pragma once

#include <string_view>

#include "vex/lib/variant.h"

namespace vex {

// For the text kind, the trimmed texts compared without regard to ASCII case; otherwise Null
// equals Null only, and numbers and date-times compare by value whatever their kinds.
bool SameVarValue(const lib::Variant& value1, const lib::Variant& value2, lib::VarType varType);

// Null for a blank text; otherwise the date-time at the positions of "yyyy", "mm", "dd", "hh"
// and "nn" in format. Raises lib::ConversionError for non-digits or an invalid date.
lib::Variant StrToVarDateTime(std::string_view text, std::string_view format);

// Null for the empty text; True for "1", "TRUE" or "YES" (trimmed, any case), else False.
lib::Variant StrToVarBool(std::string_view text);

// Null for the empty text, else the number; raise lib::ConversionError for a text that does not
// convert ("." is the decimal separator).
lib::Variant StrToVarFloat(std::string_view text);
lib::Variant StrToVarInt(std::string_view text);
lib::Variant StrToVarInt64(std::string_view text);

// A text value trimmed; any other value unchanged.
lib::Variant TrimVariant(const lib::Variant& value);

}  // namespace vex
