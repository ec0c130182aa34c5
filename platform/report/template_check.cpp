/*
 * Checks a template against its page and its data source, stopping at the first problem with a
 * TemplateError. Run works out the page's printable height and the room the page header and footer
 * leave, then CheckSection walks the main section's bands and components. Sub-reports are walked
 * the same way, each with a Scope that points to the scope around it, so column and variable names
 * resolve outward. Each section's columns come from the data source describing the view's built
 * query, not from reading rows.
 */
#include "platform/report/template_check.h"

#include <algorithm>
#include <cstdio>

#include "vex/lib/text.h"

namespace vex::report {

namespace {

// Lengths are compared to a hundredth of a millimetre: templates give them in decimals.
constexpr double kSlack = 0.01;

// Two decimals to match kSlack, so 203.2 prints as "203.20 mm".
std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f mm", value);
  return text;
}

// Column names are compared with lib::SameText, while HasVariable compares variable names with ==.
bool HasColumn(const std::vector<Column>& columns, std::string_view name) {
  return std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return lib::SameText(c.name, name); });
}

// A section as the printer runs it: its view's columns, then those of the sections around it.
struct Scope {
  // HasVariable reads this section's variables.
  const Section* section = nullptr;
  // Null only for the main section; RequireColumn, HasVariable and the master-field search walk
  // this chain.
  const Scope* outer = nullptr;
  // Empty when the section reads no view; In() then says so in messages.
  std::string view;
  // Stays empty when the section reads no view, so every column lookup against this scope fails.
  std::vector<Column> columns;
};

class Checker {
 public:
  Checker(const Template& report, TableList tables, DataSource& data) : report_(report), tables_(tables), data_(data) {}

  // With the default Letter page, printable = 279.4 - 6.35 - 6.35 = 266.7; a 20 mm page header and
  // a 10 mm page footer leave room = 236.7 for every other band.
  void Run() {
    const PageSetup& page = report_.page;
    const Section& main = report_.main;
    double printable = page.height - page.top - page.bottom;
    double room = printable - (main.page_header.present ? main.page_header.height : 0) -
                  (main.page_footer.present ? main.page_footer.height : 0);
    CheckSection(main, nullptr, "section", 0, room, printable);
  }

 private:
  // `room` is what the page header and footer leave and `printable` the whole height between the
  // margins; `indent` is how far sub-reports have moved the section right of the left margin.
  void CheckSection(const Section& section, const Scope* outer, const std::string& where, double indent, double room,
                    double printable) {
    Scope scope{&section, outer, section.data_view, {}};
    // The view is dereferenced without a null check; a template from ParseTemplate has passed
    // CheckViews, which refuses a section naming no view.
    if (!section.data_view.empty()) scope.columns = ViewColumns(*report_.FindView(section.data_view), outer);
    // A group field must be a column of this section's own view; unlike variables, outer views are
    // not searched.
    for (const Group& group : section.groups)
      if (!HasColumn(scope.columns, group.field))
        FailTemplate(where + " group " + group.name, "no column " + lib::Quoted(group.field) + In(scope));
    for (const Variable& variable : section.variables)
      if (!variable.field.empty()) RequireColumn(scope, variable.field, where + " variable " + variable.name);
    for (const PlacedBand& placed : BandsOf(section)) {
      const Band& band = *placed.band;
      if (!band.present) continue;
      std::string at = where + " " + placed.place;
      // Only the section's own page header and footer may use the full printable height, since
      // they are the bands subtracted to get `room`.
      bool frame = &band == &section.page_header || &band == &section.page_footer;
      double band_room = frame ? printable : room;
      if (band.height > band_room + kSlack)
        FailTemplate(at, "its height of " + Millimetres(band.height) + " is more than the " + Millimetres(band_room) +
                     " a page has for it");
      for (const Component& c : band.components) CheckComponent(c, scope, at, indent, band_room, room, printable);
    }
  }

  // Horizontal extent is checked against the width between the margins, shifted by the sub-report
  // indent; vertical extent is checked against the band's allowed height, not the band's own
  // height.
  void CheckComponent(const Component& c, const Scope& scope, const std::string& band, double indent, double band_room,
                      double room, double printable) {
    std::string where = band + " component " + (c.name.empty() ? std::string(KindName(c.kind)) : c.name);
    const PageSetup& page = report_.page;
    double width = page.width - page.left - page.right;
    // On Letter the width is 215.9 - 12.7 = 203.2, so a component at indent 10, x 190 and width
    // 3.5 ends at 203.5 and fails, while one ending at 203.205 passes within kSlack.
    if (indent + c.x + c.width > width + kSlack)
      FailTemplate(where, "it ends " + Millimetres(indent + c.x + c.width) + " from the left margin, past the right margin at " +
                      Millimetres(width));
    if (c.y + c.height > band_room + kSlack)
      FailTemplate(where, "it ends " + Millimetres(c.y + c.height) + " below its band's top, more than the " +
                      Millimetres(band_room) + " a page has for it");
    switch (c.kind) {
      case ComponentKind::kField:
      case ComponentKind::kMemo:
      case ComponentKind::kCheckBox:
        RequireColumn(scope, c.source, where);
        break;
      // Rich text may carry its text instead of naming a column, so a source is checked only when
      // given.
      case ComponentKind::kRichText:
        if (!c.source.empty()) RequireColumn(scope, c.source, where);
        break;
      case ComponentKind::kVariable:
        if (!HasVariable(scope, c.source)) FailTemplate(where, "no variable " + lib::Quoted(c.source));
        break;
      // The nested section starts where the component does horizontally, and receives the outer
      // `room`, not this band's room, as the limit for its own bands.
      case ComponentKind::kSubReport:
        CheckSection(*c.section, &scope, where + " sub-report", indent + c.x, room, printable);
        break;
      default:
        break;
    }
  }

  // What the view's criteria, order and link name is checked against every column of its table
  // or statement; the columns it answers are those of the whole statement as the run sends it.
  std::vector<Column> ViewColumns(const DataView& view, const Scope* outer) {
    std::string where = "data view " + view.name;
    // The bare copy keeps only the table or statement, so describing it yields every column its
    // criteria, order and link may name, even ones the view's field list leaves out.
    DataView bare = view;
    bare.fields.clear();
    bare.criteria.clear();
    bare.order_by.clear();
    bare.link = {};
    std::vector<Column> columns = Describe(bare, where);
    for (const Criterion& c : view.criteria)
      if (c.kind == CriterionKind::kField && !HasColumn(columns, c.field))
        FailTemplate(where, "the criterion on " + lib::Quoted(c.field) + " names no column of the view");
    for (const OrderBy& o : view.order_by)
      if (!HasColumn(columns, o.field)) FailTemplate(where, "the order names " + lib::Quoted(o.field) + ", no column of the view");
    if (!view.link.detail_field.empty()) {
      if (!HasColumn(columns, view.link.detail_field))
        FailTemplate(where, "the link's \"detailField\" " + view.link.detail_field + " is no column of the view");
      bool master = false;
      // The search starts at the enclosing scope, never this view's own columns, and stops at the
      // first scope that has the master field.
      for (const Scope* s = outer; s && !master; s = s->outer) master = HasColumn(s->columns, view.link.master_field);
      if (!master) FailTemplate(where, "the link's \"masterField\" " + view.link.master_field + " is no column of the master");
    }
    // A second description, of the full view, gives the columns the bands may use; each view thus
    // costs two calls to the data source.
    return Describe(view, where);
  }

  // BuildQuery runs outside the try, so whatever it raises passes unchanged; inside, a
  // TemplateError from the source is rethrown as is and any other exception is rewrapped naming
  // the view.
  std::vector<Column> Describe(const DataView& view, const std::string& where) {
    BuiltQuery query = BuildQuery(view, tables_);
    try {
      return data_.Describe(query);
    } catch (const TemplateError&) {
      throw;
    } catch (const std::exception& e) {
      FailTemplate(where, e.what());
    }
  }

  static std::string In(const Scope& scope) {
    return scope.view.empty() ? " (the section reads no data view)" : " in data view " + scope.view;
  }

  // Succeeds at the first scope, from this one outward, that has the column; the message mentions
  // the outer views only when there are some.
  static void RequireColumn(const Scope& scope, const std::string& name, const std::string& where) {
    for (const Scope* s = &scope; s; s = s->outer)
      if (HasColumn(s->columns, name)) return;
    FailTemplate(where, "no column " + lib::Quoted(name) + In(scope) + (scope.outer ? " or the views around it" : ""));
  }

  // Searches each section's variables from this scope outward, so a sub-report can print a
  // variable of an enclosing section.
  static bool HasVariable(const Scope& scope, const std::string& name) {
    for (const Scope* s = &scope; s; s = s->outer)
      for (const Variable& v : s->section->variables)
        if (v.name == name) return true;
    return false;
  }

  const Template& report_;
  TableList tables_;
  DataSource& data_;
};

}  // namespace

// A fresh Checker per call; it keeps references to the template and data source only while the
// call runs.
void CheckTemplate(const Template& report, TableList tables, DataSource& data) { Checker(report, tables, data).Run(); }

}  // namespace vex::report
