// A data view's statement: the engine's own SELECT from a table of the dictionary, or the
// template's single SELECT wrapped as a sub-query; criteria and the master link become bound
// values, never statement text.
#pragma once

#include <span>
#include <string_view>

#include "platform/report/data_source.h"
#include "platform/report/template_model.h"

namespace vex::report {

// The names a structured view may read (tables and views of the data dictionary), compared
// without regard to case.
using TableList = std::span<const std::string_view>;

// A sub-report's view reads the rows whose detail column, of kind `link_kind`, equals the master
// row's `link_value` (see LinkValue). Raises TemplateError for a table outside the list, a name
// that is not a plain identifier, a statement that is not one SELECT, unbalanced parentheses or a
// value that does not read as its criterion's type.
BuiltQuery BuildQuery(const DataView& view, TableList tables, const Cell& link_value = std::nullopt,
                      ValueKind link_kind = ValueKind::kText);

// Whether the text is one SELECT (or WITH ... SELECT) statement: no ";" but a last one,
// literals and comments skipped.
bool IsSingleSelect(std::string_view sql);

}  // namespace vex::report
