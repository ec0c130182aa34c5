// What installing a template checks beyond reading it: that every band and component lies
// within the page's margins, and, with the data source describing each view's statement
// without reading its rows, that each view runs and that every column, group field, variable
// and link the bands name is there. A template that passes prints; one that does not is refused
// with the band and component named.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/query_builder.h"
#include "platform/report/template_model.h"

namespace vex::report {

// Raises TemplateError naming the place; what the source raises for a view's statement comes
// back as a TemplateError naming the view.
void CheckTemplate(const Template& report, TableList tables, DataSource& data);

}  // namespace vex::report
