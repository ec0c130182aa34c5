// The layout of one pass: sections run their rows (groups, details, sub-reports), bands are
// measured with their stretching text, placed, and moved to a new page when they do not fit; a
// band that does not fit on a page of its own is cut between lines of its text and continues on
// the pages after. The page header and footer frame every page (on the first page the title
// comes before the header); the headers of the groups a page continues are repeated at its top,
// and a group header goes to the next page with its first detail row. Only the current page is
// held.
#pragma once

#include <map>
#include <optional>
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
    std::size_t open_groups = 0;  // the groups, outermost first, whose header is on a page
  };
  struct FieldRef {
    ValueKind kind = ValueKind::kText;
    const Cell* cell = nullptr;  // null: the scope has no row yet
  };
  // A band's items with their positions in the band.
  struct LaidOut {
    std::vector<PageItem> items;
    double height = 0;
  };
  // A group header waiting to go onto a page with the band after it.
  struct Waiting {
    LaidOut band;
    Scope* scope = nullptr;
    std::size_t group = 0;
  };
  // A row whose detail band is not on a page yet: when the band goes to the next page, the
  // footer of the page it left shows the variables and row as they were before it, and the
  // row counts on the new page.
  struct InFlight {
    Scope* scope = nullptr;
    std::vector<VariableState> before;
    const Row* previous = nullptr;
  };

  void RunSection(const Section& section, const Scope* outer, double indent);
  // The kind of a sub-report view's detail column, asked of the data source once a pass.
  ValueKind DetailKind(const DataView& view);
  void PrintBand(const Band& band, Scope& scope);
  void PrintGroupHeader(Scope& scope, std::size_t group);
  // The band's items at its top; false when its script hid it.
  bool LayOut(const Band& band, Scope& scope, LaidOut& out, std::vector<const Component*>* sub_reports);
  void AddItem(const Component& c, const BandScriptOutcome& outcome, LaidOut& out);
  // Puts the waiting group headers and then the band on the page.
  void Put(LaidOut band, Scope& scope);
  // The band at the current position; a band that does not fit goes to the next page when
  // `may_break`, else it is cut and continues on the pages after.
  void Flow(LaidOut band, double indent, bool may_break);
  // Leaves in `band` what fits within `room` and answers the rest, moved up to its own top;
  // none when nothing of the band can go first.
  std::optional<LaidOut> Cut(LaidOut& band, double room) const;
  // A band's items on the page: the page is no longer fresh and the row in flight has landed.
  void Place(std::vector<PageItem>& items, double x, double y);
  void AddToPage(std::vector<PageItem>& items, double x, double y);
  void StartPage(bool with_header = true);
  void PlacePageHeader();
  void RepeatGroupHeaders();
  void FinishPage();
  void NextPage();
  void PlaceFrameBand(const Band& band, double top);

  FieldRef Field(const Scope& scope, std::string_view name) const;
  double VariableValue(const Scope& scope, std::string_view name) const;
  void Accumulate(Scope& scope, bool page_only = false);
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
  std::map<const DataView*, ValueKind> detail_kinds_;
  Scope* current_ = nullptr;
  std::vector<Waiting> waiting_;
  std::optional<InFlight> in_flight_;
  Page page_;
  double y_ = 0;
  double content_bottom_ = 0;
  bool page_fresh_ = true;   // nothing but the page header and repeated group headers yet
  bool repeating_ = false;   // placing repeated group headers
};

}  // namespace vex::report
