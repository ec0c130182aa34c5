// The layout of one pass: sections run their rows (groups, details, sub-reports), bands are
// measured with their stretching text, placed, and moved to a new page when they do not fit;
// the page header and footer frame every page. Only the current page is held.
#pragma once

#include <vector>

#include "platform/report/page_model.h"
#include "platform/report/report_renderer.h"
#include "platform/report/text_shaper.h"

namespace vex::report {

class BandPrinter : private ScriptScope {
 public:
  // page_count 0: not known in this pass.
  BandPrinter(const Template& report, const ReportRun& run, ScriptEngine& scripts, const TextShaper& shaper,
              PageSink& sink, int page_count);
  void Run();

 private:
  struct VariableState {
    double sum = 0, min = 0, max = 0;
    std::int64_t count = 0;
  };
  struct Scope {
    const Section* section = nullptr;
    const Scope* outer = nullptr;
    double indent = 0;
    std::vector<Column> columns;
    const Row* row = nullptr;
    std::vector<VariableState> variables;
  };
  struct FieldRef {
    ValueKind kind = ValueKind::kText;
    const Cell* cell = nullptr;  // null: the scope has no row yet
  };

  void RunSection(const Section& section, const Scope* outer, double indent);
  void PrintBand(const Band& band, Scope& scope);
  // The band's items at its top; false when its script hid it.
  bool LayOut(const Band& band, Scope& scope, std::vector<PageItem>& items, double& height,
              std::vector<const Component*>* sub_reports);
  void AddItem(const Component& c, const BandScriptOutcome& outcome, std::vector<PageItem>& items, double& height);
  void Place(std::vector<PageItem>& items, double x, double y);
  void StartPage();
  void FinishPage();
  void PlaceFrameBand(const Band& band, double top);

  FieldRef Field(const Scope& scope, std::string_view name) const;
  double VariableValue(const Scope& scope, std::string_view name) const;
  void Accumulate(Scope& scope);
  void Reset(std::string_view key);
  std::string ComponentText(const Component& c);

  ScriptValue Field(std::string_view name) const override;
  ScriptValue Variable(std::string_view name) const override;

  const Template& report_;
  const ReportRun& run_;
  ScriptEngine& scripts_;
  const TextShaper& shaper_;
  PageSink& sink_;
  int page_count_;

  std::vector<Scope*> active_;  // the main section's scope first
  Scope* current_ = nullptr;
  Page page_;
  double y_ = 0;
  double content_bottom_ = 0;
  bool page_fresh_ = true;  // nothing but the page header yet
};

}  // namespace vex::report
