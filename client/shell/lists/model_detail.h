// A list model as a detail table of a record: the grid and the item windows that show the rows
// edit the model, and the record sends its changes with its own in one call.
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
