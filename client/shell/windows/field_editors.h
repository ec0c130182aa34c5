// Editors bound to the fields of a record's table: each shows its field of the first row and
// writes what the user types back into the table, so that the window keeps no copy of the data
// and the table's change log is the window's changes. Captions and hints follow the language.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "vex/data/client_table.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vex::client {

// The field of the table's first row as text: empty for a null, a field that is neither text nor
// an integer, or a table without rows.
QString FieldText(const data::ClientTable& table, const std::string& field);
// Whether the value is a text that is no blank (lib::IsBlank), as the server judges a name.
bool HoldsText(const data::Value& value);

class FieldEditors : public QObject {
  Q_OBJECT
 public:
  // The table outlives the editors; `context` translates the captions and hints given below.
  FieldEditors(data::ClientTable& table, const char* context, QObject* parent);

  // A line or memo editor of the field, added to the form under its caption.
  QLineEdit* Line(QFormLayout& form, const char* editor, std::string field, const char* caption, int max_length,
                  const char* hint = nullptr);
  QPlainTextEdit* Memo(QFormLayout& form, const char* editor, std::string field, const char* caption,
                       const char* hint = nullptr);

  // Puts each field's value into its editor (empty before anything is loaded).
  void Show();
  // The values shown without being changeable.
  void SetReadOnly(bool read_only);
  void Retranslate();

 private:
  struct Bound {
    QWidget* editor;
    QLabel* label;
    std::string field;
    const char* caption;
    const char* hint;
  };
  void Bind(QFormLayout& form, QWidget* editor, std::string field, const char* caption, const char* hint);
  void Write(const std::string& field, const QString& text);

  data::ClientTable& table_;
  const char* context_;
  std::vector<Bound> bound_;
  bool showing_ = false;
};

}  // namespace vex::client
