// The audit-difference texts of alerts in the current language, and the texts a filter on alert
// types takes. Their English texts (the shared library's) are the keys of the client's
// translations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/shell/lists/grid_filter.h"

namespace vex::client {

// The text of the alert type for an item of that table ("Missing disk"); empty for a type
// without a text. A text the translations do not hold stays in English.
std::string AuditDifferenceText(int alert_type, std::string_view item_table);

// The alert type texts with the conditions that find them, for a column's filter: "New item" and
// "Missing item" of any kind, each type's text for each kind of item, and the types of no kind.
ShownCodes AlertTypeShownCodes();

// Every English text the translations hold for the audit differences.
const std::vector<const char*>& AuditDifferenceKeys();

}  // namespace vex::client
