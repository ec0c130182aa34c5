// The report template: page set-up, data views, a section of bands with groups and variables,
// components. Read from our own versioned JSON format (README.md of this folder); units are
// millimetres and points for font sizes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vex::report {

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void FailTemplate(const std::string& where, const std::string& what) {
  throw TemplateError("Report template: " + where + ": " + what);
}

inline constexpr int kTemplateVersion = 1;
// Sub-reports inside sub-reports: each level is a section the printer holds open while it runs.
inline constexpr int kMaxSubReportDepth = 10;

struct PageSetup {
  double width = 215.9;  // Letter
  double height = 279.4;
  double top = 6.35, right = 6.35, bottom = 6.35, left = 6.35;
};

struct Font {
  std::string family = "DejaVu Sans";
  double size = 10;
  bool bold = false;
  bool italic = false;
};

enum class Align { kLeft, kCenter, kRight };

enum class ComponentKind {
  kLabel,       // fixed text
  kField,       // a column of the section's row, with an optional format
  kMemo,        // a column as wrapped text that stretches its band
  kRichText,    // a column (or text) in the safe subset of markup: b, i, u, br, p
  kCheckBox,    // a boolean column
  kLine,
  kRectangle,
  kImage,       // PNG carried in the template
  kSystem,      // PageNumber, PageCount, PageNofM, Date, Time, DateTime, ReportName
  kVariable,    // a variable or aggregate of the section
  kExpression,  // a script expression
  kSubReport,   // a nested section printed after its band, one run per row of the band
};

// The component's type as templates write it ("label", "subReport", ...).
std::string_view KindName(ComponentKind kind);

struct Section;

struct Component {
  ComponentKind kind = ComponentKind::kLabel;
  std::string name;
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;    // label text; rich text when no field
  std::string source;  // field, variable, system variable or expression
  std::string format;  // number or date pattern
  Font font;
  Align align = Align::kLeft;
  bool stretch = false;  // memo and rich text grow with their text
  double line_width = 0.3;
  std::shared_ptr<const std::string> png;
  std::shared_ptr<const Section> section;  // sub-report
};

struct Band {
  bool present = false;
  double height = 0;
  std::vector<Component> components;
  std::string before_print;  // script run before the band prints
};

struct Group {
  std::string name;
  std::string field;
  bool new_page = false;
  Band header;
  Band continued_header;  // repeats the header on a page the group continues on; else the header
  Band footer;
};

enum class Aggregate { kSum, kCount, kMin, kMax, kAvg };

struct Variable {
  std::string name;
  Aggregate aggregate = Aggregate::kSum;
  std::string field;  // empty for a count of rows
  std::string reset;  // empty: the whole run; "page"; or a group's name
};

// Codes as the service contract carries them.
enum class CriterionKind { kField = 0, kOr = 1, kNot = 2, kOpen = 3, kClose = 4 };
enum class CriterionOperator {
  kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kLike, kNotLike,
  kBetween, kNotBetween, kInList, kNotInList, kBlank, kNotBlank
};
// 0 Boolean, 1 date, 2 time, 3 date-time, 4 integer, 5-8 numbers, 9-10 texts, 12 and 17 integers.
using CriterionDataType = int;

struct Criterion {
  CriterionKind kind = CriterionKind::kField;
  std::string table;
  std::string field;
  CriterionDataType data_type = 10;
  CriterionOperator op = CriterionOperator::kEqual;
  std::string value;  // between: "low,high"; in list: "a,b,c"; dates "yyyy-mm-dd[ hh:nn]"
  bool show_all = false;
  bool auto_search = true;
  bool mandatory = false;
};

struct OrderBy {
  std::string field;
  bool descending = false;
};

struct DataLink {
  std::string master_field;  // the master section's column
  std::string detail_field;  // this view's column it must equal
};

struct DataView {
  std::string name;
  std::string table;               // structured: from the dictionary's list
  std::vector<std::string> fields; // structured: empty for every column
  std::vector<OrderBy> order_by;
  std::string sql;                 // or one SELECT
  std::vector<Criterion> criteria;
  DataLink link;
};

struct Section {
  std::string data_view;  // empty: one row without columns
  Band title, page_header, detail, summary, page_footer;
  std::vector<Group> groups;
  std::vector<Variable> variables;
};

// A section's bands with the place a message names: "title", "group site header", ...
struct PlacedBand {
  std::string place;
  const Band* band;
};
std::vector<PlacedBand> BandsOf(const Section& section);

struct Template {
  std::string name;
  PageSetup page;
  std::vector<DataView> views;
  Section main;

  const DataView* FindView(std::string_view name) const;
  // The first view the main section reads: the one whose criteria callers fill in.
  DataView* QueryView();
  const DataView* QueryView() const;
  // Whether a system variable needs the page count, which costs a counting pass.
  bool UsesPageCount() const;
};

// Raises TemplateError naming what is wrong.
Template ParseTemplate(std::string_view json);

}  // namespace vex::report
