/*
 * Binds non-text editors to fields of row 0 of a ClientTable. Each factory method creates an
 * editor, records it through Bind and connects the editor's user signal to Write, which stores the
 * value in the table and emits Edited. Show goes the other way: it fills every editor from the
 * table with showing_ set, so signals fired by the setters write nothing back. Choice lists start
 * with empty texts and get them only from Retranslate, which also passes the currency symbol to
 * every MoneyEdit.
 */
#include "client/helpdesk/people/bound_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "client/shell/lists/list_table_model.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/listviews/money_edit.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {
namespace {

// An invalid time, as from an emptied box, becomes a null value.
data::Value ValueOf(const QDateTime& when) { return when.isValid() ? data::Value(ToOleDateTime(when)) : data::Value(); }

}  // namespace

QDateTime DateTimeOf(const data::Value& value) {
  return value.IsNull() ? QDateTime() : ToQDateTime(value.AsDateTime());
}

BoundFields::BoundFields(data::ClientTable& table, QObject* parent) : QObject(parent), table_(table) {}

template <class Editor>
Editor* BoundFields::Bind(Editor* editor, const char* name, std::string field, const char* value_list) {
  editor->setObjectName(name);
  bound_.push_back({editor, std::move(field), value_list});
  return editor;
}

// Nothing is written while Show fills the editors, because a spin box's valueChanged also fires on
// setValue. Nothing is written either when the table has no row to hold the value.
void BoundFields::Write(const std::string& field, data::Value value) {
  if (showing_ || table_.RowCount() == 0) return;
  table_.Set(0, field, std::move(value));
  emit Edited(field);
}

QCheckBox* BoundFields::Check(const char* name, std::string field) {
  auto* check = Bind(new QCheckBox, name, field);
  connect(check, &QCheckBox::clicked, this, [this, field](bool on) { Write(field, on); });
  return check;
}

QComboBox* BoundFields::Choice(const char* name, std::string field, const char* value_list) {
  auto* choice = Bind(new QComboBox, name, field, value_list);
  // Entries get only their values here; each text stays empty until Retranslate sets it from the
  // list.
  for (const EditValue& entry : EditRepositoryItem(value_list).values) choice->addItem(QString(), entry.value);
  connect(choice, &QComboBox::activated, this, [this, choice, field](int index) {
    Write(field, FromQVariant(choice->itemData(index), data::FieldType::kInt32));
  });
  return choice;
}

DateBox* BoundFields::Date(const char* name, std::string field) {
  auto* date = Bind(new DateBox, name, field);
  connect(date, &DateBox::ValueTaken, this, [this, field](const QDateTime& day) {
    // An emptied box nulls the field. Otherwise the chosen date takes the time the field held, or
    // midnight if it held none: the field holds 3 March 14:30, the user picks 5 March, and 5 March
    // 14:30 is written.
    if (!day.isValid()) return Write(field, {});
    const QDateTime held = DateTimeOf(Read(field));
    Write(field, ValueOf(WallClock(day.date(), held.isValid() ? held.time() : QTime(0, 0))));
  });
  return date;
}

DateBox* BoundFields::Moment(const char* name, std::string field) {
  auto* moment = Bind(new DateBox(DateBox::kMoment), name, field);
  moment->RequireDate();
  // What is written is what shows: the minute, no seconds left over from the value before.
  connect(moment, &DateBox::ValueTaken, this, [this, moment, field](const QDateTime& when) {
    // For example, 09:15:42 becomes 09:15.
    const QDateTime minute = WallClock(when.date(), QTime(when.time().hour(), when.time().minute()));
    moment->SetValue(minute);
    Write(field, ValueOf(minute));
  });
  return moment;
}

QSpinBox* BoundFields::Count(const char* name, std::string field, int minimum, int maximum) {
  auto* count = Bind(new QSpinBox, name, field);
  count->setRange(minimum, maximum);
  connect(count, &QSpinBox::valueChanged, this, [this, field](int value) { Write(field, value); });
  return count;
}

MoneyEdit* BoundFields::Money(Prompts& prompts, const char* name, std::string field) {
  auto* money = Bind(new MoneyEdit(prompts), name, field);
  connect(money, &MoneyEdit::ValueTyped, this, [this, field](const data::Value& amount) { Write(field, amount); });
  return money;
}

void BoundFields::SetCurrencySymbol(const QString& symbol) {
  currency_symbol_ = symbol;
  ShowMoneyForms();
}

void BoundFields::ShowMoneyForms() {
  for (const Bound& bound : bound_) {
    if (auto* money = qobject_cast<MoneyEdit*>(bound.editor)) money->SetCurrencySymbol(currency_symbol_);
  }
}

void BoundFields::ShowOne(const Bound& bound) {
  const data::Value& value = Read(bound.field);
  if (auto* check = qobject_cast<QCheckBox*>(bound.editor)) {
    // A null field shows unchecked.
    check->setChecked(!value.IsNull() && value.AsBoolean());
  } else if (auto* choice = qobject_cast<QComboBox*>(bound.editor)) {
    // findData gives -1 for a value not in the list, and index -1 leaves the box with no current
    // entry.
    choice->setCurrentIndex(choice->findData(ToQVariant(value)));
  } else if (auto* date = qobject_cast<DateBox*>(bound.editor)) {
    date->SetValue(DateTimeOf(value));
  } else if (auto* count = qobject_cast<QSpinBox*>(bound.editor)) {
    // A null count shows as 0.
    count->setValue(value.IsNull() ? 0 : value.AsInt32());
  } else if (auto* money = qobject_cast<MoneyEdit*>(bound.editor)) {
    money->SetValue(value);
  }
}

void BoundFields::Show() {
  // With no row there is nothing to read, so the editors keep what they already show.
  if (table_.RowCount() == 0) return;
  showing_ = true;
  for (const Bound& bound : bound_) ShowOne(bound);
  showing_ = false;
}

void BoundFields::Retranslate() {
  ShowMoneyForms();
  for (const Bound& bound : bound_) {
    if (bound.value_list == nullptr) continue;
    // The static cast holds because only Choice passes a value list to Bind.
    auto* choice = static_cast<QComboBox*>(bound.editor);
    const EditList& list = EditRepositoryItem(bound.value_list);
    // Each text is looked up by the entry's stored value, not by its position.
    for (int index = 0; index < choice->count(); ++index) choice->setItemText(index, EditText(list, choice->itemData(index)));
  }
}

}  // namespace vex::client
