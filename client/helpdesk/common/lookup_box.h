// A drop-down over the rows of a desk list: each entry stands for its row's integer key and its
// drop-down shows chosen fields as columns without a header (dates as short dates).
#pragma once

#include <QComboBox>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/lists/list_table_model.h"

class QStandardItemModel;

namespace vex::client {

class LookupBox : public QComboBox {
  Q_OBJECT

 public:
  struct Column {
    const char* field;
    int width;
  };
  // The box shows the first column; `keys_descending` orders the entries by key, highest first,
  // else they keep the list's order.
  LookupBox(std::string key_field, std::vector<Column> columns, bool keys_descending = false,
            QWidget* parent = nullptr);

  // The entries from the list's rows; the key chosen before stays chosen, shown as before when
  // the list no longer holds it.
  void Load(const ListTableModel& rows);
  std::optional<std::int32_t> Key() const;
  // Chooses the entry of the key; a key without an entry gets one showing `absent` (the key
  // itself when that is empty: a call's number); none leaves no choice.
  void SetKey(std::optional<std::int32_t> key, const QString& absent = {});

 signals:
  // The user chose an entry.
  void KeyChosen(std::optional<std::int32_t> key);

 private:
  std::string key_field_;
  std::vector<Column> columns_;
  bool keys_descending_;
  QStandardItemModel* rows_;
};

}  // namespace vex::client
