// The stock changes of a miscellany item on its window's tables: the item's "Total" (units owned,
// loaned ones included), its loans, and the count of loaned units the window keeps beside them.
// Each change is checked whole before any value changes, so a count that would leave 32 bits
// changes nothing; nothing reaches the server until the item is saved.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/record_item.h"

namespace vex::client {

struct LoanDetails {
  std::int32_t units = 0;
  QString loaned_to;
  std::optional<QDate> due;
};

class MiscellanyStock {
 public:
  MiscellanyStock(RecordItem& item, ListTableModel& loans) : item_(item), loans_(loans) {}

  std::int32_t Total() const;
  std::int32_t InUse() const { return in_use_; }
  std::int64_t Available() const { return std::int64_t{Total()} - in_use_; }
  // The loaned units as the server counted them when the item was read.
  void SetInUse(std::int32_t in_use) { in_use_ = in_use; }

  void Restock(std::int32_t units);
  void WriteOffStock(std::int32_t units);
  // A new loan row, posted.
  void Lend(const LoanDetails& loan);
  // Units back from the loan row: the row goes when all of them are back.
  void Return(int loan_row, std::int32_t units);
  // The loans are written off: their units leave the stock and the rows go.
  void WriteOffLoans(std::vector<int> loan_rows);
  // "UsageCount" of the loan row (Null counts 0).
  std::int32_t LoanUnits(int loan_row) const;

 private:
  void SetTotal(std::int32_t total);

  RecordItem& item_;
  ListTableModel& loans_;
  std::int32_t in_use_ = 0;
};

}  // namespace vex::client
