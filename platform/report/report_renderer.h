// Runs a template: rows stream from the data source through the bands into pages, and each
// finished page goes straight to the PDF or HTML renderer. A template that shows the page count
// is laid out twice, the first time only counting pages.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/pdf_renderer.h"
#include "platform/report/query_builder.h"
#include "platform/report/script_engine.h"
#include "platform/report/template_model.h"
#include "vex/lib/date_time.h"

namespace vex::report {

enum class OutputKind { kPdf, kHtml };

struct ReportRun {
  TableList tables;              // what structured views may read
  DataSource* data = nullptr;
  ScriptFunctions functions;     // bound to this run's scripts only
  ScriptLimits limits;
  lib::DateTime now;             // the Date and Time system variables
};

// Raises TemplateError for a template that cannot print, ScriptError for a failed script, and
// whatever the data source raises.
void RenderReport(const Template& report, const ReportRun& run, OutputKind kind, const OutputWriter& writer);

}  // namespace vex::report
