// How a grid shows its list: the fields it has columns for, each column's caption and cell text,
// the cells that are links, the rows drawn bold, the columns the rows are grouped by at first and
// the text shown under each row as its preview. Captions are English texts of the layout's
// translation context, translated when shown.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/shell/lists/grid_filter.h"
#include "client/shell/lists/list_table_model.h"

namespace vex::client {

// One row of the list, as the text and style rules read it.
struct GridRow {
  const ListTableModel& model;
  int row;
  const data::Value& operator[](std::string_view field) const { return model.Value(row, field); }
};

using CellText = std::function<QString(const GridRow& row)>;
using RowRule = std::function<bool(const GridRow& row)>;

enum class ColumnUse {
  kShown,    // shown at first
  kOffered,  // hidden at first; the field chooser shows it
  kNever,    // hidden at first and never offered; only the page itself may show it
};

struct GridColumn {
  const char* field;
  const char* caption = nullptr;  // none: the list model's header (its caption or the field's name)
  ColumnUse use = ColumnUse::kShown;
  CellText text = {};  // none: the value in the locale's form
  RowRule link = {};   // where it holds, the cell is a link: link colour, bold, hand cursor
  ShownCodes codes = {};  // a coded column's texts, so that its filter takes what the cells show
  bool number = false;    // its text is a number, aligned right as the cells of numeric values are
};

struct GridLayout {
  const char* context = "ListPages";  // of the captions
  // None: every field of the list is a column under the list model's header.
  std::vector<GridColumn> columns;
  std::vector<std::string> group_by{};
  RowRule bold = {};
  // The field shown under each row while the preview is on (at most `preview_lines` lines).
  const char* preview_field = nullptr;
  int preview_lines = 10;
};

// The colour of link cells.
inline constexpr unsigned kLinkColour = 0x316AC5;

}  // namespace vex::client
