// The client side of a dataset (standard C++; the Qt model adapter lives with the client): rows
// loaded from a stream, edits kept in a change log, the log sent as a delta, and the processed
// delta merged back. Rows are known by their key field (the field flagged as key, else "Id").
// Fields flagged not sent change locally only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/dataset.h"
#include "vex/data/stream.h"

namespace vex::data {

class ClientTable {
 public:
  explicit ClientTable(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const Fields& GetFields() const { return fields_; }

  // Replaces fields and rows; the change log starts empty.
  void Load(const Dataset& dataset);
  // The dataset of this table's name (without regard to case); DataError when the stream has none.
  void LoadFrom(const DataStream& stream);

  std::size_t RowCount() const { return rows_.size(); }
  const Row& RowValues(std::size_t row) const { return rows_.at(row).values; }
  const Value& Get(std::size_t row, std::string_view field) const;
  std::optional<std::size_t> Locate(std::string_view field, const Value& value) const;

  // Edits; values are converted to the field's type (DataError when they do not fit). A new
  // row takes its key from the caller (a temporary negative id until the server gives one).
  std::size_t Insert(Row values);
  void Set(std::size_t row, std::string_view field, Value value);
  void Delete(std::size_t row);
  // A value shown until the next load and never sent (a local mark such as "read").
  void SetLocal(std::size_t row, std::string_view field, Value value);

  bool HasChanges() const { return !log_.empty(); }
  // Back to the rows as loaded or last merged: new rows go, edited rows take their old values
  // and deleted rows return to their places.
  void CancelChanges();
  // The logged changes in the order they were first made, with full old and new values.
  Delta BuildDelta();
  // Applies what the server answered for the last delta built: applied changes take the
  // server's values (a temporary id replaced also in the linked detail rows that point at it),
  // failed ones stay pending with their message, and sent changes the answer left out count as
  // applied. Assumes no edits between BuildDelta and the merge.
  void MergeProcessed(const Delta& processed);

  // The message of the row's failed change, empty when it has none.
  std::string RowMessage(std::size_t row) const;
  // The messages of every failed change still pending, deleted rows included.
  std::vector<std::string> FailureMessages() const;

  // When this table's key of a new row is replaced, `field` of the detail's rows follows.
  void LinkDetail(ClientTable& detail, std::string field);

 private:
  struct RowRecord {
    std::uint64_t handle;
    Row values;
  };
  struct LoggedChange {
    std::int32_t id;
    ChangeKind kind;
    std::uint64_t row;  // handle of the row; deleted rows keep only old_values
    Row old_values;
    std::string message;
    bool sent = false;
  };
  struct DetailLink {
    ClientTable* table;
    std::string field;
  };

  std::size_t Index(std::string_view field) const { return FieldIndex(fields_, field, name_); }
  std::size_t KeyIndex() const;
  LoggedChange* ChangeOfRow(std::uint64_t handle);
  const LoggedChange* ChangeOfRow(std::uint64_t handle) const;
  RowRecord* RowOf(std::uint64_t handle);
  void ReplaceReferences(std::string_view field, const Value& from, const Value& to);

  std::string name_;
  Fields fields_;
  std::vector<RowRecord> rows_;
  std::vector<LoggedChange> log_;
  std::vector<DetailLink> details_;
  std::uint64_t next_handle_ = 1;
  std::int32_t next_change_id_ = 1;
};

}  // namespace vex::data
