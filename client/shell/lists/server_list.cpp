#include "client/shell/lists/server_list.h"

#include <variant>

#include "client/shell/lists/table_fields.h"
#include "client/shell/session/responsive_channel.h"
#include "vex/lib/temp_id.h"

namespace vex::client {

data::Dataset* FirstDataset(data::DataStream& stream) {
  for (data::StreamEntry& entry : stream.Entries()) {
    if (auto* dataset = std::get_if<data::Dataset>(&entry)) return dataset;
  }
  return nullptr;
}

ServerList::ServerList(ListDefinition definition, ServerAccess& access, const ResultCheck& check,
                       lib::ListStateStore* store)
    : definition_(std::move(definition)),
      access_(access),
      check_(check),
      model_(definition_.dataset),
      subscriber_(definition_.subscriber, store) {
  subscriber_.SetDataset(&model_);
  subscriber_.SetKeyField(definition_.key_field);
  subscriber_.SetDefaultPageSize(definition_.page_size);
  subscriber_.SetPageSize(definition_.page_size);
  subscriber_.SetOrderBy(definition_.order_by);
  subscriber_.FinishSetUp();
  model_.SetSubscriber(&subscriber_);
  if (definition_.way == LoadWay::kReopened) {
    model_.on_reopen = [this] { Load(); };
  } else {
    subscriber_.on_refresh = [this] { Load(); };
  }
}

PageRequest ServerList::NextRequest() const {
  return {subscriber_.CurrentPage(), subscriber_.PageSize(), subscriber_.OrderBy(), subscriber_.FilterCriteria()};
}

bool ServerList::ForThisUser() const {
  return definition_.modules == 0 || lib::HasAnyModule(*access_.CurrentUser().Access, definition_.modules);
}

void ServerList::Require() {
  if (!ForThisUser()) return;
  subscriber_.EnsureLoaded();
  if (!subscriber_.Loaded() || !model_.IsOpen())
    throw RefusalTold("The list " + definition_.subscriber + " could not be loaded");
}

void ServerList::Load() {
  if (!ForThisUser()) return;
  std::int32_t total = subscriber_.TotalRecords();
  data::DataStream stream;
  data::Dataset* rows = nullptr;
  // A reload that fails keeps the rows it had, and its total with them; the user is told why
  // here, once, since the list's refresh tells nobody.
  try {
    contract::TResultCode code{};
    BinaryAnswer answer;
    for (bool asked_again = false;; asked_again = true) {
      const std::string token = access_.Token();
      answer = definition_.fetch(access_.Service(), token, NextRequest(), total, code);
      if (check_(code)) break;
      // Refused (and told by the check) for a session that a new one has replaced since, as
      // when the user logs on again on being told: asked once more under it, so that the rows
      // are those of what the list now asks for (a node chosen meanwhile), not the last ones.
      if (asked_again || access_.Token() == token) {
        if (definition_.way == LoadWay::kPagedClosedFirst) model_.Close();
        return;
      }
      // The user who logged on may be another one, without the list's rights.
      if (!ForThisUser()) {
        model_.Close();
        return;
      }
    }
    stream = DecodedStream(answer);
    rows = FirstDataset(stream);
    if (rows == nullptr) throw ServerError("The server sent no rows for the list " + definition_.subscriber);
  } catch (const CallAbandoned&) {
    throw;  // the program is closing
  } catch (const std::exception& failure) {
    check_.Tell(failure);
    throw;
  }
  ApplyTableFields(definition_.subscriber, *rows);
  // The total first: whoever the loaded rows wake (the paging bar) reads it.
  if (definition_.total == ListTotal::kReported) subscriber_.SetTotalRecords(total);
  if (definition_.total == ListTotal::kRowsRead) subscriber_.SetTotalRecords(static_cast<std::int32_t>(rows->rows.size()));
  model_.Load(*rows);
}

void ServerList::Forget() {
  model_.Close();
  subscriber_.SetCurrentPage(1);
  subscriber_.SetTotalRecords(0);
  subscriber_.SetFilterCriteria(nullptr);
}

void ServerList::AppendNew() {
  const data::Fields& fields = model_.Table().GetFields();
  data::Row values = NewRowValues(definition_.subscriber, fields);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (fields[f].IsKey() && fields[f].type == data::FieldType::kInt32 && values[f].IsNull()) values[f] = lib::NewTempId();
  }
  model_.Append(std::move(values));
}

bool ServerList::ApplyUpdates() {
  if (model_.IsEditing()) model_.Post();
  if (!definition_.update) throw ServerError("The list " + definition_.subscriber + " is not changed here");
  if (!SendChanges({&model_.Table()}, access_, check_, definition_.update)) return false;
  subscriber_.EditEnded();
  return true;
}

}  // namespace vex::client
