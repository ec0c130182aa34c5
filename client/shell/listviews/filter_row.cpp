#include "client/shell/listviews/filter_row.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "client/shell/lists/number_text.h"
#include "client/shell/lists/typed_date.h"
#include "client/shell/listviews/typed_number_edit.h"
#include "vex/lib/date_time.h"

namespace vex::client {
namespace {

// The text a box held when the filter was last applied.
constexpr const char* kAppliedText = "appliedText";

}  // namespace

FilterRow::FilterRow(QAbstractScrollArea& view, QHeaderView& header, QWidget* parent)
    : QWidget(parent), view_(view), header_(header) {
  setFixedHeight(24);
  connect(&header_, &QHeaderView::sectionResized, this, &FilterRow::Place);
  connect(&header_, &QHeaderView::sectionMoved, this, &FilterRow::Place);
  connect(&header_, &QHeaderView::geometriesChanged, this, &FilterRow::Place);
  connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterRow::Place);
}

void FilterRow::Rebuild(const QStringList& fields) {
  for (QLineEdit* box : boxes_) delete box;
  boxes_.clear();
  for (const QString& field : fields) {
    auto* box = new QLineEdit(this);
    box->setObjectName("filter" + field);
    box->setPlaceholderText(tr("Filter"));
    box->setClearButtonEnabled(true);
    connect(box, &QLineEdit::returnPressed, this, &FilterRow::ApplyRequested);
    // Emptying a box that filters the rows (its clear button) shows the rows it hid.
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
      if (text.isEmpty() && !box->property(kAppliedText).toString().isEmpty()) emit ApplyRequested();
    });
    boxes_.push_back(box);
    box->show();
  }
  Place();
}

QLineEdit* FilterRow::Box(int column) const {
  return column < 0 || column >= Count() ? nullptr : boxes_[static_cast<std::size_t>(column)];
}

void FilterRow::Place() {
  for (int column = 0; column < Count(); ++column) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(column)];
    box->setGeometry(view_.frameWidth() + header_.sectionViewportPosition(column), 0, header_.sectionSize(column), height());
    box->setVisible(!header_.isSectionHidden(column));
  }
}

void FilterRow::MarkApplied() {
  for (QLineEdit* box : boxes_) box->setProperty(kAppliedText, box->text());
}

void FilterRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    for (QLineEdit* box : boxes_) box->setPlaceholderText(tr("Filter"));
  }
  QWidget::changeEvent(event);
}

namespace {

lib::Variant EncodedDate(const QDate& date, const QTime& time) {
  return lib::EncodeDateTime({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), 0});
}

// A date and time as the filter row reads it: ISO's forms as Qt reads them ("…Z", "…+02:00",
// "…:15.500", "T24:00:00"), a zone named set aside and one not named read on the wall clock (as
// UTC), where no change of the clock makes a time invalid; else as a date box reads it.
std::optional<TypedDate> FilterDate(const QString& text) {
  QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
  if (iso.timeSpec() == Qt::LocalTime) iso = QDateTime::fromString(text + u'Z', Qt::ISODate);
  if (iso.isValid()) return TypedDate{iso.date(), iso.time()};
  return ReadTypedDate(text);
}

// A date alone, as a date box reads it.
QDate TypedDay(const QString& text) {
  const std::optional<TypedDate> typed = ReadTypedDate(text);
  return typed && !typed->time ? typed->date : QDate();
}

}  // namespace

lib::Variant TypedFilterValue(data::FieldType type, const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = true;
  lib::Variant value;
  switch (type) {
    case data::FieldType::kInt32: value = static_cast<std::int32_t>(trimmed.toInt(&ok)); break;
    case data::FieldType::kInt64: value = static_cast<std::int64_t>(trimmed.toLongLong(&ok)); break;
    case data::FieldType::kDouble: {
      // As the boxes read a number ("1,300.10", "1 300,10", in French "1.300,50" and the keypad's
      // "1300.5"), and refused in their words where they name what is wrong in its writing; a filter
      // may seek a negative number.
      const bool negative = trimmed.startsWith(u'-');
      const QChar sign = MoneyLocale().decimalPoint().front();
      const TypedNumber read = ReadTypedNumber(negative ? trimmed.mid(1) : trimmed, sign);
      if (read.refusal != NumberRefusal::kNone && read.refusal != NumberRefusal::kSign &&
          read.refusal != NumberRefusal::kNotANumber)
        throw FilterInputError(RefusalText(read, trimmed, sign, {}).toStdString());
      ok = read.Value().has_value();
      if (ok) value = negative ? -*read.Value() : *read.Value();
      break;
    }
    case data::FieldType::kBoolean: {
      const QString word = trimmed.toLower();
      ok = word == "true" || word == "false" || word == "1" || word == "0";
      value = word == "true" || word == "1";
      break;
    }
    case data::FieldType::kDateTime: {
      const std::optional<TypedDate> when = FilterDate(trimmed);
      ok = when.has_value();
      if (ok) value = EncodedDate(when->date, when->time.value_or(QTime(0, 0)));
      break;
    }
    default: value = trimmed.toStdString();
  }
  if (!ok) {
    throw FilterInputError(
        QCoreApplication::translate("FilterRow", "\"%1\" is not a value of this field").arg(trimmed).toStdString());
  }
  return value;
}

std::vector<FilterNode> FilterRow::Conditions(
    const std::function<std::optional<FilteredColumn>(int column)>& column_of) const {
  std::vector<FilterNode> conditions;
  for (int column = 0; column < Count(); ++column) {
    const std::optional<FilteredColumn> filtered = column_of(column);
    if (!filtered) continue;
    if (auto condition = FilterRowCondition(*filtered->field, filtered->codes, boxes_[static_cast<std::size_t>(column)]->text()))
      conditions.push_back(std::move(*condition));
  }
  return conditions;
}

std::optional<FilterNode> FilterRowCondition(const data::FieldDef& field, const ShownCodes& codes, const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (codes) {
    if (auto coded = ShownCodeCondition(codes(), trimmed)) return coded;
  }
  const bool is_text = field.type == data::FieldType::kString || field.type == data::FieldType::kMemo;
  if (is_text) return FilterNode::Condition(field.name, field.type, FilterOperator::kLike, {ContainingPattern(trimmed.toStdString())});
  // A date without a time stands for its whole day.
  if (field.type == data::FieldType::kDateTime && !trimmed.contains(':')) {
    if (const QDate day = TypedDay(trimmed); day.isValid()) {
      return FilterNode::Group(
          FilterJoin::kAnd, {FilterNode::Condition(field.name, field.type, FilterOperator::kGreaterOrEqual, {EncodedDate(day, QTime(0, 0))}),
                             FilterNode::Condition(field.name, field.type, FilterOperator::kLess, {EncodedDate(day.addDays(1), QTime(0, 0))})});
    }
  }
  return FilterNode::Condition(field.name, field.type, FilterOperator::kEqual, {TypedFilterValue(field.type, trimmed)});
}

}  // namespace vex::client
