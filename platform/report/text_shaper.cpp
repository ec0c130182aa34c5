/*
 * Builds Pango layouts for report text items and measures them in millimetres. The shaper owns one
 * font map and context, and every layout is made from that context. So the heights and line breaks
 * that Height and Lines measure match what a caller drawing the returned layout gets. Styled runs
 * are joined into one string, with each run's style as a byte-ranged attribute. PlainText and
 * SliceRuns use the same joined text, so byte offsets from Lines can cut the runs back apart.
 */
#include "platform/report/text_shaper.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace vex::report {

namespace {
// At 25.4 dots per inch one device unit is a millimetre, while font sizes stay in points. A
// 10-point font is therefore 10 * 25.4 / 72, about 3.53 mm.
constexpr double kMillimetresPerInch = 25.4;
}

// Drops the GObject reference that pango_layout_new gave the LayoutPtr.
void LayoutFree::operator()(PangoLayout* layout) const { g_object_unref(layout); }

// font_map_ is declared before context_, so it is built first and the context can be created from
// it.
TextShaper::TextShaper() : font_map_(pango_cairo_font_map_new()), context_(pango_font_map_create_context(font_map_)) {
  pango_cairo_context_set_resolution(context_, kMillimetresPerInch);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // The context takes its own copy of the options, so they can be destroyed right after.
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
}

// Releases the context before the font map it came from, the reverse of creation.
TextShaper::~TextShaper() {
  g_object_unref(context_);
  g_object_unref(font_map_);
}

LayoutPtr TextShaper::Layout(const TextItem& item) const {
  LayoutPtr layout(pango_layout_new(context_));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, item.font.family.c_str());
  // Font sizes are points in Pango units of 1/1024; the cast truncates any finer fraction.
  pango_font_description_set_size(font, static_cast<int>(item.font.size * PANGO_SCALE));
  pango_font_description_set_weight(font, item.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, item.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // The layout copies the description, so it is freed straight after.
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  std::string text;
  PangoAttrList* attributes = pango_attr_list_new();
  for (const TextRun& run : item.runs) {
    // Attribute ranges are byte offsets into the joined text, so each run's range is read from the
    // string's length before and after appending it.
    auto start = static_cast<guint>(text.size());
    text += run.text;
    auto end = static_cast<guint>(text.size());
    auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index = end;
      pango_attr_list_insert(attributes, attribute);
    };
    // A run only adds emphasis. A run without bold does not force normal weight, so an item-level
    // bold font stays bold.
    if (run.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (run.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  // The layout keeps its own reference to the list, so this reference is dropped.
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);

  // With no positive width the layout keeps Pango's unlimited width, so nothing wraps or
  // ellipsizes.
  if (item.width > 0) pango_layout_set_width(layout.get(), static_cast<int>(item.width * PANGO_SCALE));
  if (item.wrap) {
    // Breaks at words, and inside a word only when it is wider than the line.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  } else if (item.width > 0) {
    // Keeps each paragraph on one line, ending with an ellipsis where it overflows the width.
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  }
  pango_layout_set_alignment(layout.get(), item.align == Align::kCenter  ? PANGO_ALIGN_CENTER
                                           : item.align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
  return layout;
}

double TextShaper::Height(const TextItem& item) const {
  int width = 0, height = 0;
  // The temporary layout lives until the end of this statement, so the pointer from get() is still
  // valid during the call.
  pango_layout_get_size(Layout(item).get(), &width, &height);
  return static_cast<double>(height) / PANGO_SCALE;
}

std::vector<TextShaper::Line> TextShaper::Lines(const TextItem& item) const {
  LayoutPtr layout = Layout(item);
  std::vector<Line> lines;
  // A Pango layout always has at least one line, even for empty text, so the do-while reads the
  // first line before advancing.
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    int top = 0, bottom = 0;
    pango_layout_iter_get_line_yrange(iter, &top, &bottom);
    // start_index is a byte of the joined text; bottom is the line's logical bottom measured from
    // the layout's top.
    lines.push_back({static_cast<std::size_t>(pango_layout_iter_get_line_readonly(iter)->start_index),
                     static_cast<double>(bottom) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return lines;
}

std::string PlainText(const std::vector<TextRun>& runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

std::vector<TextRun> SliceRuns(const std::vector<TextRun>& runs, std::size_t begin, std::size_t end) {
  std::vector<TextRun> slice;
  std::size_t start = 0;
  for (const TextRun& run : runs) {
    // start is the run's first byte in the joined text, and [from, to) is its overlap with [begin,
    // end). For example, runs "ab" and "cde" with begin 1 and end 4 give "b" and "cd". Runs
    // outside the range are skipped.
    std::size_t from = std::max(begin, start), to = std::min(end, start + run.text.size());
    if (from < to) slice.push_back(TextRun{run.text.substr(from - start, to - from), run.bold, run.italic, run.underline});
    start += run.text.size();
  }
  return slice;
}

}  // namespace vex::report
