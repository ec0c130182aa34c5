// Editors bound to one row: each shows its field of the row and writes what the user changes
// back at once (the record window's row, or the row of a detail table an item window edits).
// A field changed by the user runs that field's own handler.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/inventory/machines/unit_formats.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/lists/server_list.h"
#include "client/shell/session/prompts.h"
#include "client/shell/session/record_item.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace vex::client {

class DateBox;
class ITUnitEdit;

// The row the editors show: empty values while there is none.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual bool HasRow() const = 0;
  virtual data::Value Get(const char* field) const = 0;
  virtual void Set(const char* field, const data::Value& value) = 0;
  // The field's definition; none when the row's table has no such field.
  virtual const data::FieldDef* Field(const char* field) const = 0;
};

// The record's own row.
class RecordRow : public RowSource {
 public:
  explicit RecordRow(RecordItem& item) : item_(item) {}
  bool HasRow() const override { return item_.Table().RowCount() > 0; }
  data::Value Get(const char* field) const override;
  void Set(const char* field, const data::Value& value) override { item_.Set(field, value); }
  const data::FieldDef* Field(const char* field) const override;

 private:
  RecordItem& item_;
};

// The row of a table's model whose key field holds the key given last (an appended row too).
class ModelRow : public RowSource {
 public:
  ModelRow(ListTableModel& model, const char* key_field) : model_(model), key_field_(key_field) {}
  void SetKey(std::int32_t key) { key_ = key; }
  std::int32_t Key() const { return key_; }
  int Row() const;
  ListTableModel& Model() const { return model_; }
  bool HasRow() const override { return Row() >= 0; }
  data::Value Get(const char* field) const override;
  void Set(const char* field, const data::Value& value) override;
  const data::FieldDef* Field(const char* field) const override;

 private:
  ListTableModel& model_;
  const char* key_field_;
  std::int32_t key_ = 0;
};

// A row of a table's model edited apart from the model: what the editors change is kept here
// until posted, so that windows editing rows of one model (a machine's component windows of every
// kind) keep their edits apart, and an edit the user refuses never reaches the model. A new row
// reaches the model only when posted.
class EditedRow : public RowSource {
 public:
  EditedRow(ListTableModel& model, const char* key_field) : row_(model, key_field) {}
  // The model's row of the key; the edits kept are dropped.
  void SetKey(std::int32_t key);
  // A new row of these values, its key field holding the key, appended to the model when posted.
  void SetNew(std::int32_t key, data::Row values);
  std::int32_t Key() const { return row_.Key(); }
  int Row() const { return row_.Row(); }
  ListTableModel& Model() const { return row_.Model(); }
  bool HasRow() const override { return new_row_.has_value() || row_.HasRow(); }
  data::Value Get(const char* field) const override;
  // Kept; a value that does not fit the field raises data::DataError and keeps nothing.
  void Set(const char* field, const data::Value& value) override;
  const data::FieldDef* Field(const char* field) const override { return row_.Field(field); }
  // Edits kept, or a new row not yet in the model.
  bool HasEdits() const { return new_row_.has_value() || !edits_.empty(); }
  void CancelEdits();
  // Writes the edits into the model's row, or appends the new row, and posts it; raises
  // data::DataError when the model refuses the row (a required field empty), keeping the edits.
  void PostEdits();

 private:
  ModelRow row_;
  std::optional<data::Row> new_row_;
  std::map<std::string, data::Value, std::less<>> edits_;
};

class RowBinder : public QObject {
  Q_OBJECT
 public:
  // What a write or a field's handler raises is shown through the prompts.
  RowBinder(RowSource& source, Prompts& prompts, QObject* parent = nullptr)
      : QObject(parent), source_(source), prompts_(prompts) {}

  RowSource& Source() const { return source_; }

  QLineEdit* Text(const char* field);
  QPlainTextEdit* Memo(const char* field);
  // Whole and decimal numbers; Null shows empty. A number of decimals is a RateEdit, showing
  // every digit it holds; an amount of money is a MoneyEdit.
  QSpinBox* Integer(const char* field);
  QLineEdit* Number(const char* field);
  DateBox* Date(const char* field, bool with_time = false);
  QCheckBox* Check(const char* field);
  ITUnitEdit* Units(const char* field, UnitKind kind);
  // The entries of the shared value list (edit repository); a stored value without an entry is
  // offered with the text of `fallback_list` when given.
  QComboBox* ValueList(const char* field, const char* list, const char* fallback_list = nullptr);
  // Free text with the entries of the value list (texts stored as their value) as suggestions.
  QComboBox* Suggested(const char* field, const char* list);
  // A row of the list: the field holds the row's `key_field`, the box shows its `text_field`; a
  // key the list does not hold shows the row's `name_field` when given (the name the server read
  // with the record), and stays while the box is left as it shows. A typed text that names no
  // row goes to `new_text` (the field keeps its value unless the handler sets it); without a
  // handler it is refused. Both load the list first when it is not loaded, raising RefusalTold
  // when that fails, so that no window shows a box of no rows.
  QComboBox* Lookup(const char* field, ServerList& list, const char* key_field, const char* text_field,
                    const char* name_field = nullptr, std::function<void(const std::string& text)> new_text = {});
  // A text the list suggests (found without regard to case) or any other typed text; a typed
  // text not in the list goes to `new_text` too.
  QComboBox* TextList(const char* field, ServerList& list, const char* list_field,
                      std::function<void(const std::string& text)> new_text = {});

  // The field's own handler, run after the user changed it.
  void OnChange(const char* field, std::function<void()> handler);
  // Every editor shows the row again.
  void Show();
  // Writes the value when it differs and runs the field's handler.
  void Write(const char* field, const data::Value& value);

 private:
  void Bind(const char* field, std::function<void()> show);
  // An editable box of free text as long as the field allows.
  QComboBox* FreeTextBox(const char* field);

  RowSource& source_;
  Prompts& prompts_;
  std::vector<std::function<void()>> shows_;
  std::map<std::string, std::function<void()>> handlers_;
  bool showing_ = false;
};

}  // namespace vex::client
