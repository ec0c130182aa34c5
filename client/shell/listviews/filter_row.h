// A row of filter boxes above a grid, each box over its column: Return in a box, or emptying a box
// whose text the filter holds, asks for the filter to be applied. The boxes follow the columns as
// they are resized, moved, hidden or scrolled. And how a box's text becomes a condition.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "client/shell/lists/grid_filter.h"
#include "vex/data/dataset.h"

class QAbstractScrollArea;
class QHeaderView;

namespace vex::client {

// What a filter box's column filters: its field and the texts its codes show.
struct FilteredColumn {
  const data::FieldDef* field;
  ShownCodes codes;
};

class FilterRow : public QWidget {
  Q_OBJECT

 public:
  // The grid's view and its column header outlive the row.
  FilterRow(QAbstractScrollArea& view, QHeaderView& header, QWidget* parent = nullptr);

  // One box for each column, named "filter" followed by the column's field.
  void Rebuild(const QStringList& fields);
  int Count() const { return static_cast<int>(boxes_.size()); }
  // The box of the column (logical index); none out of range.
  QLineEdit* Box(int column) const;
  // Each box over its column, shown while its column shows.
  void Place();
  // The texts the boxes hold now are those the filter holds.
  void MarkApplied();
  // The conditions the boxes' texts make, each on what `column_of` says its column filters (none:
  // a column not filtered); raises FilterInputError for a text not of its field's type.
  std::vector<FilterNode> Conditions(const std::function<std::optional<FilteredColumn>(int column)>& column_of) const;

 signals:
  void ApplyRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QAbstractScrollArea& view_;
  QHeaderView& header_;
  std::vector<QLineEdit*> boxes_;
};

// A typed filter-row text as a condition on the field: a coded column's shown texts find their
// codes; texts match anywhere ("LIKE %text%", any case); a date alone finds its whole day;
// numbers, Booleans and dates with a time must equal it. None for a blank text; raises
// FilterInputError for a text that is not of the field's type.
std::optional<FilterNode> FilterRowCondition(const data::FieldDef& field, const ShownCodes& codes, const QString& text);
// A value typed for a field, as the filter sends it; raises FilterInputError when it does not fit.
lib::Variant TypedFilterValue(data::FieldType type, const QString& text);

}  // namespace vex::client
