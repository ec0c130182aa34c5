// Reads the JSON template into the model, checking every name, kind and number on the way.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/report/base64.h"
#include "platform/report/png_image.h"
#include "platform/report/template_model.h"
#include "vex/lib/text.h"

namespace vex::report {

namespace {

using Json = nlohmann::json;

// An absent key gives the fallback; a key that is present but is not a string, null included, is
// refused rather than defaulted.
std::string Text(const Json& object, const char* key, const std::string& where, std::string fallback = {}) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) FailTemplate(where, std::string("\"") + key + "\" must be a text");
  return it->get<std::string>();
}

// Accepts integers and decimals from 0 to 10000 inclusive; the negated comparison also refuses
// NaN, and negative values are refused, so no coordinate or size can be below zero.
double Number(const Json& object, const char* key, const std::string& where, double fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) FailTemplate(where, std::string("\"") + key + "\" must be a number");
  double value = it->get<double>();
  if (!(value >= 0 && value <= 10000)) FailTemplate(where, std::string("\"") + key + "\" is out of range");
  return value;
}

// Absent means false; callers wanting a true default test for the key first, as autoSearch does.
bool Flag(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) FailTemplate(where, std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

// The static empty list lets callers loop over an absent key and get back a reference that
// outlives the call.
const Json& Array(const Json& object, const char* key, const std::string& where) {
  static const Json kEmpty = Json::array();
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) FailTemplate(where, std::string("\"") + key + "\" must be a list");
  return *it;
}

// Any value that is not one of the listed strings, whether an unknown name or a non-string such as
// a number, is refused; dump() shows the value in its JSON form in the message.
template <typename E, std::size_t N>
E Choice(const Json& object, const char* key, const std::string& where,
         const std::array<std::pair<std::string_view, E>, N>& names, E fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_string()) {
    for (const auto& [name, value] : names)
      if (name == it->get<std::string>()) return value;
  }
  FailTemplate(where, std::string("unknown \"") + key + "\" " + lib::Quoted(it->dump()));
}

// Only JSON integers from 0 to `last` pass, then are cast to E; E may be plain int, as for
// dataType.
template <typename E>
E Code(const Json& object, const char* key, const std::string& where, int last, E fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > last)
    FailTemplate(where, std::string("\"") + key + "\" must be a code from 0 to " + std::to_string(last));
  return static_cast<E>(it->get<int>());
}

// One entry per ComponentKind; KindName searches this same table in reverse, so a template's type
// names and the names in messages always agree.
constexpr std::array<std::pair<std::string_view, ComponentKind>, 12> kKinds{{
    {"label", ComponentKind::kLabel}, {"field", ComponentKind::kField},
    {"memo", ComponentKind::kMemo}, {"richText", ComponentKind::kRichText},
    {"checkBox", ComponentKind::kCheckBox}, {"line", ComponentKind::kLine},
    {"rectangle", ComponentKind::kRectangle}, {"image", ComponentKind::kImage},
    {"system", ComponentKind::kSystem}, {"variable", ComponentKind::kVariable},
    {"expression", ComponentKind::kExpression}, {"subReport", ComponentKind::kSubReport},
}};
constexpr std::array<std::pair<std::string_view, Align>, 3> kAligns{{
    {"left", Align::kLeft}, {"center", Align::kCenter}, {"right", Align::kRight}}};
constexpr std::array<std::pair<std::string_view, Aggregate>, 5> kAggregates{{
    {"sum", Aggregate::kSum}, {"count", Aggregate::kCount}, {"min", Aggregate::kMin},
    {"max", Aggregate::kMax}, {"avg", Aggregate::kAvg}}};
// A system component's source must equal one of these exactly; UsesPageCount looks for PageCount
// and PageNofM.
constexpr std::array<std::string_view, 7> kSystemVariables{
    "PageNumber", "PageCount", "PageNofM", "Date", "Time", "DateTime", "ReportName"};

// JSON nested deeper than any template needs (sub-reports at their deepest take some 45 levels)
// is refused while it is read, before it can cost stack or memory.
constexpr int kMaxJsonDepth = 100;

// Declared ahead because components read sub-report sections and sections read components.
Section ReadSection(const Json& json, const std::string& where, int depth);

// Absent keys keep Font's defaults; with Number's range the size ends up from 1 to 10000 points.
Font ReadFont(const Json& json, const std::string& where) {
  Font font;
  if (!json.is_object()) FailTemplate(where, "\"font\" must be an object");
  font.family = Text(json, "family", where, font.family);
  font.size = Number(json, "size", where, font.size);
  if (font.size < 1) FailTemplate(where, "font size below 1 point");
  font.bold = Flag(json, "bold", where);
  font.italic = Flag(json, "italic", where);
  return font;
}

// `depth` is the nesting level of the section holding this component, 0 for the main section.
Component ReadComponent(const Json& json, const std::string& outer, int depth) {
  if (!json.is_object()) FailTemplate(outer, "a component must be an object");
  Component c;
  c.name = Text(json, "name", outer);
  auto type = json.find("type");
  // The place is built before "type" is validated, so an unknown or non-text type is still
  // reported under the component's name, or "?" when it has neither.
  std::string where = outer + " component " +
                      (!c.name.empty() ? c.name : type != json.end() && type->is_string() ? type->get<std::string>() : "?");
  c.kind = Choice(json, "type", where, kKinds, ComponentKind::kLabel);
  c.x = Number(json, "x", where, 0);
  c.y = Number(json, "y", where, 0);
  c.width = Number(json, "width", where, 0);
  c.height = Number(json, "height", where, 0);
  c.text = Text(json, "text", where);
  c.source = Text(json, "source", where);
  c.format = Text(json, "format", where);
  if (auto it = json.find("font"); it != json.end()) c.font = ReadFont(*it, where);
  c.align = Choice(json, "align", where, kAligns, Align::kLeft);
  // A memo always stretches, whatever "stretch" says.
  c.stretch = Flag(json, "stretch", where) || c.kind == ComponentKind::kMemo;
  c.line_width = Number(json, "lineWidth", where, c.line_width);
  switch (c.kind) {
    case ComponentKind::kField:
    case ComponentKind::kMemo:
    case ComponentKind::kCheckBox:
    case ComponentKind::kVariable:
    case ComponentKind::kExpression:
      // Label, rich text, line, rectangle, image and sub-report components need no source here.
      if (c.source.empty()) FailTemplate(where, "\"source\" is required");
      break;
    case ComponentKind::kSystem:
      // An absent source is the empty text, which matches no name and is refused.
      if (std::find(kSystemVariables.begin(), kSystemVariables.end(), c.source) == kSystemVariables.end())
        FailTemplate(where, "unknown system variable " + lib::Quoted(c.source));
      break;
    case ComponentKind::kImage:
      // The decoded bytes are held by a shared pointer so copies of the component share one image;
      // empty bytes, including an absent "png", are refused before the PNG reader runs.
      c.png = std::make_shared<const std::string>(DecodeBase64(Text(json, "png", where)));
      if (c.png->empty()) FailTemplate(where, "\"png\" must hold the image in base64");
      if (!ReadPngImage(*c.png)) FailTemplate(where, "the image is not a PNG");
      break;
    case ComponentKind::kSubReport: {
      auto it = json.find("section");
      if (it == json.end()) FailTemplate(where, "\"section\" is required");
      // "section" is required before depth is looked at. Tracing: a sub-report in the main section
      // (depth 0) reads a section at depth 1, and one in a depth-9 section reads depth 10; a
      // sub-report inside a depth-10 section fails, so ten nested levels are allowed.
      if (depth == kMaxSubReportDepth)
        FailTemplate(where, "sub-reports are nested deeper than " + std::to_string(kMaxSubReportDepth) + " levels");
      c.section = std::make_shared<const Section>(ReadSection(*it, where, depth + 1));
      break;
    }
    default:
      break;
  }
  return c;
}

// An absent key gives a band with present false and no components; any object present makes the
// band present, even an empty one with height 0.
Band ReadBand(const Json& section, const char* key, const std::string& outer, int depth) {
  Band band;
  auto it = section.find(key);
  if (it == section.end()) return band;
  std::string where = outer + " band " + key;
  if (!it->is_object()) FailTemplate(where, "a band must be an object");
  band.present = true;
  band.height = Number(*it, "height", where, 0);
  band.before_print = Text(*it, "beforePrint", where);
  for (const Json& c : Array(*it, "components", where)) band.components.push_back(ReadComponent(c, where, depth));
  return band;
}

// Only the main section is read with an empty `outer`; nested ones get "... sub-report" appended
// so messages trace the path.
Section ReadSection(const Json& json, const std::string& outer, int depth) {
  if (!json.is_object()) FailTemplate(outer, "a section must be an object");
  Section s;
  std::string where = outer.empty() ? "section" : outer + " sub-report";
  s.data_view = Text(json, "dataView", where);
  s.title = ReadBand(json, "title", where, depth);
  s.page_header = ReadBand(json, "pageHeader", where, depth);
  s.detail = ReadBand(json, "detail", where, depth);
  s.summary = ReadBand(json, "summary", where, depth);
  s.page_footer = ReadBand(json, "pageFooter", where, depth);
  // Groups are read before variables because a variable's "reset" must name a group of this same
  // section.
  for (const Json& g : Array(json, "groups", where)) {
    Group group;
    group.name = Text(g, "name", where);
    group.field = Text(g, "field", where);
    std::string at = where + " group " + group.name;
    if (group.name.empty() || group.field.empty()) FailTemplate(at, "a group needs \"name\" and \"field\"");
    group.new_page = Flag(g, "newPage", at);
    group.header = ReadBand(g, "header", at, depth);
    group.continued_header = ReadBand(g, "continuedHeader", at, depth);
    group.footer = ReadBand(g, "footer", at, depth);
    s.groups.push_back(std::move(group));
  }
  for (const Json& v : Array(json, "variables", where)) {
    Variable variable;
    variable.name = Text(v, "name", where);
    std::string at = where + " variable " + variable.name;
    if (variable.name.empty()) FailTemplate(at, "a variable needs a \"name\"");
    variable.aggregate = Choice(v, "aggregate", at, kAggregates, Aggregate::kSum);
    variable.field = Text(v, "field", at);
    // Only a count may omit its field; it then counts rows.
    if (variable.field.empty() && variable.aggregate != Aggregate::kCount) FailTemplate(at, "\"field\" is required");
    variable.reset = Text(v, "reset", at);
    // "reset" is empty, "page", or the name of one of this section's groups; groups of enclosing
    // sections do not count.
    if (!variable.reset.empty() && variable.reset != "page" &&
        std::none_of(s.groups.begin(), s.groups.end(), [&](const Group& g) { return g.name == variable.reset; }))
      FailTemplate(at, "\"reset\" names no group");
    s.variables.push_back(std::move(variable));
  }
  return s;
}

// Views are named places in messages; the name is read first so later errors can say which view.
DataView ReadView(const Json& json) {
  if (!json.is_object()) FailTemplate("data views", "a data view must be an object");
  DataView view;
  view.name = Text(json, "name", "data view");
  std::string where = "data view " + view.name;
  if (view.name.empty()) FailTemplate(where, "a data view needs a \"name\"");
  view.table = Text(json, "table", where);
  view.sql = Text(json, "sql", where);
  // Refuses both a table and a statement as well as neither, since equal emptiness covers both
  // cases.
  if (view.table.empty() == view.sql.empty()) FailTemplate(where, "give either \"table\" or \"sql\"");
  for (const Json& f : Array(json, "fields", where)) {
    if (!f.is_string()) FailTemplate(where, "fields are texts");
    view.fields.push_back(f.get<std::string>());
  }
  for (const Json& o : Array(json, "orderBy", where))
    view.order_by.push_back({Text(o, "field", where), Flag(o, "descending", where)});
  for (const Json& c : Array(json, "criteria", where)) {
    Criterion criterion;
    criterion.kind = Code(c, "criteriaType", where, 4, CriterionKind::kField);
    // A criterion's table defaults to the view's table, which is empty for a statement view.
    criterion.table = Text(c, "table", where, view.table);
    criterion.field = Text(c, "field", where);
    // dataType defaults to 10 and must be an integer from 0 to 17.
    criterion.data_type = Code(c, "dataType", where, 17, 10);
    // Codes 0 to 13 match the 14 operators in declaration order.
    criterion.op = Code(c, "operator", where, 13, CriterionOperator::kEqual);
    criterion.value = Text(c, "value", where);
    criterion.show_all = Flag(c, "showAll", where);
    // autoSearch is true unless the key is present, and then it must be a boolean.
    criterion.auto_search = !c.contains("autoSearch") || Flag(c, "autoSearch", where);
    criterion.mandatory = Flag(c, "mandatory", where);
    // Only field criteria need a field; or, not, open and close criteria carry none.
    if (criterion.kind == CriterionKind::kField && criterion.field.empty()) FailTemplate(where, "a field criterion needs \"field\"");
    view.criteria.push_back(std::move(criterion));
  }
  if (auto it = json.find("link"); it != json.end()) {
    view.link.master_field = Text(*it, "masterField", where);
    view.link.detail_field = Text(*it, "detailField", where);
    // A link must give both fields; CheckViews then allows links only on sub-report views.
    if (view.link.master_field.empty() || view.link.detail_field.empty())
      FailTemplate(where, "a link needs \"masterField\" and \"detailField\"");
  }
  return view;
}

// Walks every band, group bands included, recursing into sub-reports; the main section's view must
// be unlinked and every sub-report's view linked.
void CheckViews(const Section& section, const Template& t, bool nested) {
  if (!section.data_view.empty()) {
    const DataView* view = t.FindView(section.data_view);
    if (!view) FailTemplate("section", "no data view named " + lib::Quoted(section.data_view));
    if (nested != !view->link.master_field.empty())
      FailTemplate("data view " + view->name, nested ? "a sub-report's view needs a link" : "only a sub-report's view is linked");
  }
  for (const PlacedBand& placed : BandsOf(section))
    for (const Component& c : placed.band->components)
      if (c.section) CheckViews(*c.section, t, true);
}

// True when any band of this section or any nested sub-report shows PageCount or PageNofM.
bool SectionUsesPageCount(const Section& s) {
  auto bands = BandsOf(s);
  return std::any_of(bands.begin(), bands.end(), [](const PlacedBand& placed) {
    return std::any_of(placed.band->components.begin(), placed.band->components.end(), [](const Component& c) {
      return (c.kind == ComponentKind::kSystem && (c.source == "PageCount" || c.source == "PageNofM")) ||
             (c.section && SectionUsesPageCount(*c.section));
    });
  });
}

}  // namespace

std::string_view KindName(ComponentKind kind) {
  for (const auto& [name, value] : kKinds)
    if (value == kind) return name;
  return "?";
}

// Always the five section bands followed by three per group, whether or not they are present;
// callers such as the checker skip absent ones. The place texts match those ReadBand builds, so
// both kinds of message name a band alike.
std::vector<PlacedBand> BandsOf(const Section& s) {
  std::vector<PlacedBand> bands{{"band title", &s.title}, {"band pageHeader", &s.page_header}, {"band detail", &s.detail},
                                {"band summary", &s.summary}, {"band pageFooter", &s.page_footer}};
  for (const Group& g : s.groups) {
    bands.push_back({"group " + g.name + " band header", &g.header});
    bands.push_back({"group " + g.name + " band continuedHeader", &g.continued_header});
    bands.push_back({"group " + g.name + " band footer", &g.footer});
  }
  return bands;
}

// The first view with exactly that name, or null.
const DataView* Template::FindView(std::string_view name) const {
  for (const DataView& view : views)
    if (view.name == name) return &view;
  return nullptr;
}

const DataView* Template::QueryView() const { return FindView(main.data_view); }

// The const_cast is valid here because the object this non-const overload is called on is itself
// non-const.
DataView* Template::QueryView() { return const_cast<DataView*>(std::as_const(*this).QueryView()); }

bool Template::UsesPageCount() const { return SectionUsesPageCount(main); }

Template ParseTemplate(std::string_view text) {
  // The callback throws TemplateError once nesting passes kMaxJsonDepth, while the text is still
  // being read; with exceptions off, malformed JSON comes back as a discarded value instead of
  // throwing.
  Json json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxJsonDepth) throw TemplateError("Report template: nested deeper than any template can be");
    return true;
  }, false);
  if (json.is_discarded() || !json.is_object()) throw TemplateError("Report template: not a JSON object");
  // The format must be exactly "vex-report"; an absent key reads as the empty text and fails.
  if (json.value("format", "") != "vex-report") throw TemplateError("Report template: not a report template");
  auto version = json.find("version");
  // The version must be an integer from 1 up to kTemplateVersion.
  if (version == json.end() || !version->is_number_integer() || version->get<int>() < 1 ||
      version->get<int>() > kTemplateVersion)
    throw TemplateError("Report template: unsupported version");
  Template t;
  t.name = Text(json, "name", "template");
  if (auto it = json.find("page"); it != json.end()) {
    t.page.width = Number(*it, "width", "page", t.page.width);
    t.page.height = Number(*it, "height", "page", t.page.height);
    t.page.top = Number(*it, "top", "page", t.page.top);
    t.page.right = Number(*it, "right", "page", t.page.right);
    t.page.bottom = Number(*it, "bottom", "page", t.page.bottom);
    t.page.left = Number(*it, "left", "page", t.page.left);
    // Each side must be at least 20 mm and the margins must leave positive room both ways; without
    // a "page" object the Letter defaults stand unchecked.
    if (t.page.width < 20 || t.page.height < 20 || t.page.top + t.page.bottom >= t.page.height ||
        t.page.left + t.page.right >= t.page.width)
      FailTemplate("page", "the margins leave no room");
  }
  // Views are read before the section, and CheckViews runs after it, so every view a section names
  // can be resolved.
  for (const Json& v : Array(json, "dataViews", "template")) t.views.push_back(ReadView(v));
  auto section = json.find("section");
  if (section == json.end()) FailTemplate("template", "\"section\" is required");
  t.main = ReadSection(*section, "", 0);
  CheckViews(t.main, t, false);
  return t;
}

}  // namespace vex::report
