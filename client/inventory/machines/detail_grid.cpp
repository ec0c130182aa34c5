/*
 * Shows a ListTableModel in a QTableView through two layers. Columns is a table model that turns
 * each named DetailColumn into a column of display text and sort key. DetailRows is a
 * sort-and-filter proxy over it that keeps rows passing both a caller's row filter and a typed
 * filter from the FilterRow. DetailGrid owns the proxy, sets widths and hidden columns, and
 * reports selections as rows of the underlying model, so callers never handle proxy row numbers.
 * CellText formats one stored value for any cell.
 */
#include "client/inventory/machines/detail_grid.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <algorithm>

#include "client/shell/lists/number_text.h"
#include "client/shell/listviews/filter_row.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

// The named columns of the model's rows, each cell's text and sort key.
class DetailRows::Columns : public QAbstractTableModel {
 public:
  // Passes on the model's reset, insert, remove and change signals as its own, so the proxy and
  // the view follow the model; Columns adds or drops no rows, so its row numbers are the model's.
  Columns(DetailRows& owner, const char* context) : QAbstractTableModel(&owner), owner_(owner), context_(context) {
    ListTableModel* model = &owner.model_;
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // The model's columns do not line up with these named columns, so a change to any cell is
    // reported across every column of the rows concerned.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
      emit dataChanged(index(top.row(), 0), index(bottom.row(), columnCount({}) - 1));
    });
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : owner_.model_.rowCount(); }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(owner_.columns_.size());
  }

  // UserRole is the proxy's sort role. A column with a text function sorts by the text it shows
  // unless sort_by_value is set; every other column sorts by its raw value. The background comes
  // from the owner's callback only when it gives a valid colour, while the text colour and bold
  // apply to every cell.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const DetailColumn& column = owner_.Column(index.column());
    const ListTableModel& model = owner_.model_;
    switch (role) {
      case Qt::DisplayRole:
        return Shown(column, index.row());
      case Qt::UserRole:
        if (column.text && !column.sort_by_value) return Shown(column, index.row());
        return ToQVariant(model.Value(index.row(), column.field));
      case Qt::BackgroundRole:
        if (owner_.background) {
          const QColor colour = owner_.background(index.row(), index.column());
          if (colour.isValid()) return colour;
        }
        return {};
      case Qt::ForegroundRole:
        if (owner_.text_colour.isValid()) return owner_.text_colour;
        return {};
      case Qt::FontRole:
        if (owner_.bold) {
          QFont font;
          font.setBold(true);
          return font;
        }
        return {};
      default:
        return {};
    }
  }

  // Captions are translated when they are asked for, so Retranslate only has to announce that the
  // headers changed.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Text(context_, owner_.Column(section).caption);
  }

  void Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, columnCount({}) - 1); }

 private:
  QString Shown(const DetailColumn& column, int row) const {
    return column.text ? column.text(owner_.model_, row)
                       : CellText(owner_.model_.Value(row, column.field), column.field);
  }

  DetailRows& owner_;
  const char* context_;
};

// Columns becomes a child of this proxy; sorting is by UserRole, ignores case and follows the
// locale.
DetailRows::DetailRows(ListTableModel& model, const char* context, std::vector<DetailColumn> columns, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model), columns_(std::move(columns)) {
  setSourceModel(new Columns(*this, context));
  setSortRole(Qt::UserRole);
  setSortCaseSensitivity(Qt::CaseInsensitive);
  setSortLocaleAware(true);
}

// Maps a proxy row to its model row through column 0; Columns' row numbers equal the model's.
int DetailRows::ModelRow(int row) const { return mapToSource(index(row, 0)).row(); }

void DetailRows::SetRowFilter(std::function<bool(int)> keep) {
  keep_ = std::move(keep);
  invalidateFilter();
}

void DetailRows::SetTypedFilter(FilterNode filter) {
  typed_ = std::move(filter);
  invalidateFilter();
}

// A row must pass the caller's filter first and then the typed filter, which reads the row's
// fields by name.
bool DetailRows::filterAcceptsRow(int source_row, const QModelIndex&) const {
  if (keep_ && !keep_(source_row)) return false;
  return FilterHolds(typed_, [this, source_row](std::string_view field) -> const data::Value& {
    return model_.Value(source_row, field);
  });
}

DetailGrid::DetailGrid(ListTableModel& model, const char* context, std::vector<DetailColumn> columns, QWidget* parent)
    : QTableView(parent), rows_(new DetailRows(model, context, std::move(columns), this)) {
  setModel(rows_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  setSortingEnabled(true);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  // The first visible column with no given width stretches to fill the view; with none, no column
  // stretches.
  int stretched = -1;
  for (int column = 0; column < rows_->columnCount(); ++column) {
    const DetailColumn& layout = rows_->Column(column);
    setColumnHidden(column, layout.hidden);
    if (layout.width > 0) setColumnWidth(column, layout.width);
    if (!layout.hidden && layout.width == 0 && stretched < 0) stretched = column;
  }
  if (stretched >= 0) horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
  // The header's menu shows and hides columns.
  horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu lists every column with a check for the shown ones; toggling shows or hides that
  // column in this view only.
  connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    for (int column = 0; column < rows_->columnCount(); ++column) {
      QAction* shown = menu.addAction(rows_->headerData(column, Qt::Horizontal).toString());
      shown->setCheckable(true);
      shown->setChecked(!isColumnHidden(column));
      connect(shown, &QAction::toggled, this, [this, column](bool on) { setColumnHidden(column, !on); });
    }
    menu.exec(horizontalHeader()->mapToGlobal(at));
  });
  // A column of -1 leaves the rows in model order until a caller sorts, as ComponentsPage does
  // with column 0.
  sortByColumn(-1, Qt::AscendingOrder);
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit RowActivated(rows_->ModelRow(index.row()));
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DetailGrid::SelectionChanged);
  // A reset drops the selection, so listeners are told to read it again.
  connect(rows_, &QAbstractItemModel::modelReset, this, &DetailGrid::SelectionChanged);
  connect(rows_, &QAbstractItemModel::modelReset, this, &DetailGrid::FitGivenWidths);
  FitGivenWidths();
}

// A given width is a minimum: given 110 with contents needing 140 yields 140. Hidden columns and
// columns with no given width are left alone.
void DetailGrid::FitGivenWidths() {
  for (int column = 0; column < rows_->columnCount(); ++column) {
    const int given = rows_->Column(column).width;
    if (given > 0 && !isColumnHidden(column)) setColumnWidth(column, std::max(given, sizeHintForColumn(column)));
  }
}

std::vector<int> DetailGrid::SelectedModelRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(rows_->ModelRow(index.row()));
  return rows;
}

// Null keys are skipped, so the result can be shorter than the selection.
std::vector<std::int32_t> DetailGrid::SelectedKeys(const char* key_field) const {
  std::vector<std::int32_t> keys;
  for (int row : SelectedModelRows()) {
    const data::Value& key = rows_->Model().Value(row, key_field);
    if (!key.IsNull()) keys.push_back(key.AsInt32());
  }
  return keys;
}

int DetailGrid::CurrentModelRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? rows_->ModelRow(current.row()) : -1;
}

// A row that the filter hides maps to an invalid index, and then nothing is selected.
void DetailGrid::SelectModelRow(int model_row) {
  const QModelIndex shown = rows_->mapFromSource(rows_->sourceModel()->index(model_row, 0));
  if (!shown.isValid()) return;
  setCurrentIndex(shown);
  selectRow(shown.row());
  scrollTo(shown);
}

void DetailGrid::SortByColumn(int column, Qt::SortOrder order) { sortByColumn(column, order); }

// The filter row is built on first use, with the columns' field names in column order.
FilterRow& DetailGrid::Filter() {
  if (filter_ == nullptr) {
    filter_ = new FilterRow(*this, *horizontalHeader(), this);
    QStringList fields;
    for (int column = 0; column < rows_->columnCount(); ++column) fields << rows_->Column(column).field;
    filter_->Rebuild(fields);
    connect(filter_, &FilterRow::ApplyRequested, this, &DetailGrid::ApplyFilter);
  }
  return *filter_;
}

// Joins the conditions of every column with AND. Refused input emits FilterRefused with its
// message and keeps the previous filter. Only success marks the row applied and filters the rows
// again.
void DetailGrid::ApplyFilter() {
  if (filter_ == nullptr) return;
  FilterNode all = FilterNode::Group(FilterJoin::kAnd);
  const ListTableModel& model = rows_->Model();
  const data::Fields& fields = model.Table().GetFields();
  try {
    all.items = filter_->Conditions([&](int column) -> std::optional<FilteredColumn> {
      const DetailColumn& shown = rows_->Column(column);
      const int field = model.FieldColumn(shown.field);
      if (field < 0 || field >= static_cast<int>(fields.size())) return std::nullopt;  // not read yet
      return FilteredColumn{&fields[static_cast<std::size_t>(field)], shown.codes};
    });
  } catch (const FilterInputError& refused) {
    emit FilterRefused(QString::fromStdString(refused.what()));
    return;
  }
  filter_->MarkApplied();
  rows_->SetTypedFilter(std::move(all));
}

// The source model is always the Columns set in the DetailRows constructor, so the cast holds.
void DetailRows::Retranslate() { static_cast<Columns*>(sourceModel())->Retranslate(); }

void DetailGrid::Retranslate() {
  rows_->Retranslate();
  // Widths are fitted again because translated cell texts, such as "Yes", can change a column's
  // size hint.
  FitGivenWidths();
}

// Goes in visual order, so columns the user dragged come out as shown; hidden ones are dropped.
std::vector<int> DetailGrid::ShownColumns() const {
  std::vector<int> shown;
  for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
    const int column = horizontalHeader()->logicalIndex(visual);
    if (!isColumnHidden(column)) shown.push_back(column);
  }
  return shown;
}

QStringList DetailGrid::ShownCaptions() const {
  QStringList captions;
  for (const int column : ShownColumns()) captions << rows_->headerData(column, Qt::Horizontal).toString();
  return captions;
}

// Reads the proxy's rows, so the result follows the current sort and filter and holds the display
// texts.
std::vector<QStringList> DetailGrid::ShownRows() const {
  const std::vector<int> columns = ShownColumns();
  std::vector<QStringList> rows;
  for (int row = 0; row < rows_->rowCount(); ++row) {
    QStringList cells;
    for (const int column : columns) cells << rows_->index(row, column).data().toString();
    rows.push_back(cells);
  }
  return rows;
}

// Null and false show empty, true shows the translated "Yes". Doubles go through NumberText, as
// money when the field is a money field, and integers are grouped by locale. Strings are shown as
// they are, date-times in the locale's short format, and anything else as its QVariant text.
QString CellText(const data::Value& value, std::string_view field) {
  const QLocale locale;
  if (value.IsNull()) return {};
  if (value.Holds<bool>()) return value.AsBoolean() ? Text("Machines", "Yes") : QString();
  if (value.Holds<double>()) return NumberText(value.AsDouble(), IsMoneyField(field));
  if (value.Holds<std::int32_t>() || value.Holds<std::int64_t>())
    return locale.toString(static_cast<qlonglong>(value.AsInt64()));
  if (value.Holds<std::string>()) return QString::fromStdString(value.AsString());
  const QVariant shown = ToQVariant(value);
  if (shown.typeId() == QMetaType::QDateTime) return locale.toString(shown.toDateTime(), ShortDateTimeFormat(locale));
  return shown.toString();
}

}  // namespace vex::client
