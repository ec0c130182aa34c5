/*
 * Holds a client-side copy of a dataset together with a log of its pending changes. Rows carry
 * handles drawn from a counter that keeps growing, so a log entry keeps finding its row after
 * other rows are deleted. Insert, Set and Delete keep at most one insert or update per row;
 * BuildDelta turns the log into a Delta and marks each entry sent. MergeProcessed then takes the
 * server's answer: it keeps failed entries with their message, copies applied values back, and
 * carries a server-assigned key into linked detail tables. CancelChanges undoes the whole log.
 */
#include "vex/data/client_table.h"

#include <algorithm>

#include "vex/data/errors.h"
#include "vex/data/names.h"

namespace vex::data {

// Handles continue from next_handle_ rather than restarting, so a handle is never reused across
// loads.
void ClientTable::Load(const Dataset& dataset) {
  fields_ = dataset.fields;
  rows_.clear();
  log_.clear();
  for (const Row& row : dataset.rows) rows_.push_back({next_handle_++, row});
}

void ClientTable::LoadFrom(const DataStream& stream) {
  const Dataset* dataset = stream.FindDataset(name_);
  if (dataset == nullptr) throw DataError("The stream holds no dataset \"" + name_ + "\"");
  Load(*dataset);
}

const Value& ClientTable::Get(std::size_t row, std::string_view field) const {
  return RowValues(row)[Index(field)];
}

// Equality compares kinds too: an int32 5 does not match an int64 5, so the searched value should
// already have the field's type.
std::optional<std::size_t> ClientTable::Locate(std::string_view field, const Value& value) const {
  const std::size_t column = Index(field);
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].values[column] == value) return r;
  }
  return std::nullopt;
}

std::size_t ClientTable::KeyIndex() const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].IsKey()) return i;
  }
  return Index("Id");
}

namespace {
// The pending insert or update of a row (a row has at most one).
template <typename Log>
auto FindChangeOfRow(Log& log, std::uint64_t handle) -> decltype(log.data()) {
  // Deletes are skipped, so a row's pending insert or update is never confused with a delete
  // entry.
  for (auto& change : log) {
    if (change.row == handle && change.kind != ChangeKind::kDelete) return &change;
  }
  return nullptr;
}
}  // namespace

ClientTable::LoggedChange* ClientTable::ChangeOfRow(std::uint64_t handle) { return FindChangeOfRow(log_, handle); }

const ClientTable::LoggedChange* ClientTable::ChangeOfRow(std::uint64_t handle) const {
  return FindChangeOfRow(log_, handle);
}

ClientTable::RowRecord* ClientTable::RowOf(std::uint64_t handle) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const RowRecord& r) { return r.handle == handle; });
  return it == rows_.end() ? nullptr : &*it;
}

// Values are converted to the field types before being stored; the logged old values are all null,
// since the row had none.
std::size_t ClientTable::Insert(Row values) {
  if (values.size() != fields_.size()) {
    throw DataError("A new row of \"" + name_ + "\" needs " + std::to_string(fields_.size()) + " values");
  }
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = values[i].ConvertedTo(fields_[i].type);
  rows_.push_back({next_handle_++, std::move(values)});
  log_.push_back({next_change_id_++, ChangeKind::kInsert, rows_.back().handle, Row(fields_.size()), "", false});
  return rows_.size() - 1;
}

void ClientTable::Set(std::size_t row, std::string_view field, Value value) {
  RowRecord& record = rows_.at(row);
  const std::size_t column = Index(field);
  Value converted = value.ConvertedTo(fields_[column].type);
  // Only a row's first edit is logged, with a snapshot of the row taken before that edit; a row
  // already pending insert or update logs nothing more. A field marked not-sent changes the row
  // without logging.
  if (ChangeOfRow(record.handle) == nullptr && !fields_[column].IsNotSent()) {
    log_.push_back({next_change_id_++, ChangeKind::kUpdate, record.handle, record.values, "", false});
  }
  record.values[column] = std::move(converted);
}

void ClientTable::Delete(std::size_t row) {
  // A copy, since the erase below would leave a reference dangling.
  const RowRecord record = rows_.at(row);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  LoggedChange* change = ChangeOfRow(record.handle);
  if (change == nullptr) {
    log_.push_back({next_change_id_++, ChangeKind::kDelete, record.handle, record.values, "", false});
  } else if (change->kind == ChangeKind::kInsert) {
    // The server never saw the row: nothing to send.
    log_.erase(log_.begin() + (change - log_.data()));
  } else {
    change->kind = ChangeKind::kDelete;  // keeps the values the row had when loaded
  }
}

// Changes the row without logging, so the value is never sent.
void ClientTable::SetLocal(std::size_t row, std::string_view field, Value value) {
  const std::size_t column = Index(field);
  rows_.at(row).values[column] = value.ConvertedTo(fields_[column].type);
}

// Handles grow in load order, so a deleted row goes back before the first row loaded after it.
void ClientTable::CancelChanges() {
  // Walks newest first, so the entries are undone in the reverse of the order they were logged.
  for (auto change = log_.rbegin(); change != log_.rend(); ++change) {
    if (change->kind == ChangeKind::kDelete) {
      const auto place = std::find_if(rows_.begin(), rows_.end(), [&](const RowRecord& r) { return r.handle > change->row; });
      rows_.insert(place, {change->row, change->old_values});
      continue;
    }
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const RowRecord& r) { return r.handle == change->row; });
    // A row missing for an insert or update has nothing left to undo.
    if (row == rows_.end()) continue;
    if (change->kind == ChangeKind::kInsert)
      rows_.erase(row);
    else
      row->values = change->old_values;
  }
  log_.clear();
}

// Every entry is marked sent. A delete sends null new values; not-sent fields take the logged old
// values, so for an insert they travel as null.
Delta ClientTable::BuildDelta() {
  Delta delta{name_, fields_, {}};
  for (LoggedChange& logged : log_) {
    logged.sent = true;
    const RowRecord* row = logged.kind == ChangeKind::kDelete ? nullptr : RowOf(logged.row);
    Row new_values = row != nullptr ? row->values : Row(fields_.size());
    if (row != nullptr) {
      for (std::size_t f = 0; f < fields_.size(); ++f) {
        if (fields_[f].IsNotSent()) new_values[f] = logged.old_values[f];
      }
    }
    delta.changes.push_back({logged.id, logged.kind, ChangeStatus::kPending, "", logged.old_values, std::move(new_values)});
  }
  return delta;
}

void ClientTable::ReplaceReferences(std::string_view field, const Value& from, const Value& to) {
  const std::size_t column = Index(field);
  // Converted once to the field's type, then written to every matching row.
  const Value converted = to.ConvertedTo(fields_[column].type);
  for (RowRecord& row : rows_) {
    if (row.values[column] == from) row.values[column] = converted;
  }
}

void ClientTable::MergeProcessed(const Delta& processed) {
  if (log_.empty()) return;  // nothing sent; a read-only table may have no key at all
  const std::size_t key = KeyIndex();
  std::vector<LoggedChange> kept;
  for (LoggedChange& logged : log_) {
    auto answer = std::find_if(processed.changes.begin(), processed.changes.end(),
                               [&](const Change& c) { return c.id == logged.id; });
    // An entry logged after BuildDelta was not in that delta and stays as it is.
    if (!logged.sent) {
      kept.push_back(std::move(logged));
    } else if (answer != processed.changes.end() && answer->status == ChangeStatus::kFailed) {
      logged.message = answer->message;
      logged.sent = false;
      kept.push_back(std::move(logged));
    } else if (answer != processed.changes.end() && logged.kind != ChangeKind::kDelete) {
      RowRecord* row = RowOf(logged.row);
      if (row == nullptr) continue;
      const Value old_key = row->values[key];
      for (std::size_t f = 0; f < processed.fields.size(); ++f) {
        if (auto column = FindField(fields_, processed.fields[f].name)) {
          row->values[*column] = answer->new_values[f].ConvertedTo(fields_[*column].type);
        }
      }
      const Value& new_key = row->values[key];
      // A negative integer key replaced by the server's, say -1 by 42, is rewritten in every
      // linked detail table, turning -1 in its link field into 42.
      if (old_key != new_key && old_key.IsInteger() && old_key.AsInt64() < 0) {
        for (const DetailLink& link : details_) link.table->ReplaceReferences(link.field, old_key, new_key);
      }
    }
  }
  log_ = std::move(kept);
}

std::string ClientTable::RowMessage(std::size_t row) const {
  const LoggedChange* change = ChangeOfRow(rows_.at(row).handle);
  return change == nullptr ? "" : change->message;
}

std::vector<std::string> ClientTable::FailureMessages() const {
  std::vector<std::string> messages;
  for (const LoggedChange& change : log_) {
    if (!change.message.empty()) messages.push_back(change.message);
  }
  return messages;
}

// Only a pointer is kept: the detail table must outlive this one for as long as MergeProcessed may
// run.
void ClientTable::LinkDetail(ClientTable& detail, std::string field) {
  details_.push_back({&detail, std::move(field)});
}

}  // namespace vex::data
