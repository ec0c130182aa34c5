/*
 * Defines row sources and a binder that ties editor widgets to a single row's fields. RecordRow
 * reads a record item. ModelRow finds its row in a ListTableModel by key on every access.
 * EditedRow holds field edits, or a whole new row, outside the model until PostEdits writes them
 * and posts. RowBinder builds the editors: each editor registers a show closure (row to widget)
 * and connects its change signal to Write (widget to row). Show runs every closure with showing_
 * set, so a widget's echo of its own update writes nothing back. Write skips unchanged values,
 * runs the field's OnChange handler, and re-shows on failure.
 */
#include "client/inventory/machines/row_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/inventory/machines/machine_tables.h"
#include "client/shell/lists/number_text.h"
#include "client/shell/listviews/money_edit.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/row_choice.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {

QString StringOf(const data::Value& value) {
  // Null and any non-string value show as empty text.
  return value.Holds<std::string>() ? QString::fromStdString(value.AsString()) : QString();
}

// An empty text is stored as Null rather than as an empty string, so clearing an editor clears the
// field.
data::Value TextValue(const QString& text) { return text.isEmpty() ? data::Value() : data::Value(text.toStdString()); }

struct IntegerRange {
  std::int64_t least;
  std::int64_t greatest;
};

// What an integer field's column holds: a smallint's range for an int32 field of size 2.
IntegerRange RangeOf(const data::FieldDef& field) {
  using std::numeric_limits;
  // An int64 field gets the full int64 range. An int32 field of size 2 gets -32768..32767, and any
  // other int32 field gets the int32 range.
  if (field.type == data::FieldType::kInt64)
    return {numeric_limits<std::int64_t>::min(), numeric_limits<std::int64_t>::max()};
  if (field.size == 2) return {numeric_limits<std::int16_t>::min(), numeric_limits<std::int16_t>::max()};
  return {numeric_limits<std::int32_t>::min(), numeric_limits<std::int32_t>::max()};
}

// The row of the list whose field shows the text, without regard to case; -1 for none.
int RowShowing(const ListTableModel& model, int column, const QString& text) {
  for (int row = 0; row < model.rowCount(); ++row) {
    // The comparison uses the displayed text of the given column, ignoring case, and the first
    // match wins. For example, "pc-01" finds a row showing "PC-01".
    if (model.index(row, column).data().toString().compare(text, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

}  // namespace

// Without a current row every field reads as Null.
data::Value RecordRow::Get(const char* field) const { return HasRow() ? item_.Get(field) : data::Value(); }

const data::FieldDef* RecordRow::Field(const char* field) const {
  const data::Fields& fields = item_.Table().GetFields();
  const std::optional<std::size_t> found = data::FindField(fields, field);
  return found ? &fields[*found] : nullptr;
}

// The row is looked up by key on every call, because rows can move or vanish between calls; -1
// means the key is no longer in the model.
int ModelRow::Row() const { return MachineTables::RowOf(model_, key_field_, key_); }

data::Value ModelRow::Get(const char* field) const {
  const int row = Row();
  return row < 0 ? data::Value() : model_.Value(row, field);
}

void ModelRow::Set(const char* field, const data::Value& value) {
  const int row = Row();
  // A missing row makes the write a silent no-op. A value the model refuses raises a translated
  // error, which Write shows through its prompts.
  if (row >= 0 && !model_.setData(model_.index(row, model_.FieldColumn(field)), ToQVariant(value)))
    throw std::runtime_error(
        QCoreApplication::translate("Machines", "This value cannot be stored in this field.").toStdString());
}

const data::FieldDef* ModelRow::Field(const char* field) const {
  const data::Fields& fields = model_.Table().GetFields();
  const std::optional<std::size_t> found = data::FindField(fields, field);
  return found ? &fields[*found] : nullptr;
}

void EditedRow::SetKey(std::int32_t key) {
  // Switching to another key discards any pending edits and any unposted new row.
  row_.SetKey(key);
  CancelEdits();
}

// A new row is held whole, in model column order, and is appended to the model only by PostEdits.
void EditedRow::SetNew(std::int32_t key, data::Row values) {
  row_.SetKey(key);
  edits_.clear();
  new_row_ = std::move(values);
}

data::Value EditedRow::Get(const char* field) const {
  if (new_row_) {
    const int column = Model().FieldColumn(field);
    // A new row is read by model column; a field the model lacks reads as Null.
    return column < 0 ? data::Value() : (*new_row_)[static_cast<std::size_t>(column)];
  }
  // A pending edit takes precedence over the stored value.
  if (const auto edit = edits_.find(field); edit != edits_.end()) return edit->second;
  return row_.Get(field);
}

void EditedRow::Set(const char* field, const data::Value& value) {
  const data::FieldDef* def = Field(field);
  // An unknown field or a missing row ignores the write without error.
  if (def == nullptr || !HasRow()) return;
  // The value is converted through QVariant to the field's type so that it compares like-for-like
  // with the stored value. Setting a field back to its stored value therefore drops the edit. For
  // example, editing "A" to "B" and back to "A" leaves edits_ empty.
  data::Value converted = FromQVariant(ToQVariant(value), def->type);  // as the model would take it
  if (new_row_) {
    (*new_row_)[static_cast<std::size_t>(Model().FieldColumn(field))] = std::move(converted);
  } else if (converted == row_.Get(field)) {
    edits_.erase(field);
  } else {
    edits_.insert_or_assign(field, std::move(converted));
  }
}

void EditedRow::CancelEdits() {
  new_row_.reset();
  edits_.clear();
}

void EditedRow::PostEdits() {
  ListTableModel& model = Model();
  if (new_row_) {
    model.Append(*new_row_);
  } else {
    const int row = Row();
    if (row < 0 || edits_.empty()) {  // nothing changed, or the row left the model meanwhile
      CancelEdits();
      return;
    }
    // Every buffered field is written into the model's row, and the whole change then goes out in
    // a single Post.
    for (const auto& [field, value] : edits_)
      model.setData(model.index(row, model.FieldColumn(field)), ToQVariant(value));
  }
  try {
    model.Post();
  } catch (...) {
    model.Cancel();  // the model stays as it was; the edits stay here
    throw;
  }
  // Edits are cleared only after a successful post, so a failed post keeps them for another try.
  CancelEdits();
}

void RowBinder::Bind(const char* field, std::function<void()> show) {
  (void)field;
  shows_.push_back(std::move(show));
}

void RowBinder::OnChange(const char* field, std::function<void()> handler) { handlers_[field] = std::move(handler); }

void RowBinder::Show() {
  showing_ = true;
  for (const auto& show : shows_) show();
  showing_ = false;
}

void RowBinder::Write(const char* field, const data::Value& value) {
  // showing_ blocks writes caused by Show updating the widgets. An unchanged value, such as
  // leaving an editor without typing, writes nothing and runs no handler.
  if (showing_ || !source_.HasRow() || source_.Get(field) == value) return;
  const bool written = RunShowingErrors(prompts_, [&] {
    source_.Set(field, value);
    if (const auto handler = handlers_.find(field); handler != handlers_.end()) handler->second();
    return true;
  });
  if (!written) Show();  // a refused value leaves its editor
}

QLineEdit* RowBinder::Text(const char* field) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString("txt") + field);
  // The text's maximum length follows the field's size; a size of 0 sets no limit.
  if (const data::FieldDef* def = source_.Field(field); def != nullptr && def->size > 0) edit->setMaxLength(def->size);
  Bind(field, [this, edit, field] {
    edit->setText(StringOf(source_.Get(field)));
    edit->setCursorPosition(0);
  });
  // A line edit writes only when editing finishes, on Enter or on focus loss. The memo above
  // writes on every text change.
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] { Write(field, TextValue(edit->text())); });
  return edit;
}

QPlainTextEdit* RowBinder::Memo(const char* field) {
  auto* edit = new QPlainTextEdit;
  edit->setObjectName(QString("txt") + field);
  Bind(field, [this, edit, field] { edit->setPlainText(StringOf(source_.Get(field))); });
  connect(edit, &QPlainTextEdit::textChanged, this,
          [this, edit, field] { Write(field, TextValue(edit->toPlainText())); });
  return edit;
}

QSpinBox* RowBinder::Integer(const char* field) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QString("spn") + field);
  const data::FieldDef* def = source_.Field(field);
  const std::int64_t greatest = def != nullptr ? RangeOf(*def).greatest : std::numeric_limits<int>::max();
  // The range runs from -1 to the field's maximum, capped at int's maximum. For example, a
  // smallint field gets -1..32767, where the -1 is reserved for Null.
  spin->setRange(-1, static_cast<int>(std::min<std::int64_t>(greatest, std::numeric_limits<int>::max())));
  spin->setSpecialValueText(" ");  // -1 stands for Null
  Bind(field, [this, spin, field] {
    const data::Value value = source_.Get(field);
    // A Null field shows as -1, which the special value text turns into a blank.
    spin->setValue(value.IsNull() ? -1 : static_cast<int>(value.AsInt64()));
  });
  connect(spin, &QSpinBox::valueChanged, this,
          [this, field](int value) { Write(field, value < 0 ? data::Value() : data::Value(value)); });
  return spin;
}

QLineEdit* RowBinder::Number(const char* field) {
  // Money fields get a MoneyEdit; every other number gets a RateEdit with the digits RateDigits
  // gives for that field.
  DecimalEdit* edit = IsMoneyField(field) ? new MoneyEdit(prompts_)
                                          : static_cast<DecimalEdit*>(new RateEdit(prompts_, RateDigits(field)));
  edit->setObjectName(QString("txt") + field);
  const auto show = [this, edit, field] { edit->SetValue(source_.Get(field)); };
  Bind(field, show);
  connect(edit, &DecimalEdit::ValueTyped, this, [this, field, show](const data::Value& value) {
    Write(field, value);
    // Showing again after the write reformats the editor from the stored value. That restores the
    // old text when the write was refused, or shows the converted value when it was taken.
    show();
  });
  return edit;
}

DateBox* RowBinder::Date(const char* field, bool with_time) {
  auto* box = new DateBox(with_time ? DateBox::kDateAndTime : DateBox::kDate);
  box->setObjectName(QString("dat") + field);
  Bind(field, [this, box, field] {
    const QVariant value = ToQVariant(source_.Get(field));
    box->SetValue(value.isNull() ? QDateTime() : value.toDateTime());
  });
  connect(box, &DateBox::ValueTaken, this, [this, field](const QDateTime& value) {
    // An invalid date and time, meaning an emptied box, is written as Null.
    Write(field, value.isValid() ? FromQVariant(value, data::FieldType::kDateTime) : data::Value());
  });
  return box;
}

QCheckBox* RowBinder::Check(const char* field) {
  auto* box = new QCheckBox;
  box->setObjectName(QString("chk") + field);
  Bind(field, [this, box, field] {
    const data::Value value = source_.Get(field);
    // Null or any non-boolean value shows unchecked.
    box->setChecked(value.Holds<bool>() && value.AsBoolean());
  });
  connect(box, &QCheckBox::toggled, this, [this, field](bool checked) { Write(field, data::Value(checked)); });
  return box;
}

ITUnitEdit* RowBinder::Units(const char* field, UnitKind kind) {
  auto* edit = new ITUnitEdit(prompts_);
  edit->setObjectName(QString("txt") + field);
  SetUpUnits(edit->Field().Helper(), kind);
  edit->FollowLanguage([kind](lib::ITUnitHelper& units) { SetUnitTexts(units, kind); });
  // The unit edit's maximum follows the field's integer range, for example 32767 for a smallint.
  if (const data::FieldDef* def = source_.Field(field)) edit->SetMaximum(RangeOf(*def).greatest);
  Bind(field, [this, edit, field] {
    const data::Value value = source_.Get(field);
    edit->SetValue(value.IsNull() ? std::nullopt : std::optional<std::int64_t>(value.AsInt64()));
  });
  connect(edit, &ITUnitEdit::ValueTaken, this, [this, field](std::optional<std::int64_t> value) {
    Write(field, value ? data::Value(*value) : data::Value());
  });
  return edit;
}

QComboBox* RowBinder::ValueList(const char* field, const char* list, const char* fallback_list) {
  auto* box = new QComboBox;
  box->setObjectName(QString("cbo") + field);
  const EditList& entries = EditRepositoryItem(list);
  // Each item carries its stored value as item data. listed counts these fixed items, so later
  // code can tell a fallback item apart from them.
  for (const EditValue& entry : entries.values) box->addItem(EditText(entries, entry.value), entry.value);
  const int listed = box->count();
  Bind(field, [this, box, field, listed, fallback_list] {
    while (box->count() > listed) box->removeItem(box->count() - 1);
    const QVariant value = ToQVariant(source_.Get(field));
    int index = -1;
    // The field value is matched against the fixed items' data. Null matches none and leaves the
    // box blank at index -1.
    for (int i = 0; i < listed && index < 0; ++i) {
      if (!value.isNull() && box->itemData(i) == value) index = i;
    }
    // A value the list does not hold is appended with its text from the fallback list and then
    // selected. For example, with three listed items, the extra item lands at index 3.
    if (index < 0 && !value.isNull() && fallback_list != nullptr) {
      box->addItem(EditText(EditRepositoryItem(fallback_list), value), value);
      index = listed;
    }
    box->setCurrentIndex(index);
  });
  connect(box, &QComboBox::activated, this, [this, box, field](int index) {
    const data::FieldDef* def = source_.Field(field);
    // activated fires only on a user's choice, and the item's data is converted to the field's
    // type before it is written.
    if (def != nullptr) Write(field, FromQVariant(box->itemData(index), def->type));
  });
  return box;
}

QComboBox* RowBinder::FreeTextBox(const char* field) {
  auto* box = new QComboBox;
  box->setObjectName(QString("cbo") + field);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  if (const data::FieldDef* def = source_.Field(field); def != nullptr && def->size > 0)
    box->lineEdit()->setMaxLength(def->size);
  return box;
}

QComboBox* RowBinder::Suggested(const char* field, const char* list) {
  QComboBox* box = FreeTextBox(field);
  const EditList& entries = EditRepositoryItem(list);
  for (const EditValue& entry : entries.values) box->addItem(EditText(entries, entry.value), entry.value);
  Bind(field, [this, box, field] {
    const QString value = StringOf(source_.Get(field));
    const int index = box->findData(value);
    box->setCurrentIndex(index);
    // The stored string is matched against item data. A match shows that item's text; otherwise
    // the raw stored value shows as free text.
    box->setEditText(index >= 0 ? box->itemText(index) : value);
  });
  const auto take = [this, box, field] {
    const QString text = box->currentText().trimmed();
    const int index = box->findText(text);
    // Typed text equal to an item's text stores that item's data value; any other text is stored
    // as typed, trimmed, with empty text stored as Null.
    Write(field, TextValue(index >= 0 ? box->itemData(index).toString() : text));
  };
  connect(box, &QComboBox::activated, this, take);
  connect(box->lineEdit(), &QLineEdit::editingFinished, this, take);
  return box;
}

QComboBox* RowBinder::Lookup(const char* field, ServerList& list, const char* key_field, const char* text_field,
                             const char* name_field, std::function<void(const std::string&)> new_text) {
  auto* box = new QComboBox;
  box->setObjectName(QString("cbo") + field);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  // The list is loaded before its model is attached; a failed load raises out of Lookup.
  list.Require();
  ListTableModel& model = list.Model();
  box->setModel(&model);
  box->setModelColumn(std::max(0, model.FieldColumn(text_field)));
  auto* choice = new RowChoice(*box);
  // A key the list does not offer (an archived user, one without the right the list asks) shows
  // by the name the row carries, or by the row's text it was chosen by.
  struct Chosen {
    data::Value key;
    QString text;
  };
  // The closures for showing and taking share one Chosen through this shared pointer.
  auto chosen = std::make_shared<Chosen>();
  const auto show = [this, box, field, &model, key_field, name_field, choice, chosen] {
    const data::Value key = source_.Get(field);
    int row = -1;
    // The key is found by a linear scan of the list; a Null key matches no row.
    for (int r = 0; r < model.rowCount() && !key.IsNull() && row < 0; ++r) {
      if (model.Value(r, key_field) == key) row = r;
    }
    box->setCurrentIndex(row);
    if (row < 0) {
      // A key missing from the list shows by the text it was chosen by, when it is the one last
      // chosen. Otherwise it shows by the row's name field, when one is given, and otherwise it
      // shows blank.
      box->setEditText(key.IsNull()            ? QString()
                       : key == chosen->key    ? chosen->text
                       : name_field != nullptr ? StringOf(source_.Get(name_field))
                                               : QString());
    }
    choice->Shown();
  };
  Bind(field, show);
  // When the list reloads, the box is shown again from the row's key. showing_ is raised as in
  // Show, so nothing done meanwhile is written back.
  connect(&model, &QAbstractItemModel::modelReset, box, [this, show] {
    showing_ = true;
    show();
    showing_ = false;
  });
  // The row chosen, never the first of a name several rows share; such a name keeps the value,
  // and so does leaving the box as it shows (a key it shows by name, or blank).
  const auto take = [this, box, field, &model, key_field, new_text, show, choice, chosen] {
    const QString text = box->currentText().trimmed();
    const int row = choice->Row();
    if (row >= 0) {
      chosen->key = model.Value(row, key_field);
      chosen->text = box->itemText(row);
      Write(field, chosen->key);
    } else if (choice->Untouched()) {
      return;
    } else if (text.isEmpty()) {
      Write(field, data::Value());
      return;
    } else if (new_text && RowShowing(model, box->modelColumn(), text) < 0) {
      new_text(text.toStdString());
    }
    // Re-showing after taking a row, or after unmatched text, makes the box show exactly what the
    // row now holds.
    showing_ = true;
    show();
    showing_ = false;
  };
  connect(box, &QComboBox::activated, this, take);
  connect(box->lineEdit(), &QLineEdit::editingFinished, this, take);
  return box;
}

QComboBox* RowBinder::TextList(const char* field, ServerList& list, const char* list_field,
                               std::function<void(const std::string&)> new_text) {
  QComboBox* box = FreeTextBox(field);
  list.Require();
  ListTableModel& model = list.Model();
  box->setModel(&model);
  box->setModelColumn(std::max(0, model.FieldColumn(list_field)));
  const auto show = [this, box, field] {
    const QString text = StringOf(source_.Get(field));
    // The row whose text matches, ignoring case, is selected. The edit text is then set to the
    // stored text exactly, so its case is kept.
    box->setCurrentIndex(RowShowing(*static_cast<ListTableModel*>(box->model()), box->modelColumn(), text));
    box->setEditText(text);
  };
  Bind(field, show);
  connect(&model, &QAbstractItemModel::modelReset, box, [this, show] {
    showing_ = true;
    show();
    showing_ = false;
  });
  const auto take = [this, box, field, &model, new_text] {
    const QString text = box->currentText().trimmed();
    // new_text hears of non-empty text the list lacks before that text is written. The field
    // stores the typed text either way.
    if (!text.isEmpty() && RowShowing(model, box->modelColumn(), text) < 0 && new_text) new_text(text.toStdString());
    Write(field, TextValue(text));
  };
  connect(box, &QComboBox::activated, this, take);
  connect(box->lineEdit(), &QLineEdit::editingFinished, this, take);
  return box;
}

}  // namespace vex::client
