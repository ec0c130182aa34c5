/*
 * Turns the flat list model into a tree for a grid: a root holding one level of group rows per
 * group column, with the records under the innermost level, or directly under the root without
 * groups. Any reset, insert or remove in the list, and any change of groups, throws the tree away
 * and builds it again inside a model reset. Changed values are passed on by finding each list
 * row's record through record_nodes_. An index stores the node holding its row (its parent), not
 * the row's own node, and NodeOf picks the child from it. Cell texts come from the layout column's
 * text rule or from ValueText.
 */
#include "client/shell/listviews/grid_rows_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QLocale>

#include "client/shell/lists/number_text.h"
#include "client/shell/session/clock_format.h"

namespace vex::client {

// A group row holds its records (or the groups within it); a record row has no children.
struct GridRowsModel::Node {
  Node* parent = nullptr;
  int row = 0;  // among its parent's children
  // -1 marks a group row; a record's row in the list model.
  int source_row = -1;
  QString value;  // a group's text
  std::vector<std::unique_ptr<Node>> children;
};

QString ValueText(const data::Value& value, std::string_view field) {
  if (value.IsNull() || value.Holds<bool>()) return {};
  if (value.Holds<lib::DateTime>()) {
    const QDateTime when = ToQVariant(value).toDateTime();
    if (when.time() == QTime(0, 0)) return QLocale().toString(when.date(), ShortDateFormat());  // a day alone
    return QLocale().toString(when, ShortDateTimeFormat());
  }
  if (value.Holds<double>()) return NumberText(value.AsDouble(), IsMoneyField(field));
  if (value.Holds<std::string>()) return QString::fromStdString(value.AsString());
  // Any other value, such as an integer, shows as its QVariant text.
  return ToQVariant(value).toString();
}

GridRowsModel::GridRowsModel(ListTableModel& source, const GridLayout& layout, QObject* parent)
    : QAbstractItemModel(parent), source_(source), layout_(layout), root_(std::make_unique<Node>()) {
  // The rebuild frees every node, so views must drop their indexes, which point into the old
  // nodes, before it happens.
  connect(&source_, &QAbstractItemModel::modelReset, this, [this] {
    beginResetModel();
    Rebuild();
    endResetModel();
  });
  // Rows come and go one at a time (a delete): the tree is built again.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(&source_, signal, this, [this] {
      beginResetModel();
      Rebuild();
      endResetModel();
    });
  }
  // The rows of one range may lie under different groups, so each changed list row is sent on by
  // itself, across every column.
  connect(&source_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    for (int row = from.row(); row <= to.row(); ++row) {
      const QModelIndex first = IndexOfRow(row, 0);
      if (first.isValid()) emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    }
  });
  // Columns are numbered as the list's are, so header changes pass through unchanged.
  connect(&source_, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  Rebuild();
}

GridRowsModel::~GridRowsModel() = default;

void GridRowsModel::FindColumns() {
  const data::Fields& fields = source_.Table().GetFields();
  // A field the layout does not name keeps a null entry; if the layout names a field twice, the
  // later entry wins.
  columns_.assign(fields.size(), nullptr);
  for (const GridColumn& column : layout_.columns) {
    const int found = source_.FieldColumn(column.field);
    if (found >= 0) columns_[static_cast<std::size_t>(found)] = &column;
  }
}

void GridRowsModel::SetGroups(std::vector<std::string> fields) {
  beginResetModel();
  groups_ = std::move(fields);
  Rebuild();
  endResetModel();
}

// The server sends the rows ordered by the group columns first, so a group is a run of rows; a
// value met again later starts a group of its own, as the rows came.
void GridRowsModel::Rebuild() {
  FindColumns();
  root_ = std::make_unique<Node>();
  record_nodes_.assign(static_cast<std::size_t>(source_.rowCount()), nullptr);
  group_columns_.clear();
  for (const std::string& field : groups_)
    if (const int column = source_.FieldColumn(field); column >= 0) group_columns_.push_back(column);
  for (int row = 0; row < source_.rowCount(); ++row) {
    Node* holder = root_.get();
    for (int column : group_columns_) {
      const QString value = RecordText(row, column);
      // Rows with Status values A, A, B, A make three groups under the root: A with 2 rows, B with
      // 1 and A with 1, because only the last group is compared.
      if (holder->children.empty() || holder->children.back()->value != value || holder->children.back()->source_row >= 0) {
        auto group = std::make_unique<Node>();
        group->parent = holder;
        // parent() builds a group's own index from this position.
        group->row = static_cast<int>(holder->children.size());
        group->value = value;
        holder->children.push_back(std::move(group));
      }
      holder = holder->children.back().get();
    }
    auto record = std::make_unique<Node>();
    record->parent = holder;
    record->row = static_cast<int>(holder->children.size());
    record->source_row = row;
    // IndexOfRow finds a list row's node from this table without searching the tree.
    record_nodes_[static_cast<std::size_t>(row)] = record.get();
    holder->children.push_back(std::move(record));
  }
}

const GridColumn* GridRowsModel::Column(int column) const {
  return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(column)] : nullptr;
}

QString GridRowsModel::Caption(int column) const {
  const GridColumn* shown = Column(column);
  if (shown != nullptr && shown->caption != nullptr) return QCoreApplication::translate(layout_.context, shown->caption);
  return source_.headerData(column, Qt::Horizontal).toString();
}

// A row beyond the holder's children, as an index from before a rebuild may have, yields no node.
const GridRowsModel::Node* GridRowsModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid()) return root_.get();
  const auto* holder = static_cast<const Node*>(index.internalPointer());
  if (index.row() >= static_cast<int>(holder->children.size())) return nullptr;
  return holder->children[static_cast<std::size_t>(index.row())].get();
}

QModelIndex GridRowsModel::index(int row, int column, const QModelIndex& parent) const {
  const Node* holder = NodeOf(parent);
  if (holder == nullptr || row < 0 || row >= static_cast<int>(holder->children.size()) || column < 0 ||
      column >= columnCount())
    return {};
  return createIndex(row, column, const_cast<Node*>(holder));
}

QModelIndex GridRowsModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const auto* holder = static_cast<const Node*>(child.internalPointer());
  // Rows held by the root are top level; any other holder is itself a row at its own position in
  // its parent, in column 0.
  if (holder == root_.get()) return {};
  return createIndex(holder->row, 0, holder->parent);
}

int GridRowsModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 cells have children, as tree views expect.
  if (parent.isValid() && parent.column() != 0) return 0;
  const Node* node = NodeOf(parent);
  return node == nullptr ? 0 : static_cast<int>(node->children.size());
}

int GridRowsModel::columnCount(const QModelIndex&) const { return source_.columnCount(); }

int GridRowsModel::SourceRow(const QModelIndex& index) const {
  const Node* node = index.isValid() ? NodeOf(index) : nullptr;
  return node == nullptr ? -1 : node->source_row;
}

QModelIndex GridRowsModel::IndexOfRow(int source_row, int column) const {
  if (source_row < 0 || source_row >= static_cast<int>(record_nodes_.size())) return {};
  const Node* node = record_nodes_[static_cast<std::size_t>(source_row)];
  return createIndex(node->row, column, node->parent);
}

bool GridRowsModel::IsGroup(const QModelIndex& index) const {
  const Node* node = index.isValid() ? NodeOf(index) : nullptr;
  return node != nullptr && node->source_row < 0;
}

bool GridRowsModel::IsLink(const QModelIndex& index) const {
  const int row = SourceRow(index);
  const GridColumn* column = Column(index.column());
  return row >= 0 && column != nullptr && column->link && column->link(GridRow{source_, row});
}

QString GridRowsModel::RecordText(int source_row, int column) const {
  const GridColumn* shown = Column(column);
  if (shown != nullptr && shown->text) return shown->text(GridRow{source_, source_row});
  // The field's name is passed so that a money field's number shows in NumberText's money form.
  return ValueText(source_.ValueAt(source_row, column), source_.FieldName(column).toStdString());
}

QString GridRowsModel::CellText(const QModelIndex& index) const {
  const Node* node = index.isValid() ? NodeOf(index) : nullptr;
  if (node == nullptr) return {};
  if (node->source_row >= 0) return RecordText(node->source_row, index.column());
  // A group row spans the width from whichever column shows first. The group's column: the depth of the group among the group columns.
  int depth = 0;
  // Counting the ancestors below the root gives the group column: a top-level group is depth 0,
  // the first group column. Under Status then Owner, a group inside a Status group shows "Owner: x
  // (3)", where 3 counts its children, which are records, or the groups within it for an outer
  // group.
  for (const Node* up = node->parent; up != root_.get(); up = up->parent) ++depth;
  return tr("%1: %2 (%3)").arg(Caption(group_columns_[static_cast<std::size_t>(depth)]), node->value).arg(node->children.size());
}

QString GridRowsModel::PreviewText(const QModelIndex& index) const {
  const int row = SourceRow(index);
  if (row < 0 || layout_.preview_field == nullptr || source_.FieldColumn(layout_.preview_field) < 0) return {};
  // No field is passed, so a preview number shows plain. Trimming leaves a preview of only blank
  // space empty, which takes no band under its row.
  return ValueText(source_.Value(row, layout_.preview_field)).trimmed();
}

QVariant GridRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = SourceRow(index);
  switch (role) {
    case Qt::DisplayRole: return CellText(index);
    case Qt::CheckStateRole: {
      // Only a Boolean value in a record row, in a column that gives no text of its own, shows a
      // check box.
      if (row < 0 || (Column(index.column()) != nullptr && Column(index.column())->text)) return {};
      const data::Value& value = source_.ValueAt(row, index.column());
      if (!value.Holds<bool>()) return {};
      return value.AsBoolean() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::FontRole: {
      // Group rows, link cells and rows the layout's bold rule picks are drawn bold.
      const bool bold = row < 0 || IsLink(index) || (layout_.bold && layout_.bold(GridRow{source_, row}));
      if (!bold) return {};
      QFont font;
      font.setBold(true);
      return font;
    }
    case Qt::ForegroundRole:
      if (IsLink(index)) return QBrush(QColor::fromRgb(kLinkColour));
      return {};
    case Qt::TextAlignmentRole: {
      if (row < 0) return {};
      const GridColumn* column = Column(index.column());
      const data::Value& value = source_.ValueAt(row, index.column());
      // A column that makes its own text says by its number flag whether it is a number; otherwise
      // the value's type decides.
      const bool number = column != nullptr && column->text ? column->number : value.IsInteger() || value.Holds<double>();
      if (number) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    }
    default: return {};
  }
}

QVariant GridRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the column captions are given; rows have no header text.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Caption(section);
}

Qt::ItemFlags GridRowsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void GridRowsModel::Retranslate() {
  // Announcing every column's header as changed makes views ask Caption again, which translates
  // afresh; with no columns there is nothing to announce.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace vex::client
