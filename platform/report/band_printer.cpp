/*
 * Prints a banded report template onto pages. RunSection reads rows from a data cursor and opens
 * and closes groups by comparing each row with the one before. It prints the title, group header
 * and footer, detail and summary bands, and runs nested sub-report sections. LayOut and AddItem
 * turn bands into positioned items; Put and Flow place them, break pages, cut wrapped texts
 * between lines and keep group headers with the band after them. StartPage and FinishPage place
 * the page header and footer, repeat open group headers and reset page variables, and scripts read
 * fields and variables through the scope being laid out.
 */
#include "platform/report/band_printer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/report/rich_text.h"
#include "platform/report/value_format.h"
#include "vex/lib/date_format.h"
#include "vex/lib/text.h"

namespace vex::report {

namespace {

bool IsNumeric(ValueKind kind) { return kind == ValueKind::kInteger || kind == ValueKind::kNumber; }

}  // namespace

// Holds references only, so the template, run, engine, shaper and sink must outlive the printer.
BandPrinter::BandPrinter(const Template& report, const ReportRun& run, ScriptEngine& scripts, const TextShaper& shaper,
                         PageSink& sink, int page_count)
    : report_(report), run_(run), scripts_(scripts), shaper_(shaper), sink_(sink), page_count_(page_count) {}

void BandPrinter::Run() {
  // Scripts call back into this printer for fields and variables only while the report runs.
  scripts_.SetScope(this);
  sink_.Begin(report_.page, report_.name, page_count_);
  RunSection(report_.main, nullptr, report_.page.left);
  sink_.End();
  scripts_.SetScope(nullptr);
}

void BandPrinter::RunSection(const Section& section, const Scope* outer, double indent) {
  // Checked before the push, so up to kMaxSubReportDepth sub-report levels may nest below the main
  // section.
  if (active_.size() > static_cast<std::size_t>(kMaxSubReportDepth))
    throw TemplateError("Report template: sub-reports are nested deeper than " + std::to_string(kMaxSubReportDepth) +
                        " levels");
  Scope scope{&section, outer, indent, {}, nullptr, std::vector<VariableState>(section.variables.size())};
  active_.push_back(&scope);
  std::unique_ptr<RowCursor> cursor;
  if (!section.data_view.empty()) {
    const DataView& view = *report_.FindView(section.data_view);
    Cell link;
    ValueKind link_kind = ValueKind::kText;
    // A sub-report reads only the rows whose link matches the enclosing row's master field. The
    // kind of its own detail field is passed along; with no current outer row the link stays
    // empty.
    if (outer) {
      FieldRef master = Field(*outer, view.link.master_field);
      if (master.cell) link = *master.cell;
      link_kind = DetailKind(view);
    }
    cursor = run_.data->Open(BuildQuery(view, run_.tables, link, link_kind));
    scope.columns = cursor->Columns();
  }
  std::vector<std::size_t> group_columns;
  for (const Group& group : section.groups) {
    // Group fields are matched to columns case-insensitively, so a section without a data view
    // fails on any group it has.
    auto it = std::find_if(scope.columns.begin(), scope.columns.end(),
                           [&](const Column& c) { return lib::SameText(c.name, group.field); });
    if (it == scope.columns.end()) throw TemplateError("Report template: group " + group.name + " reads no column");
    group_columns.push_back(static_cast<std::size_t>(it - scope.columns.begin()));
  }

  // Only the main section starts and finishes pages; a sub-report flows on within the page it
  // starts on.
  if (!outer) StartPage(false);
  PrintBand(section.title, scope);
  // The first page's header follows the title band; later pages place theirs in StartPage.
  if (!outer && page_.number == 1) PlacePageHeader();
  // Two row buffers alternate, so the previous row stays readable for the footers while the next
  // one is read.
  Row rows[2];
  int current = 0;
  // Without a cursor the loop runs exactly once, as `once` turns false, so a section without a
  // data view prints its detail once.
  bool have_previous = false, once = !cursor;
  while (cursor ? cursor->Next(rows[current]) : std::exchange(once, false)) {
    Row& row = rows[current];
    Row& previous = rows[1 - current];
    // `level` is the outermost group whose value changed; the first row gives 0 and opens every
    // group. E.g. with groups country and city, a change from (FR, Paris) to (FR, Lyon) gives 1,
    // closing and reopening only city.
    std::size_t level = have_previous ? section.groups.size() : 0;
    for (std::size_t i = 0; have_previous && i < group_columns.size(); ++i)
      if (row[group_columns[i]] != previous[group_columns[i]]) {
        level = i;
        break;
      }
    if (have_previous) {
      scope.row = &previous;
      // Footers close innermost first and read the previous row, the last one of their group.
      // Lowering open_groups keeps a later page break from repeating a closed header.
      for (std::size_t j = section.groups.size(); j-- > level;) {
        PrintBand(section.groups[j].footer, scope);
        scope.open_groups = std::min(scope.open_groups, j);
      }
    }
    scope.row = &row;
    for (std::size_t j = level; j < section.groups.size(); ++j) {
      Reset(section.groups[j].name);
      // A fresh page takes the group without another break.
      if (section.groups[j].new_page && !page_fresh_) NextPage();
      PrintGroupHeader(scope, j);
    }
    // While the detail band is still unplaced, a page break leaves this row's values to the next
    // page. The footer of the page being closed swaps in the variables from before the row, and
    // the new page counts the row into its page variables.
    in_flight_ = InFlight{&scope, scope.variables, have_previous ? &previous : nullptr};
    Accumulate(scope);
    PrintBand(section.detail, scope);
    in_flight_.reset();
    have_previous = true;
    current = 1 - current;
  }
  if (have_previous) {
    scope.row = &rows[1 - current];
    for (std::size_t j = section.groups.size(); j-- > 0;) {
      PrintBand(section.groups[j].footer, scope);
      scope.open_groups = std::min(scope.open_groups, j);
    }
  }
  PrintBand(section.summary, scope);
  Put({}, scope);  // group headers still waiting: no band came after them
  // The last page's footer reads this scope's rows and variables, so it is placed while they live.
  if (!outer) FinishPage();
  active_.pop_back();
}

ValueKind BandPrinter::DetailKind(const DataView& view) {
  // Describe is asked once per view; later calls read the cache.
  if (auto known = detail_kinds_.find(&view); known != detail_kinds_.end()) return known->second;
  ValueKind kind = ValueKind::kText;
  for (const Column& column : run_.data->Describe(BuildQuery(view, run_.tables)))
    if (lib::SameText(column.name, view.link.detail_field)) kind = column.kind;
  detail_kinds_.emplace(&view, kind);
  return kind;
}

bool BandPrinter::LayOut(const Band& band, Scope& scope, LaidOut& out, std::vector<const Component*>* sub_reports) {
  if (!band.present) return false;
  // current_ points at this scope while scripts and fields are evaluated, and is restored
  // afterwards for a nested layout's caller.
  Scope* saved = std::exchange(current_, &scope);
  BandScriptOutcome outcome;
  // A before_print script can hide the band or replace texts by component name.
  if (!band.before_print.empty()) outcome = scripts_.RunBand(band.before_print);
  out.height = band.height;
  if (outcome.visible) {
    for (const Component& c : band.components) {
      if (c.kind == ComponentKind::kSubReport) {
        if (sub_reports) sub_reports->push_back(&c);
      } else {
        AddItem(c, outcome, out);
      }
    }
  }
  current_ = saved;
  return outcome.visible;
}

void BandPrinter::PrintBand(const Band& band, Scope& scope) {
  LaidOut laid;
  std::vector<const Component*> sub_reports;
  if (!LayOut(band, scope, laid, &sub_reports)) return;
  Put(std::move(laid), scope);
  // Sub-reports run after their band is placed, indented by the component's x and with this scope
  // as their outer one.
  for (const Component* c : sub_reports) RunSection(*c->section, &scope, scope.indent + c->x);
}

// A header waits for the band after it, so that it never stands alone at the foot of a page;
// one whose sub-reports follow it goes at once.
void BandPrinter::PrintGroupHeader(Scope& scope, std::size_t group) {
  LaidOut laid;
  std::vector<const Component*> sub_reports;
  bool shown = LayOut(scope.section->groups[group].header, scope, laid, &sub_reports);
  // A hidden header still waits, with an empty layout, so its group still counts as open once the
  // header is placed.
  waiting_.push_back({shown ? std::move(laid) : LaidOut{}, &scope, group});
  if (sub_reports.empty()) return;
  // Waiting headers go out first, so they stand above the sub-reports.
  Put({}, scope);
  for (const Component* c : sub_reports) RunSection(*c->section, &scope, scope.indent + c->x);
}

void BandPrinter::Put(LaidOut band, Scope& scope) {
  // With nothing waiting, a band may move whole to a new page once, unless the page is still
  // fresh.
  if (waiting_.empty()) return Flow(std::move(band), scope.indent, !page_fresh_);
  double together = band.height;
  for (const Waiting& w : waiting_) together += w.band.height;
  // Headers and band move together when they cannot all fit; e.g. at y 250 with the content bottom
  // at 270, a 12 mm header and a 15 mm detail need 27 mm and start a new page.
  if (!page_fresh_ && y_ + together > content_bottom_) NextPage();
  for (Waiting& w : std::exchange(waiting_, {})) {
    Flow(std::move(w.band), w.scope->indent, false);
    // As each header is placed its group becomes open, so a later break repeats it.
    w.scope->open_groups = w.group + 1;
  }
  Flow(std::move(band), scope.indent, false);
}

void BandPrinter::Flow(LaidOut band, double indent, bool may_break) {
  // A band with neither items nor height takes no room and causes no break.
  if (band.items.empty() && band.height <= 0) return;
  while (y_ + band.height > content_bottom_) {
    if (may_break) {
      may_break = false;
      NextPage();
      continue;
    }
    // Otherwise what fits stays on this page and the rest continues on the next.
    std::optional<LaidOut> rest = Cut(band, content_bottom_ - y_);
    if (!rest) {
      if (page_fresh_) break;  // not one line of it fits a page of its own: it runs over the margin
      NextPage();
      continue;
    }
    Place(band.items, indent, y_);
    NextPage();
    band = std::move(*rest);
  }
  Place(band.items, indent, y_);
  y_ += band.height;
}

namespace {

struct Extent {
  double top, bottom;
};

Extent ExtentOf(const PageItem& item) {
  return std::visit(
      [](const auto& i) -> Extent {
        using T = std::decay_t<decltype(i)>;
        // A line may run upward, so its extent spans the smaller to the larger y; a check box is a
        // square of side `size`.
        if constexpr (std::is_same_v<T, LineItem>) return {std::min(i.y1, i.y2), std::max(i.y1, i.y2)};
        else if constexpr (std::is_same_v<T, CheckItem>) return {i.y, i.y + i.size};
        else return {i.y, i.y + i.height};
      },
      item);
}

void Move(PageItem& item, double x, double y) {
  std::visit(
      [&](auto& i) {
        if constexpr (std::is_same_v<std::decay_t<decltype(i)>, LineItem>) {
          i.x1 += x, i.x2 += x, i.y1 += y, i.y2 += y;
        } else {
          i.x += x, i.y += y;
        }
      },
      item);
}

}  // namespace

// The rest starts at the highest of: the first line of a wrapped text that does not fit, the top
// of an item that does not fit and cannot be cut, the room's end. Texts are cut between lines,
// so a line is never split between two pages.
std::optional<BandPrinter::LaidOut> BandPrinter::Cut(LaidOut& band, double room) const {
  struct Split {
    std::size_t item;
    std::size_t at;     // the byte the rest of the text starts with
    double inside = 0;  // millimetres of the text that stay above the cut
  };
  std::vector<Split> splits;
  double shift = room;
  for (std::size_t i = 0; i < band.items.size(); ++i) {
    Extent extent = ExtentOf(band.items[i]);
    // Items that end within the room stay on this page whole.
    if (extent.bottom <= room) continue;
    auto* text = std::get_if<TextItem>(&band.items[i]);
    // An item that cannot be cut moves whole, and the rest begins no lower than its top.
    if (!text || !text->wrap || extent.top >= room) {
      shift = std::min(shift, extent.top);
      continue;
    }
    std::vector<TextShaper::Line> lines = shaper_.Lines(*text);
    std::size_t fit = 0;
    while (fit < lines.size() && extent.top + lines[fit].bottom <= room) ++fit;
    // The box is shortened to the room, and the text stays whole.
    if (fit == lines.size()) {  // every line fits; only its box reaches below
      text->height = room - extent.top;
      continue;
    }
    // `inside` is measured from the text's top; with no line fitting it is 0 and the whole text
    // moves.
    double inside = fit ? lines[fit - 1].bottom : 0;
    splits.push_back({i, lines[fit].start, inside});
    shift = std::min(shift, extent.top + inside);
  }
  // Something at the band's top cannot stay, so nothing is cut and the caller moves the whole
  // band.
  if (shift <= 0) return std::nullopt;

  LaidOut rest;
  // E.g. a 40 mm band with 25 mm of room, and a wrapped text at 10 whose line bottoms are 4, 8, 12
  // and 16: three lines fit, inside is 12, shift is 22, and the rest is 18 high.
  rest.height = band.height - shift;
  std::vector<PageItem> here;
  auto split = splits.begin();
  for (std::size_t i = 0; i < band.items.size(); ++i) {
    PageItem& item = band.items[i];
    if (split != splits.end() && split->item == i) {
      auto& text = std::get<TextItem>(item);
      TextItem tail = text;
      tail.runs = SliceRuns(text.runs, split->at, std::string::npos);
      // In that example the tail starts at 10 + 12 - 22, the top of the rest.
      tail.y = text.y + split->inside - shift;
      tail.height = text.height - split->inside;
      rest.items.push_back(std::move(tail));
      if (split->inside > 0) {
        text.runs = SliceRuns(text.runs, 0, split->at);
        text.height = split->inside;
        here.push_back(std::move(item));
      }
      ++split;
    } else if (ExtentOf(item).bottom <= room) {
      here.push_back(std::move(item));
    } else {
      Move(item, 0, -shift);
      rest.items.push_back(std::move(item));
    }
  }
  band.items = std::move(here);
  // The part that stays takes exactly the room left on the page.
  band.height = room;
  return rest;
}

void BandPrinter::AddItem(const Component& c, const BandScriptOutcome& outcome, LaidOut& out) {
  // The band grows to cover each component's bottom.
  out.height = std::max(out.height, c.y + c.height);
  std::vector<PageItem>& items = out.items;
  switch (c.kind) {
    case ComponentKind::kLine:
      items.push_back(LineItem{c.x, c.y, c.x + c.width, c.y + c.height, c.line_width});
      return;
    case ComponentKind::kRectangle:
      items.push_back(RectItem{c.x, c.y, c.width, c.height, c.line_width});
      return;
    case ComponentKind::kImage:
      items.push_back(ImageItem{c.x, c.y, c.width, c.height, c.png});
      return;
    case ComponentKind::kCheckBox: {
      FieldRef ref = Field(*current_, c.source);
      // The box is a square of the smaller side, checked only when the cell exists and reads true.
      items.push_back(CheckItem{c.x, c.y, std::min(c.width, c.height), ref.cell && CellIsTrue(*ref.cell)});
      return;
    }
    default:
      break;
  }
  TextItem text{c.x, c.y, c.width, c.height, {}, c.font, c.align, c.stretch};
  auto replaced = outcome.texts.find(c.name);
  // Only a named component can take a text replaced by the script.
  std::string content = !c.name.empty() && replaced != outcome.texts.end() ? replaced->second : ComponentText(c);
  if (c.kind == ComponentKind::kRichText) text.runs = ParseRichText(content);
  else text.runs.push_back(TextRun{std::move(content)});
  if (c.stretch) {
    // A stretching text grows to its shaped height and does not shrink below its designed height.
    text.height = std::max(c.height, shaper_.Height(text));
    out.height = std::max(out.height, c.y + text.height);
  }
  items.push_back(std::move(text));
}

std::string BandPrinter::ComponentText(const Component& c) {
  switch (c.kind) {
    case ComponentKind::kLabel:
      return c.text;
    case ComponentKind::kRichText:
      // Rich text with a source reads its field like a memo.
      if (c.source.empty()) return c.text;
      [[fallthrough]];
    case ComponentKind::kField:
    case ComponentKind::kMemo: {
      FieldRef ref = Field(*current_, c.source);
      return ref.cell ? FormatCell(*ref.cell, ref.kind, c.format) : std::string();
    }
    case ComponentKind::kVariable:
      return FormatNumber(VariableValue(*current_, c.source), c.format);
    case ComponentKind::kExpression: {
      ScriptValue value = scripts_.Evaluate(c.source);
      // A format applies only to numeric results; integers are turned into doubles for it.
      if (!c.format.empty() && std::holds_alternative<double>(value)) return FormatNumber(std::get<double>(value), c.format);
      if (!c.format.empty() && std::holds_alternative<std::int64_t>(value))
        return FormatNumber(static_cast<double>(std::get<std::int64_t>(value)), c.format);
      return ScriptText(value);
    }
    case ComponentKind::kSystem: {
      std::string page = std::to_string(page_.number);
      // A page count of 0 shows the current page number as the count.
      std::string count = std::to_string(page_count_ ? page_count_ : page_.number);
      if (c.source == "PageNumber") return page;
      if (c.source == "PageCount") return count;
      if (c.source == "PageNofM") return "Page " + page + " of " + count;
      if (c.source == "Date") return lib::FormatDateTime(c.format.empty() ? "yyyy-mm-dd" : c.format, run_.now);
      if (c.source == "Time") return lib::FormatDateTime(c.format.empty() ? "hh:nn" : c.format, run_.now);
      if (c.source == "DateTime") return lib::FormatDateTime(c.format.empty() ? "yyyy-mm-dd hh:nn" : c.format, run_.now);
      // Any other source shows the report's name.
      return report_.name;
    }
    default:
      return {};
  }
}

void BandPrinter::Place(std::vector<PageItem>& items, double x, double y) {
  // Once any part of a band is placed, the page is used and no row is pending any longer.
  page_fresh_ = false;
  in_flight_.reset();
  AddToPage(items, x, y);
}

void BandPrinter::AddToPage(std::vector<PageItem>& items, double x, double y) {
  for (PageItem& item : items) {
    Move(item, x, y);
    page_.items.push_back(std::move(item));
  }
}

void BandPrinter::PlaceFrameBand(const Band& band, double top) {
  LaidOut laid;
  // Frame bands lay out against the main section's scope and place no sub-reports, and AddToPage
  // leaves the page fresh.
  if (LayOut(band, *active_.front(), laid, nullptr)) AddToPage(laid.items, report_.page.left, top);
}

void BandPrinter::StartPage(bool with_header) {
  const Section& main = report_.main;
  page_ = Page{page_.number + 1, {}};
  y_ = report_.page.top;
  // The content stops above the page footer's band when there is one.
  content_bottom_ = report_.page.height - report_.page.bottom - (main.page_footer.present ? main.page_footer.height : 0);
  Reset("page");
  // Page variables restart at zero and then count the row whose detail is still unplaced.
  if (in_flight_) Accumulate(*in_flight_->scope, true);
  page_fresh_ = true;
  // The first page passes false; NextPage's pages get header and repeated group headers.
  if (!with_header) return;
  PlacePageHeader();
  RepeatGroupHeaders();
}

void BandPrinter::PlacePageHeader() {
  const Band& header = report_.main.page_header;
  if (!header.present) return;
  PlaceFrameBand(header, y_);
  y_ += header.height;
}

// The groups the page continues, outermost first, each with its "continued" header where it has
// one; the page still counts as fresh below them.
void BandPrinter::RepeatGroupHeaders() {
  // Flowing a repeated header can break the page and call back here; the flag stops that
  // recursion.
  if (repeating_) return;
  repeating_ = true;
  for (Scope* scope : active_)
    for (std::size_t j = 0; j < scope->open_groups; ++j) {
      const Group& group = scope->section->groups[j];
      LaidOut laid;
      if (LayOut(group.continued_header.present ? group.continued_header : group.header, *scope, laid, nullptr))
        Flow(std::move(laid), scope->indent, false);
    }
  // Fresh again, so a group marked new_page does not start yet another page below its repeated
  // headers.
  page_fresh_ = true;
  repeating_ = false;
}

void BandPrinter::FinishPage() {
  const Section& main = report_.main;
  if (main.page_footer.present) {
    const Row* row = nullptr;
    if (in_flight_) {
      // The footer reads the variables and row from before the pending row, which moves to the
      // next page; both are swapped back afterwards.
      std::swap(in_flight_->scope->variables, in_flight_->before);
      row = std::exchange(in_flight_->scope->row, in_flight_->previous);
    }
    PlaceFrameBand(main.page_footer, report_.page.height - report_.page.bottom - main.page_footer.height);
    if (in_flight_) {
      std::swap(in_flight_->scope->variables, in_flight_->before);
      in_flight_->scope->row = row;
    }
  }
  sink_.Write(page_);
}

void BandPrinter::NextPage() {
  FinishPage();
  StartPage();
}

BandPrinter::FieldRef BandPrinter::Field(const Scope& scope, std::string_view name) const {
  // Searches this scope, then its outer ones, for the first column matching case-insensitively;
  // the cell is null when that scope has no current row.
  for (const Scope* s = &scope; s; s = s->outer) {
    for (std::size_t i = 0; i < s->columns.size(); ++i)
      if (lib::SameText(s->columns[i].name, name)) return {s->columns[i].kind, s->row ? &(*s->row)[i] : nullptr};
  }
  throw TemplateError("Report template: no column " + lib::Quoted(name));
}

double BandPrinter::VariableValue(const Scope& scope, std::string_view name) const {
  for (const Scope* s = &scope; s; s = s->outer) {
    const auto& variables = s->section->variables;
    for (std::size_t i = 0; i < variables.size(); ++i) {
      // Variable names match exactly, unlike column names.
      if (variables[i].name != name) continue;
      const VariableState& v = s->variables[i];
      switch (variables[i].aggregate) {
        case Aggregate::kSum: return v.sum;
        case Aggregate::kCount: return static_cast<double>(v.count);
        case Aggregate::kMin: return v.min;
        case Aggregate::kMax: return v.max;
        // An average over no values reads 0.
        case Aggregate::kAvg: return v.count ? v.sum / static_cast<double>(v.count) : 0;
      }
    }
  }
  throw TemplateError("Report template: no variable " + lib::Quoted(name));
}

void BandPrinter::Accumulate(Scope& scope, bool page_only) {
  const auto& variables = scope.section->variables;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    // page_only counts a row again into page variables just reset at a page start.
    if (page_only && variables[i].reset != "page") continue;
    VariableState& v = scope.variables[i];
    // A variable without a field counts rows.
    if (variables[i].field.empty()) {
      ++v.count;
      continue;
    }
    FieldRef ref = Field(scope, variables[i].field);
    // Null cells are skipped; a non-numeric column adds 0 but still counts.
    if (!ref.cell || !*ref.cell) continue;
    double value = IsNumeric(ref.kind) ? std::strtod((*ref.cell)->c_str(), nullptr) : 0;
    // The first value sets both the minimum and the maximum.
    v.min = v.count ? std::min(v.min, value) : value;
    v.max = v.count ? std::max(v.max, value) : value;
    v.sum += value;
    ++v.count;
  }
}

void BandPrinter::Reset(std::string_view key) {
  for (Scope* scope : active_) {
    const auto& variables = scope->section->variables;
    for (std::size_t i = 0; i < variables.size(); ++i)
      if (variables[i].reset == key) scope->variables[i] = {};
  }
}

ScriptValue BandPrinter::Field(std::string_view name) const {
  FieldRef ref = Field(*current_, name);
  // A missing row or null cell reads as no value.
  if (!ref.cell || !*ref.cell) return std::monostate{};
  const std::string& text = **ref.cell;
  switch (ref.kind) {
    case ValueKind::kInteger: return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
    case ValueKind::kNumber: return std::strtod(text.c_str(), nullptr);
    case ValueKind::kBoolean: return CellIsTrue(*ref.cell);
    default: return text;
  }
}

// Whole values read as integers, so that counts and sums of integers concatenate as such.
ScriptValue BandPrinter::Variable(std::string_view name) const {
  double value = VariableValue(*current_, name);
  // Below 9e15 doubles hold whole numbers exactly; e.g. 3.0 becomes 3, while 2.5 stays a double.
  if (value == std::floor(value) && std::fabs(value) < 9e15) return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace vex::report
