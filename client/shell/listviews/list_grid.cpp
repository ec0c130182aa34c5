#include "client/shell/listviews/list_grid.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "client/shell/listviews/field_chooser_dialog.h"
#include "client/shell/listviews/filter_builder_dialog.h"

namespace vex::client {
namespace {

// A grid's stored layout is kept in the values "<window> <view>" followed by these.
const QString kColumnsSuffix = QStringLiteral(" Columns");
const QString kGroupsSuffix = QStringLiteral(" Groups");
const QString kSizedByHandSuffix = QStringLiteral(" Sized By Hand");  // their fields, comma-separated

}  // namespace

const GridLayout ListGrid::kPlainLayout{};

namespace {

// The widest a column grows to show its texts, while the room the spare-width column leaves does not
// show them whole.
constexpr int kWidestColumn = 320;
// The least the column given the spare width shrinks to, whatever its texts; its caption stays whole.
constexpr int kNarrowestWideColumn = 120;

}  // namespace

ListGrid::ListGrid(ServerList& list, const GridLayout& layout, QWidget* parent)
    : QWidget(parent),
      list_(list),
      layout_(layout),
      rows_(list.Model(), layout),
      view_(new GridView(rows_, layout.preview_lines, this)),
      filter_row_(new FilterRow(*view_, *view_->header(), this)),
      built_bar_(new QWidget(this)) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(filter_row_);
  box->addWidget(built_bar_);
  box->addWidget(view_);
  // A filter from the builder shows no text in the filter row: this bar says it holds.
  auto* built_text = new QLabel(built_bar_);
  built_text->setObjectName("lblBuiltFilter");
  auto* clear_built = new QToolButton(built_bar_);
  clear_built->setObjectName("clearBuiltFilter");
  ShowBuiltBarTexts();
  connect(clear_built, &QToolButton::clicked, this, [this] {
    SetBuiltFilter(FilterNode::Group(FilterJoin::kAnd));
    ApplyFilter();
  });
  auto* bar = new QHBoxLayout(built_bar_);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->addWidget(built_text);
  bar->addWidget(clear_built);
  bar->addStretch();
  built_bar_->hide();
  for (const std::string& field : layout_.group_by) groups_.push_back({field, false});
  sort_ = SortColumnsOfOrder(list_.Subscriber().OrderBy());
  QHeaderView* header = view_->header();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QHeaderView::customContextMenuRequested, this, &ListGrid::HeaderMenu);
  connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
    SortBy(list_.Model().FieldName(section), QApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  // A column made wider or narrower by hand keeps that width: it takes its room from the spare-width
  // column or gives it back; when it was that column, the room it leaves stays free. A column hidden
  // goes to nothing and one shown comes from nothing: neither is sized by hand, and one shown (Field
  // Chooser, a folder) is fitted to its caption and texts as the others are.
  connect(header, &QHeaderView::sectionResized, this, [this](int column, int old_size, int size) {
    if (filling_ || size == 0) return;
    if (old_size == 0) {
      FitColumn(column);
      return;
    }
    sized_by_hand_.insert(list_.Model().FieldName(column));
    KeepNaturalWidth(column, size);
    if (column == wide_column_)
      ChooseWideColumn();
    else
      FillWidth(column);
  });
  view_->viewport()->installEventFilter(this);
  connect(filter_row_, &FilterRow::ApplyRequested, this, &ListGrid::ApplyFilter);
  connect(view_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    if (QApplication::mouseButtons() != Qt::LeftButton || !rows_.IsLink(index)) link_opened_ = false;
  });
  connect(view_, &QAbstractItemView::clicked, this, &ListGrid::CellClicked);
  // The double click of a link that its first click opened opens nothing more.
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const int row = rows_.SourceRow(index);
    const bool link_done = link_opened_ && rows_.IsLink(index);
    link_opened_ = false;
    if (row >= 0 && !link_done) emit RowActivated(row);
  });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    const int row = rows_.SourceRow(current);
    if (row >= 0) list_.Model().SetCurrentRow(row);
  });
  connect(&list_.Model(), &ListTableModel::CurrentRowChanged, this, [this](int row) {
    const QModelIndex index = rows_.IndexOfRow(row);
    if (index.isValid() && view_->currentIndex().siblingAtColumn(0) != index) view_->setCurrentIndex(index);
  });
  connect(&rows_, &QAbstractItemModel::modelReset, this, [this] {
    SetUpColumns();
    // The first rows the list shows (those that come into a list that had none) size the columns
    // not sized by hand. Later loads (a filter, a sort, a Refresh, an event) leave every width as
    // the user sees it, so that the box he is about to click stays where it was.
    if (!fitted_to_rows_ && list_.Model().rowCount() > 0) {
      fitted_to_rows_ = true;
      FitColumns();
      ChooseWideColumn();
    }
    if (filter_row_->Count() != rows_.columnCount()) RebuildFilterRow();
    // Selected without scrolling to it, which would open a collapsed group.
    const QModelIndex current = rows_.IndexOfRow(list_.Model().CurrentRow());
    if (current.isValid())
      view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit Reloaded();
  });
  ShowGroups();
  SetUpColumns();
  RebuildFilterRow();
}

// The list's fields are known once it was first loaded: the layout's columns show in its order,
// sized to their texts, then the user's kept layout takes over.
void ListGrid::SetUpColumns() {
  const int count = rows_.columnCount();
  if (count == 0 || count == columns_set_up_) return;
  columns_set_up_ = count;
  QHeaderView* header = view_->header();
  if (!layout_.columns.empty()) {
    for (int column = 0; column < count; ++column) {
      const GridColumn* shown = rows_.Column(column);
      header->setSectionHidden(column, shown == nullptr || shown->use != ColumnUse::kShown);
    }
    int visual = 0;
    for (const GridColumn& column : layout_.columns) {
      const int logical = list_.Model().FieldColumn(column.field);
      if (logical >= 0) header->moveSection(header->visualIndex(logical), visual++);
    }
  }
  FitColumns();
  // The layout before the kept one is what a reset goes back to.
  default_columns_ = header->saveState();
  if (!stored_columns_.isEmpty()) RestoreColumns(stored_columns_);
  ChooseWideColumn();
  ShowSortIndicator();
  view_->PlaceTree();
}

QLineEdit* ListGrid::FilterBox(const QString& field) const {
  return filter_row_->Box(list_.Model().FieldColumn(field.toStdString()));
}

void ListGrid::RebuildFilterRow() {
  QStringList fields;
  for (int column = 0; column < list_.Model().columnCount(); ++column) fields << list_.Model().FieldName(column);
  filter_row_->Rebuild(fields);
}

void ListGrid::SetBuiltFilter(FilterNode filter) {
  built_ = std::move(filter);
  built_bar_->setVisible(!built_.is_group || !built_.items.empty());
}

FilterNode ListGrid::Filter() const {
  FilterNode all = FilterNode::Group(FilterJoin::kAnd);
  if (!built_.is_group || !built_.items.empty()) all.items.push_back(built_);
  const data::Fields& fields = list_.Model().Table().GetFields();
  for (FilterNode& condition : filter_row_->Conditions([&](int column) -> std::optional<FilteredColumn> {
         if (column >= static_cast<int>(fields.size())) return std::nullopt;
         const GridColumn* shown = rows_.Column(column);
         return FilteredColumn{&fields[static_cast<std::size_t>(column)], shown ? shown->codes : ShownCodes()};
       }))
    all.items.push_back(std::move(condition));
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
  filter_row_->MarkApplied();
  list_.Subscriber().SetFilterCriteria(std::move(criteria));
  list_.Subscriber().Refresh();
}

void ListGrid::ClearFilter() {
  for (int column = 0; column < filter_row_->Count(); ++column) filter_row_->Box(column)->clear();
  filter_row_->MarkApplied();
  SetBuiltFilter(FilterNode::Group(FilterJoin::kAnd));
  list_.Subscriber().SetFilterCriteria(nullptr);
}

void ListGrid::SortBy(const QString& field, bool add) {
  const std::string name = field.toStdString();
  const auto group = std::find_if(groups_.begin(), groups_.end(), [&](const SortColumn& g) { return g.field == name; });
  if (group != groups_.end())
    group->descending = !group->descending;
  else
    ToggleSortColumn(sort_, name, add);
  ShowSortIndicator();
  ApplyOrder();
}

void ListGrid::GroupBy(const QString& field) {
  const std::string name = field.toStdString();
  if (std::any_of(groups_.begin(), groups_.end(), [&](const SortColumn& g) { return g.field == name; })) return;
  const auto sorted = std::find_if(sort_.begin(), sort_.end(), [&](const SortColumn& c) { return c.field == name; });
  groups_.push_back({name, sorted != sort_.end() && sorted->descending});
  ShowGroups();
  ApplyOrder();
}

void ListGrid::Ungroup() {
  if (groups_.empty()) return;
  groups_.clear();
  ShowGroups();
  ApplyOrder();
}

void ListGrid::ShowGroups() {
  std::vector<std::string> fields;
  for (const SortColumn& group : groups_) fields.push_back(group.field);
  rows_.SetGroups(std::move(fields));
}

// The same order written otherwise ("Priority ASC") is left alone: it would reload for nothing.
void ListGrid::ApplyOrder() {
  lib::RefreshSubscriber& list = list_.Subscriber();
  const std::string order = OrderByText(GroupedOrder(groups_, sort_));
  if (order != OrderByText(SortColumnsOfOrder(list.OrderBy()))) list.SetOrderBy(order);
}

void ListGrid::ShowSortIndicator() {
  // The first column sorting within the groups.
  const std::vector<SortColumn> order = GroupedOrder(groups_, sort_);
  if (order.empty()) return;
  const SortColumn& shown = order.size() > groups_.size() ? order[groups_.size()] : order.front();
  view_->header()->setSortIndicator(list_.Model().FieldColumn(shown.field),
                                    shown.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListGrid::EditFilter() {
  // The builder offers the columns the grid can show, under their captions.
  const data::Fields& all = list_.Model().Table().GetFields();
  data::Fields offered;
  QStringList captions;
  for (std::size_t column = 0; column < all.size(); ++column) {
    const GridColumn* shown = rows_.Column(static_cast<int>(column));
    if (!layout_.columns.empty() && (shown == nullptr || shown->use == ColumnUse::kNever)) continue;
    offered.push_back(all[column]);
    captions << rows_.Caption(static_cast<int>(column));
  }
  FilterBuilderDialog dialog(offered, built_, this, captions);
  if (dialog.exec() != QDialog::Accepted) return;
  SetBuiltFilter(dialog.Filter());
  ApplyFilter();
}

void ListGrid::ChooseFields() {
  FieldChooserDialog dialog(*view_, this);
  dialog.exec();
  ChooseWideColumn();
  filter_row_->Place();
}

void ListGrid::HeaderMenu(const QPoint& point) {
  QHeaderView* header = view_->header();
  const QString field = list_.Model().FieldName(header->logicalIndexAt(point));
  QMenu menu(this);
  if (!field.isEmpty()) menu.addAction(tr("Group by This Column"), this, [this, field] { GroupBy(field); });
  if (!groups_.empty()) menu.addAction(tr("Ungroup"), this, [this] { Ungroup(); });
  menu.addAction(tr("Field Chooser..."), this, [this] { ChooseFields(); });
  menu.exec(header->mapToGlobal(point));
}

void ListGrid::CellClicked(const QModelIndex& index) {
  if (in_click_) return;
  const int row = rows_.SourceRow(index);
  link_opened_ = row >= 0 && rows_.IsLink(index);
  if (!link_opened_) return;
  in_click_ = true;
  emit LinkClicked(row, list_.Model().FieldName(index.column()));
  in_click_ = false;
}

std::vector<int> ListGrid::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
    const int row = rows_.SourceRow(index);
    if (row >= 0) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

int ListGrid::RowAt(const QPoint& viewport_point) const { return rows_.SourceRow(view_->indexAt(viewport_point)); }

void ListGrid::SaveLayout(ClientSettings& settings, const QString& window, const QString& view) const {
  if (columns_set_up_ < 0) return;  // nothing was shown yet: what was kept stays
  settings.WriteLayoutString(window + " " + view + kColumnsSuffix,
                             QString::fromLatin1(view_->header()->saveState().toBase64()));
  settings.WriteLayoutString(window + " " + view + kGroupsSuffix, QString::fromStdString(OrderByText(groups_)));
  settings.WriteLayoutString(window + " " + view + kSizedByHandSuffix,
                             QStringList(sized_by_hand_.begin(), sized_by_hand_.end()).join(','));
}

void ListGrid::RestoreLayout(const ClientSettings& settings, const QString& window, const QString& view) {
  if (columns_set_up_ >= 0 && stored_columns_.isEmpty()) default_columns_ = view_->header()->saveState();
  const QString columns = settings.ReadLayoutString(window + " " + view + kColumnsSuffix);
  if (!columns.isNull()) stored_columns_ = QByteArray::fromBase64(columns.toLatin1());
  const QString groups = settings.ReadLayoutString(window + " " + view + kGroupsSuffix);
  if (!groups.isNull()) {
    groups_ = SortColumnsOfOrder(groups.toStdString());
    ShowGroups();
  }
  const QString sized_by_hand = settings.ReadLayoutString(window + " " + view + kSizedByHandSuffix);
  if (!sized_by_hand.isNull()) {
    const QStringList fields = sized_by_hand.split(',', Qt::SkipEmptyParts);
    sized_by_hand_ = std::set<QString>(fields.begin(), fields.end());
  }
  if (columns_set_up_ >= 0 && !stored_columns_.isEmpty()) {
    RestoreColumns(stored_columns_);
    ChooseWideColumn();
  }
  filter_row_->Place();
}

void ListGrid::ResetAllLayouts(ClientSettings& settings) {
  settings.DeleteLayoutValues(kColumnsSuffix);
  settings.DeleteLayoutValues(kGroupsSuffix);
  settings.DeleteLayoutValues(kSizedByHandSuffix);
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* grid = qobject_cast<ListGrid*>(widget);
    if (grid != nullptr) grid->ResetLayout();
  }
}

void ListGrid::ResetLayout() {
  stored_columns_.clear();
  sized_by_hand_.clear();
  if (!default_columns_.isEmpty()) {
    RestoreColumns(default_columns_);
    FitColumns();
    ChooseWideColumn();
  }
  filter_row_->Place();
  std::vector<SortColumn> groups;
  for (const std::string& field : layout_.group_by) groups.push_back({field, false});
  if (OrderByText(groups) == OrderByText(groups_)) return;
  groups_ = std::move(groups);
  ShowGroups();
  ApplyOrder();
}

void ListGrid::FitColumns() {
  // A hidden column is fitted as it shows: its caption is measured only then.
  for (int column = 0; column < view_->header()->count(); ++column)
    if (!view_->header()->isSectionHidden(column)) FitColumn(column);
  FillWidth();
}

void ListGrid::FitColumn(int column) {
  if (column >= static_cast<int>(content_.size())) content_.resize(static_cast<std::size_t>(column) + 1, 0);
  content_[static_cast<std::size_t>(column)] = view_->ContentWidth(column);
  if (sized_by_hand_.count(list_.Model().FieldName(column)) > 0) return;
  const QScopedValueRollback<bool> fitting(filling_, true);
  KeepNaturalWidth(column, FittedWidth(column));
  view_->header()->resizeSection(column, NaturalWidth(column));
}

void ListGrid::RestoreColumns(const QByteArray& state) {
  QHeaderView* header = view_->header();
  {
    const QScopedValueRollback<bool> restoring(filling_, true);
    header->restoreState(state);
  }
  natural_.clear();
  for (int column = 0; column < header->count(); ++column) KeepNaturalWidth(column, header->sectionSize(column));
}

void ListGrid::KeepNaturalWidth(int column, int width) {
  if (column >= static_cast<int>(natural_.size())) natural_.resize(static_cast<std::size_t>(column) + 1, 0);
  natural_[static_cast<std::size_t>(column)] = width;
}

int ListGrid::NaturalWidth(int column) const {
  const int kept = column < static_cast<int>(natural_.size()) ? natural_[static_cast<std::size_t>(column)] : 0;
  return kept > 0 ? kept : view_->header()->sectionSize(column);
}

int ListGrid::CaptionWidth(int column) const {
  QHeaderView* header = view_->header();
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
    return header->sectionSizeHint(column);
  QStyleOptionHeader caption;
  caption.initFrom(header);
  caption.section = column;
  caption.text = rows_.headerData(column, Qt::Horizontal).toString();
  return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &caption, QSize(), header).width();
}

int ListGrid::ContentWidth(int column) const {
  return column < static_cast<int>(content_.size()) ? content_[static_cast<std::size_t>(column)] : 0;
}

int ListGrid::WholeWidth(int column) const {
  return std::max(ContentWidth(column), view_->header()->sectionSizeHint(column)) + 12;
}

int ListGrid::FittedWidth(int column) const { return std::min(WholeWidth(column), kWidestColumn); }

void ListGrid::SetColumnsShown(const std::vector<std::pair<std::string, bool>>& columns) {
  QHeaderView* header = view_->header();
  bool changed = false;
  for (const auto& [field, shown] : columns) {
    const int column = list_.Model().FieldColumn(field);
    if (column < 0 || header->isSectionHidden(column) != shown) continue;
    header->setSectionHidden(column, !shown);
    changed = true;
  }
  // A folder asks at each reload of its list: the columns as they stand stay. Another folder's
  // columns are laid out anew for its rows, as another list would be.
  if (changed) {
    FitColumns();
    ChooseWideColumn();
  }
}

// The shown text column with the widest texts takes the room the others leave, instead of the
// last column: a subject or a name is what gets cut. Without texts yet, the first shown one does.
// Once the user sized that column, none takes the room: his width stays, and so do the others.
void ListGrid::ChooseWideColumn() {
  QHeaderView* header = view_->header();
  header->setStretchLastSection(false);
  wide_column_ = -1;
  int widest = 0;
  const data::Fields& fields = list_.Model().Table().GetFields();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (column >= static_cast<int>(fields.size())) continue;
    const data::FieldType type = fields[static_cast<std::size_t>(column)].type;
    if (header->isSectionHidden(column) || (type != data::FieldType::kString && type != data::FieldType::kMemo)) continue;
    const int natural = ContentWidth(column);
    if (wide_column_ < 0 || natural > widest) {
      widest = natural;
      wide_column_ = column;
    }
  }
  if (wide_column_ >= 0 && sized_by_hand_.count(list_.Model().FieldName(wide_column_)) > 0) wide_column_ = -1;
  FillWidth();
}

// The wide column's width is what the others leave, whatever it was given or kept before; so it
// gives room back as the window narrows, down to the least that still shows a little of it. Where
// that would cut its texts, the other columns give back what they hold beyond their captions
// first, the one holding most before the others (a long status before the names), and take their
// own widths again once there is room. Room beyond what its texts need goes first to the columns
// whose texts outgrow the widest a column is fitted to (a long alert type in French).
void ListGrid::FillWidth(int sized_by_hand) {
  QHeaderView* header = view_->header();
  if (wide_column_ < 0 || wide_column_ >= header->count() || header->isSectionHidden(wide_column_)) return;
  std::vector<int> others, widths;
  int total = 0;
  for (int column = 0; column < header->count(); ++column) {
    if (column == wide_column_ || header->isSectionHidden(column)) continue;
    others.push_back(column);
    widths.push_back(NaturalWidth(column));
    total += widths.back();
  }
  const int least = std::max(kNarrowestWideColumn, header->sectionSizeHint(wide_column_));
  // A grid not shown yet has no width of its own to be short of.
  int short_by =
      view_->isVisible() ? total + std::max(least, FittedWidth(wide_column_)) - view_->viewport()->width() : 0;
  while (short_by > 0) {
    std::size_t most = others.size();
    int spare = 0, next = 0;
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (others[i] == sized_by_hand) continue;
      const int beyond_caption = widths[i] - CaptionWidth(others[i]);
      if (beyond_caption > spare) {
        next = spare;
        spare = beyond_caption;
        most = i;
      } else if (beyond_caption > next) {
        next = beyond_caption;
      }
    }
    if (most == others.size()) break;
    const int given = std::min(short_by, std::max(1, spare - next));
    widths[most] -= given;
    total -= given;
    short_by -= given;
  }
  for (std::size_t i = 0; i < others.size() && short_by < 0; ++i) {
    if (widths[i] < kWidestColumn || others[i] == sized_by_hand ||
        sized_by_hand_.count(list_.Model().FieldName(others[i])) > 0)
      continue;
    const int grown = std::min(-short_by, WholeWidth(others[i]) - widths[i]);
    if (grown <= 0) continue;
    widths[i] += grown;
    total += grown;
    short_by += grown;
  }
  const QScopedValueRollback<bool> fitting(filling_, true);
  for (std::size_t i = 0; i < others.size(); ++i)
    if (header->sectionSize(others[i]) != widths[i]) header->resizeSection(others[i], widths[i]);
  header->resizeSection(wide_column_, std::max(least, view_->viewport()->width() - total));
}

bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
  // A grid shown again may meet widths set while it was hidden.
  if (watched == view_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) FillWidth();
  return QWidget::eventFilter(watched, event);
}

void ListGrid::ShowBuiltBarTexts() {
  built_bar_->findChild<QLabel*>("lblBuiltFilter")->setText(tr("A filter made with Search holds this list."));
  built_bar_->findChild<QToolButton*>("clearBuiltFilter")->setText(tr("Clear filter"));
}

void ListGrid::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    ShowBuiltBarTexts();
    rows_.Retranslate();
    // The columns sized again for the new language's texts, as for the first ones; widths the user
    // chose by hand stay.
    if (columns_set_up_ >= 0) {
      FitColumns();
      ChooseWideColumn();
    }
  }
  QWidget::changeEvent(event);
}

}  // namespace vex::client
