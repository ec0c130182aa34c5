#include "client/shell/listviews/list_grid.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "client/shell/listviews/filter_builder_dialog.h"
#include "vex/lib/date_time.h"

namespace vex::client {
namespace {

// A grid's stored layout is the value "<window> <view>" followed by this.
const QString kLayoutSuffix = QStringLiteral(" Columns");

}  // namespace

lib::Variant TypedFilterValue(data::FieldType type, const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = true;
  lib::Variant value;
  switch (type) {
    case data::FieldType::kInt32: value = static_cast<std::int32_t>(trimmed.toInt(&ok)); break;
    case data::FieldType::kInt64: value = static_cast<std::int64_t>(trimmed.toLongLong(&ok)); break;
    case data::FieldType::kDouble: value = trimmed.toDouble(&ok); break;
    case data::FieldType::kBoolean: {
      const QString word = trimmed.toLower();
      ok = word == "true" || word == "false" || word == "1" || word == "0";
      value = word == "true" || word == "1";
      break;
    }
    case data::FieldType::kDateTime: {
      QDateTime when = QDateTime::fromString(trimmed, Qt::ISODate);
      if (!when.isValid()) when = QDateTime(QDate::fromString(trimmed, Qt::ISODate), QTime(0, 0));
      ok = when.isValid();
      if (ok) {
        value = lib::EncodeDateTime({when.date().year(), when.date().month(), when.date().day(), when.time().hour(),
                                     when.time().minute(), when.time().second(), 0});
      }
      break;
    }
    default: value = trimmed.toStdString();
  }
  if (!ok) throw FilterInputError("\"" + trimmed.toStdString() + "\" is not a value of this field");
  return value;
}

std::optional<FilterNode> FilterRowCondition(const data::FieldDef& field, const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const bool is_text = field.type == data::FieldType::kString || field.type == data::FieldType::kMemo;
  if (is_text) {
    return FilterNode::Condition(field.name, field.type, FilterOperator::kLike, {"%" + text.trimmed().toStdString() + "%"});
  }
  return FilterNode::Condition(field.name, field.type, FilterOperator::kEqual, {TypedFilterValue(field.type, text)});
}

ListGrid::ListGrid(ServerList& list, QWidget* parent)
    : QWidget(parent), list_(list), view_(new QTableView(this)), filter_row_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  filter_row_->setFixedHeight(24);
  layout->addWidget(filter_row_);
  layout->addWidget(view_);
  view_->setModel(&list_.Model());
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setSortIndicatorShown(true);
  view_->horizontalHeader()->setSectionsMovable(true);
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    SortBy(list_.Model().FieldName(section), QApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceFilterBoxes(); });
  connect(view_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { PlaceFilterBoxes(); });
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceFilterBoxes(); });
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { emit RowActivated(index.row()); });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { list_.Model().SetCurrentRow(current.row()); });
  connect(&list_.Model(), &ListTableModel::CurrentRowChanged, this, [this](int row) {
    if (row >= 0 && view_->currentIndex().row() != row) view_->selectRow(row);
  });
  connect(&list_.Model(), &QAbstractItemModel::modelReset, this, [this] {
    if (filter_boxes_.size() != static_cast<std::size_t>(list_.Model().columnCount())) RebuildFilterRow();
    if (list_.Model().CurrentRow() >= 0) view_->selectRow(list_.Model().CurrentRow());
  });
  RebuildFilterRow();
}

QLineEdit* ListGrid::FilterBox(const QString& field) const {
  const int column = list_.Model().FieldColumn(field.toStdString());
  return column < 0 || column >= static_cast<int>(filter_boxes_.size()) ? nullptr : filter_boxes_[static_cast<std::size_t>(column)];
}

void ListGrid::RebuildFilterRow() {
  for (QLineEdit* box : filter_boxes_) delete box;
  filter_boxes_.clear();
  for (int column = 0; column < list_.Model().columnCount(); ++column) {
    auto* box = new QLineEdit(filter_row_);
    box->setObjectName("filter" + list_.Model().FieldName(column));
    box->setPlaceholderText(tr("Filter"));
    box->setClearButtonEnabled(true);
    connect(box, &QLineEdit::returnPressed, this, &ListGrid::ApplyFilter);
    filter_boxes_.push_back(box);
    box->show();
  }
  PlaceFilterBoxes();
}

void ListGrid::PlaceFilterBoxes() {
  const QHeaderView* header = view_->horizontalHeader();
  for (std::size_t column = 0; column < filter_boxes_.size(); ++column) {
    const int logical = static_cast<int>(column);
    filter_boxes_[column]->setGeometry(view_->frameWidth() + header->sectionViewportPosition(logical), 0,
                                       header->sectionSize(logical), filter_row_->height());
    filter_boxes_[column]->setVisible(!header->isSectionHidden(logical));
  }
}

void ListGrid::SetBuiltFilter(FilterNode filter) { built_ = std::move(filter); }

FilterNode ListGrid::Filter() const {
  FilterNode all = FilterNode::Group(FilterJoin::kAnd);
  if (!built_.is_group || !built_.items.empty()) all.items.push_back(built_);
  const data::Fields& fields = list_.Model().Table().GetFields();
  for (std::size_t column = 0; column < filter_boxes_.size() && column < fields.size(); ++column) {
    if (auto condition = FilterRowCondition(fields[column], filter_boxes_[column]->text())) all.items.push_back(*condition);
  }
  return all;
}

void ListGrid::ApplyFilter() {
  std::unique_ptr<contract::TqmFilterCriteriaList> criteria;
  try {
    criteria = CriteriaFromFilter(Filter());
  } catch (const FilterInputError& refused) {
    emit FilterRefused(QString::fromStdString(refused.what()));
    return;
  }
  list_.Subscriber().SetFilterCriteria(std::move(criteria));
  list_.Subscriber().Refresh();
  emit Reloaded();
}

void ListGrid::SortBy(const QString& field, bool add) {
  ToggleSortColumn(sort_, field.toStdString(), add);
  ShowSortIndicator();
  list_.Subscriber().SetOrderBy(OrderByText(sort_));
  emit Reloaded();
}

void ListGrid::ShowSortIndicator() {
  if (sort_.empty()) return;
  const int column = list_.Model().FieldColumn(sort_.front().field);
  view_->horizontalHeader()->setSortIndicator(column, sort_.front().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListGrid::EditFilter() {
  FilterBuilderDialog dialog(list_.Model().Table().GetFields(), built_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  built_ = dialog.Filter();
  ApplyFilter();
}

void ListGrid::SaveLayout(ClientSettings& settings, const QString& window, const QString& view) const {
  settings.WriteLayoutString(window + " " + view + kLayoutSuffix,
                             QString::fromLatin1(view_->horizontalHeader()->saveState().toBase64()));
}

void ListGrid::RestoreLayout(const ClientSettings& settings, const QString& window, const QString& view) {
  if (default_layout_.isEmpty()) default_layout_ = view_->horizontalHeader()->saveState();
  const QString stored = settings.ReadLayoutString(window + " " + view + kLayoutSuffix);
  if (!stored.isNull()) view_->horizontalHeader()->restoreState(QByteArray::fromBase64(stored.toLatin1()));
  PlaceFilterBoxes();
}

void ListGrid::ResetAllLayouts(ClientSettings& settings) {
  settings.DeleteLayoutValues(kLayoutSuffix);
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* grid = qobject_cast<ListGrid*>(widget);
    if (grid == nullptr || grid->default_layout_.isEmpty()) continue;
    grid->view_->horizontalHeader()->restoreState(grid->default_layout_);
    grid->PlaceFilterBoxes();
  }
}

}  // namespace vex::client
