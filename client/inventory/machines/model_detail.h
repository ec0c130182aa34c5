// A table's model as a detail of a record (a machine's devices, an item's loans): the record's
// answer fills it and its posted changes go in the record's one call.
#pragma once

#include "client/shell/lists/list_table_model.h"
#include "client/shell/session/record_item.h"

namespace vex::client {

class ModelDetail : public RecordDetail {
 public:
  explicit ModelDetail(ListTableModel& model) : model_(model) {}
  data::ClientTable& Table() override { return model_.Table(); }
  void Load(const data::Dataset& rows) override { model_.Load(rows); }
  bool Editing() const override { return model_.State() != EditState::kBrowse; }
  void Post() override { model_.Post(); }

 private:
  ListTableModel& model_;
};

}  // namespace vex::client
