/*
 * Binds line and memo editors to fields of a table's first row. Show copies each field into its
 * editor, and each edit the user makes is written straight back with Set. Every editor is kept in
 * bound_ with its label, caption and hint, which SetReadOnly, Show and Retranslate walk. Show
 * raises showing_ so that a memo's textChanged, which fires for text set by code too, does not
 * write the shown value back; a line editor listens to textEdited, which fires only for the user's
 * edits.
 */
#include "client/shell/windows/field_editors.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "vex/lib/text.h"

namespace vex::client {

// Only strings count; a string that lib::IsBlank calls blank does not, nor does a null or a
// number.
bool HoldsText(const data::Value& value) { return value.Holds<std::string>() && !lib::IsBlank(value.AsString()); }

QString FieldText(const data::ClientTable& table, const std::string& field) {
  if (table.RowCount() == 0) return {};
  const data::Value& value = table.Get(0, field);
  // Integers are checked first and given as decimal digits, e.g. 42 gives "42"; any other value
  // that is not a string gives an empty text.
  if (value.IsInteger()) return QString::number(value.AsInt64());
  return value.Holds<std::string>() ? QString::fromStdString(value.AsString()) : QString();
}

FieldEditors::FieldEditors(data::ClientTable& table, const char* context, QObject* parent)
    : QObject(parent), table_(table), context_(context) {}

void FieldEditors::Bind(QFormLayout& form, QWidget* editor, std::string field, const char* caption,
                        const char* hint) {
  auto* label = new QLabel;
  // The label stays empty until Retranslate gives it its caption; the buddy lets the caption's
  // shortcut move the focus to the editor.
  label->setBuddy(editor);
  form.addRow(label, editor);
  bound_.push_back({editor, label, std::move(field), caption, hint});
}

QLineEdit* FieldEditors::Line(QFormLayout& form, const char* editor, std::string field, const char* caption,
                              int max_length, const char* hint) {
  auto* line = new QLineEdit;
  line->setObjectName(editor);
  line->setMaxLength(max_length);
  // The lambda captures a copy of field before Bind takes it by move, so the copy it writes to
  // keeps the field's name.
  connect(line, &QLineEdit::textEdited, this, [this, field](const QString& text) { Write(field, text); });
  Bind(form, line, std::move(field), caption, hint);
  return line;
}

QPlainTextEdit* FieldEditors::Memo(QFormLayout& form, const char* editor, std::string field, const char* caption,
                                   const char* hint) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(editor);
  memo->setTabChangesFocus(true);
  // A memo tells no edit apart from a change made by Show: the flag does.
  connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, field] {
    if (!showing_) Write(field, memo->toPlainText());
  });
  Bind(form, memo, std::move(field), caption, hint);
  return memo;
}

void FieldEditors::Write(const std::string& field, const QString& text) {
  // With no rows loaded, what is typed is stored nowhere.
  if (table_.RowCount() > 0) table_.Set(0, field, data::Value(text.toStdString()));
}

void FieldEditors::SetReadOnly(bool read_only) {
  for (const Bound& bound : bound_) {
    if (auto* line = qobject_cast<QLineEdit*>(bound.editor)) {
      line->setReadOnly(read_only);
    } else {
      // Only Line and Memo call Bind, so an editor that is not a QLineEdit is a QPlainTextEdit.
      static_cast<QPlainTextEdit*>(bound.editor)->setReadOnly(read_only);
    }
  }
}

void FieldEditors::Show() {
  showing_ = true;
  for (const Bound& bound : bound_) {
    const QString text = FieldText(table_, bound.field);
    if (auto* line = qobject_cast<QLineEdit*>(bound.editor)) {
      line->setText(text);
      // setText leaves the cursor at the end; moving it to 0 shows the start of a long text.
      line->setCursorPosition(0);
    } else {
      static_cast<QPlainTextEdit*>(bound.editor)->setPlainText(text);
    }
  }
  showing_ = false;
}

void FieldEditors::Retranslate() {
  for (const Bound& bound : bound_) {
    // The captions and hints are kept untranslated, so each language change translates them again
    // under context_.
    bound.label->setText(QCoreApplication::translate(context_, bound.caption));
    if (bound.hint != nullptr) bound.editor->setToolTip(QCoreApplication::translate(context_, bound.hint));
  }
}

}  // namespace vex::client
