/*
 * Mirrors a FilterNode tree in a QTreeWidget whose rows carry editor widgets: a group row holds a
 * join combo, and a condition row holds a field combo, an operator combo and a values box. Add
 * builds rows from nodes recursively, and NodeOf reads them back the same way, telling the kinds
 * apart by kIsGroupRole. The top-level row is always a group that cannot be removed. accept reads
 * the tree, checks each condition's value count, then tries CriteriaFromFilter before closing.
 */
#include "client/shell/listviews/filter_builder_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/listviews/list_grid.h"
#include "vex/lib/variant.h"

namespace vex::client {

namespace {

// Marks a row as a group (true) or a condition (false), so NodeOf and SelectedGroup need not
// inspect its widgets.
constexpr int kIsGroupRole = Qt::UserRole + 1;
// Tree columns; kWhat holds either a group's join combo or a condition's field combo.
enum FilterColumn { kWhat = 0, kOperator, kValues };

QString JoinCaption(FilterJoin join) {
  // Indexed by the FilterJoin value, so this order must match the order Add lists the joins in.
  // QT_TRANSLATE_NOOP only marks the texts; translate looks them up at call time.
  static const char* const kCaptions[] = {QT_TRANSLATE_NOOP("FilterBuilder", "All of these hold"),
                                          QT_TRANSLATE_NOOP("FilterBuilder", "Any of these holds"),
                                          QT_TRANSLATE_NOOP("FilterBuilder", "The first holds and none of the others"),
                                          QT_TRANSLATE_NOOP("FilterBuilder", "The first holds or not one of the others")};
  return QCoreApplication::translate("FilterBuilder", kCaptions[static_cast<int>(join)]);
}

QString OperatorText(FilterOperator op) {
  // OperatorCaption gives the untranslated text, translated here in the FilterBuilder context.
  return QCoreApplication::translate("FilterBuilder", OperatorCaption(op).c_str());
}

// Values are typed separated by ";" (two for a range, any number for a list).
QString ValuesText(const std::vector<lib::Variant>& values) {
  QStringList texts;
  // Values 10 and 20 become "10; 20", which NodeOf splits back at each ";".
  for (const lib::Variant& value : values) texts << QString::fromStdString(lib::VarToStr(value));
  return texts.join("; ");
}

}  // namespace

FilterBuilderDialog::FilterBuilderDialog(data::Fields fields, const FilterNode& filter, QWidget* parent, QStringList captions)
    : QDialog(parent), fields_(std::move(fields)), captions_(std::move(captions)), tree_(new QTreeWidget(this)), error_(new QLabel(this)) {
  setWindowTitle(tr("Filter Builder"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({tr("Field or group"), tr("Operator"), tr("Values")});
  tree_->header()->setSectionResizeMode(QHeaderView::Stretch);
  error_->setObjectName("lblError");
  error_->setStyleSheet("color: darkred;");
  error_->setWordWrap(true);

  auto* add_condition = new QPushButton(tr("Add &condition"), this);
  auto* add_group = new QPushButton(tr("Add &group"), this);
  auto* remove = new QPushButton(tr("&Remove"), this);
  connect(add_condition, &QPushButton::clicked, this, [this] { AddCondition(); });
  connect(add_group, &QPushButton::clicked, this, [this] { AddGroup(); });
  connect(remove, &QPushButton::clicked, this, &FilterBuilderDialog::RemoveSelected);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FilterBuilderDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FilterBuilderDialog::reject);

  auto* commands = new QHBoxLayout;
  commands->addWidget(add_condition);
  commands->addWidget(add_group);
  commands->addWidget(remove);
  commands->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commands);
  layout->addWidget(tree_);
  layout->addWidget(error_);
  layout->addWidget(buttons);
  resize(640, 360);

  // A filter that is a single condition is wrapped in an and group, so the top row is always the
  // group that RemoveSelected keeps and SelectedGroup falls back on.
  Add(nullptr, filter.is_group ? filter : FilterNode::Group(FilterJoin::kAnd, {filter}));
  tree_->expandAll();
  // With the top group selected, the first added condition lands directly under it.
  tree_->setCurrentItem(tree_->topLevelItem(0));
}

QTreeWidgetItem* FilterBuilderDialog::Add(QTreeWidgetItem* parent, const FilterNode& node) {
  auto* item = parent == nullptr ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parent);
  item->setData(kWhat, kIsGroupRole, node.is_group);
  if (node.is_group) {
    auto* join = new QComboBox(tree_);
    for (FilterJoin kind : {FilterJoin::kAnd, FilterJoin::kOr, FilterJoin::kAndNot, FilterJoin::kOrNot}) {
      join->addItem(JoinCaption(kind), static_cast<int>(kind));
    }
    // The index equals the join value because the items were added in enum order; NodeOf reads
    // currentData, not the index.
    join->setCurrentIndex(static_cast<int>(node.join));
    tree_->setItemWidget(item, kWhat, join);
    for (const FilterNode& child : node.items) Add(item, child);
    item->setExpanded(true);
    return item;
  }
  auto* field = new QComboBox(tree_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const QString name = QString::fromStdString(fields_[i].name);
    // Each entry shows the caption at the field's position when there is one, else its name, and
    // always carries the field name as data.
    field->addItem(i < static_cast<std::size_t>(captions_.size()) ? captions_[static_cast<qsizetype>(i)] : name, name);
  }
  // A field not offered gives index -1, leaving the combo without a choice; NodeOf then reads an
  // empty field name.
  field->setCurrentIndex(field->findData(QString::fromStdString(node.field)));
  auto* op = new QComboBox(tree_);
  // One item per operator in numeric order, so the index and the operator value coincide.
  for (int kind = 0; kind < kFilterOperatorCount; ++kind) op->addItem(OperatorText(static_cast<FilterOperator>(kind)), kind);
  op->setCurrentIndex(static_cast<int>(node.op));
  auto* values = new QLineEdit(ValuesText(node.values), tree_);
  values->setPlaceholderText(tr("values, separated by ;"));
  // An operator taking no values disables the values box; this runs once now and again on each
  // change of operator.
  const auto takes_values = [values](int kind) { values->setEnabled(OperatorValueCount(static_cast<FilterOperator>(kind)) != 0); };
  takes_values(op->currentIndex());
  connect(op, &QComboBox::currentIndexChanged, values, takes_values);
  tree_->setItemWidget(item, kWhat, field);
  tree_->setItemWidget(item, kOperator, op);
  tree_->setItemWidget(item, kValues, values);
  return item;
}

QTreeWidgetItem* FilterBuilderDialog::SelectedGroup() const {
  QTreeWidgetItem* item = tree_->currentItem();
  // With nothing selected, additions go under the top group.
  if (item == nullptr) return tree_->topLevelItem(0);
  // A condition's parent is always a group, because Add nests rows only under group rows.
  return item->data(kWhat, kIsGroupRole).toBool() ? item : item->parent();
}

QTreeWidgetItem* FilterBuilderDialog::AddCondition(const std::string& field, FilterOperator op, const QString& values) {
  // An empty field picks the first field offered. Add does not read the type; NodeOf looks it up
  // again in fields_.
  FilterNode node = FilterNode::Condition(field.empty() && !fields_.empty() ? fields_.front().name : field,
                                          data::FieldType::kString, op);
  QTreeWidgetItem* item = Add(SelectedGroup(), node);
  // The values go straight into the box Add created, since the node built above carries none.
  static_cast<QLineEdit*>(tree_->itemWidget(item, kValues))->setText(values);
  tree_->setCurrentItem(item);
  return item;
}

QTreeWidgetItem* FilterBuilderDialog::AddGroup(FilterJoin join) {
  QTreeWidgetItem* item = Add(SelectedGroup(), FilterNode::Group(join));
  tree_->setCurrentItem(item);
  return item;
}

void FilterBuilderDialog::RemoveSelected() {
  QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr || item->parent() == nullptr) return;  // the top group stays
  // Deleting a group row also deletes the rows under it.
  delete item;
}

FilterNode FilterBuilderDialog::NodeOf(QTreeWidgetItem* item) const {
  if (item->data(kWhat, kIsGroupRole).toBool()) {
    const auto* join = static_cast<QComboBox*>(tree_->itemWidget(item, kWhat));
    FilterNode group = FilterNode::Group(static_cast<FilterJoin>(join->currentData().toInt()));
    // Children are read recursively, in the order their rows stand.
    for (int i = 0; i < item->childCount(); ++i) group.items.push_back(NodeOf(item->child(i)));
    return group;
  }
  const QString field = static_cast<QComboBox*>(tree_->itemWidget(item, kWhat))->currentData().toString();
  const auto op = static_cast<FilterOperator>(static_cast<QComboBox*>(tree_->itemWidget(item, kOperator))->currentData().toInt());
  const std::optional<std::size_t> index = data::FindField(fields_, field.toStdString());
  // A field name that is not in fields_ is read as text.
  const data::FieldType type = index ? fields_[*index].type : data::FieldType::kString;
  std::vector<lib::Variant> values;
  const QString typed = static_cast<QLineEdit*>(tree_->itemWidget(item, kValues))->text();
  // Text left in the box of an operator that takes no values is ignored.
  if (OperatorValueCount(op) != 0) {
    // For an int field, "5; null ;7" gives 5, a null value and 7. Empty pieces are skipped, and
    // TypedFilterValue raises FilterInputError for a piece that does not fit the field.
    for (const QString& text : typed.split(';', Qt::SkipEmptyParts)) {
      values.push_back(text.trimmed().compare("null", Qt::CaseInsensitive) == 0 ? lib::Variant() : TypedFilterValue(type, text));
    }
  }
  return FilterNode::Condition(field.toStdString(), type, op, std::move(values));
}

FilterNode FilterBuilderDialog::Filter() const { return NodeOf(tree_->topLevelItem(0)); }

QString FilterBuilderDialog::Caption(const std::string& field) const {
  const std::optional<std::size_t> index = data::FindField(fields_, field);
  // Captions are matched to fields by position, as Add pairs them.
  if (index && *index < static_cast<std::size_t>(captions_.size())) return captions_[static_cast<qsizetype>(*index)];
  return QString::fromStdString(field);
}

QString FilterBuilderDialog::Refusal(const FilterNode& node) const {
  if (node.is_group) {
    for (const FilterNode& item : node.items)
      if (const QString refused = Refusal(item); !refused.isEmpty()) return refused;
    return {};
  }
  // The switch below only chooses the wording for a count that does not suit the operator.
  if (TakesValueCount(node.op, node.values.size())) return {};
  const QString field = Caption(node.field);
  const QString op = OperatorText(node.op);
  switch (OperatorValueCount(node.op)) {
    case 1: return tr("The condition on \"%1\" with %2 needs one value.").arg(field, op);
    case 2: return tr("The condition on \"%1\" with %2 needs two values, separated by ;").arg(field, op);
    default: return tr("The condition on \"%1\" with %2 needs at least one value.").arg(field, op);
  }
}

void FilterBuilderDialog::accept() {
  try {
    // Filter may raise FilterInputError for a value that does not fit its field; the handler below
    // catches it.
    const FilterNode filter = Filter();
    if (const QString refused = Refusal(filter); !refused.isEmpty()) {
      // The dialog stays open with the reason shown, so the user can edit and press OK again.
      error_->setText(refused);
      return;
    }
    // Its result is not kept; a FilterInputError it raises keeps the dialog open with that
    // message.
    CriteriaFromFilter(filter);
  } catch (const FilterInputError& refused) {
    error_->setText(QString::fromStdString(refused.what()));
    return;
  }
  // Reached only when the tree reads cleanly, every count suits its operator and the conversion
  // succeeds.
  QDialog::accept();
}

}  // namespace vex::client
