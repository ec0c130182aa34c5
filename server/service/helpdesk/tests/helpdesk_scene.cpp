/*
 * Support for the help desk's tests, built on one served service. HelpDeskScene writes rows
 * straight into its database with SQL text and reads back the first value of a statement,
 * bypassing the service. CallsAtOneRow makes several service calls meet at one help call. One
 * connection keeps that call's row locked in an open transaction, and each call runs on its own
 * thread and client. A second connection polls for sessions waiting on a lock. Answers commits and
 * collects the results. The free functions build portal requests and deltas, and read datasets
 * from answers.
 */
#include "server/service/helpdesk/tests/helpdesk_scene.h"

#include "server/schema/tests/test_database.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

// A change's id is one more than the number of changes already in the delta, so a delta holding
// three changes gets id 4 next. Both value rows are sized to the field count, so fields nobody
// names keep a default-constructed value.
data::Change NewChange(const data::Delta& delta, data::ChangeKind kind) {
  data::Change change;
  change.id = static_cast<std::int32_t>(delta.changes.size()) + 1;
  change.kind = kind;
  change.old_values.resize(delta.fields.size());
  change.new_values.resize(delta.fields.size());
  return change;
}

// Each pair is placed at its field's position in the delta's fields. A field named twice keeps the
// later value.
void Fill(const data::Delta& delta, data::Row& row, const FieldValues& values) {
  for (const auto& [field, value] : values) row[data::FieldIndex(delta.fields, field, delta.name)] = value;
}

}  // namespace

// Runs on the service's catalog directly, not through the service, so it sees and changes rows
// without any of the service's checks.
std::string HelpDeskScene::Value(const std::string& sql) const { return QueryValue(served_.Catalog(), sql); }

std::int32_t HelpDeskScene::AddCall(const std::string& subject, int status, std::int32_t assignee,
                                    const std::string& email) {
  // Subject and email go between quotes as they are, so they must hold no single quote. An
  // assignee of 0 becomes NULL, and Number parses the returned Id.
  return Number("INSERT INTO qmHelpcalls (Subject, Status, AssignedToId, CustomerEmail) VALUES ('" + subject + "', " +
                std::to_string(status) + ", " + (assignee == 0 ? "NULL" : std::to_string(assignee)) + ", '" + email +
                "') RETURNING Id");
}

std::int32_t HelpDeskScene::AddMessage(std::int32_t call, const std::string& subject, int status) {
  return Number("INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Status, DateReceived) VALUES (-1, " +
                std::to_string(call) + ", '" + subject + "', " + std::to_string(status) +
                ", LOCALTIMESTAMP) RETURNING Id");
}

// The function is created or replaced, so several tables can share it. A second call for the same
// table fails, because the trigger name already exists on it.
void HelpDeskScene::Refuse(const std::string& table) {
  Value("CREATE OR REPLACE FUNCTION refuse_insert() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE 'inserts refused'; END $$");
  Value("CREATE TRIGGER refuse_insert BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse_insert()");
}

// The fields come from the service's own schema answer, so changes built on the delta use the
// field order the server expects.
data::Delta HelpDeskScene::EmptyDelta(const std::string& dataset) {
  const data::DataStream schema = Decoded(Service().GetDatasetSchema(dataset));
  const data::Dataset* fields = schema.FindDataset(dataset);
  if (fields == nullptr) throw std::runtime_error("no schema for " + dataset);
  return {dataset, fields->fields, {}};
}

CallsAtOneRow::CallsAtOneRow(HelpDeskScene& scene, std::int32_t call)
    : url_(scene.Served().Host().Url()),
      holder_(schema::testing::On(scene.Served().Catalog())),
      watcher_(schema::testing::On(scene.Served().Catalog())) {
  // The transaction stays open with the row locked until Answers commits it, so every call that
  // touches this row waits.
  holder_.ExecuteBatch("BEGIN; SELECT 1 FROM qmHelpcalls WHERE Id = " + std::to_string(call) + " FOR UPDATE");
}

// If Answers was never called, this releases the row so the pending calls can finish.
CallsAtOneRow::~CallsAtOneRow() {
  if (held_) Answers();
}

void CallsAtOneRow::Send(ServiceCall request) {
  // The URL and request are moved into the task, and each call gets its own client. The future
  // yields the call's refusal text.
  calls_.push_back(std::async(std::launch::async, [url = url_, request = std::move(request)] {
    ServiceClient client(url);
    return RefusalOf([&] { request(*client.proxy); });
  }));
  // Counts every session of this database that is waiting on a lock, run on the watcher because
  // the holder is busy inside its transaction.
  const std::string waiting =
      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
      "AND wait_event_type = 'Lock'";
  // Each poll waits up to 2 ms on the newest call, so the wait is bounded at about 4 s plus query
  // time. On the third Send it returns once three sessions wait, or as soon as the third call has
  // answered.
  for (int poll = 0; poll < 2000; ++poll) {
    if (std::stoul(schema::testing::QueryText(watcher_, waiting)) >= calls_.size() ||
        calls_.back().wait_for(std::chrono::milliseconds(2)) == std::future_status::ready)
      return;
  }
  // The failure is recorded but does not stop the test, and the call stays pending until Answers.
  ADD_FAILURE() << "the call neither waited nor answered";
}

std::vector<std::string> CallsAtOneRow::Answers() {
  // Cleared before committing so the destructor does not commit again.
  held_ = false;
  holder_.ExecuteBatch("COMMIT");
  std::vector<std::string> answers;
  // get blocks on each call in the order sent, so the answers line up with the Send calls.
  for (std::future<std::string>& call : calls_) answers.push_back(call.get());
  return answers;
}

std::unique_ptr<contract::TSupportRequestNew> PortalRequest(const std::string& email, const std::string& subject) {
  auto request = std::make_unique<contract::TSupportRequestNew>();
  request->CustomerType = "qmOrganizations";  // the server decides the type by the address
  request->CustomerName = "Carla Diaz";
  request->CustomerCompany = "Diaz Bakery";
  request->CustomerEmail = email;
  request->Subject = subject;
  request->Details = "The till does not print.";
  request->TimeZoneOffset = -60;
  return request;
}

std::unique_ptr<contract::TSupportRequestActivity> PortalFollowUp(std::int32_t call, const std::string& email,
                                                                  const std::string& details) {
  auto activity = std::make_unique<contract::TSupportRequestActivity>();
  activity->HelpcallId = call;
  activity->CustomerEmail = email;
  activity->Details = details;
  return activity;
}

// Only new values are filled. AddDelete below fills only old values, and the other side keeps its
// defaults.
void AddInsert(data::Delta& delta, const FieldValues& values) {
  data::Change change = NewChange(delta, data::ChangeKind::kInsert);
  Fill(delta, change.new_values, values);
  delta.changes.push_back(std::move(change));
}

void AddDelete(data::Delta& delta, const FieldValues& old_values) {
  data::Change change = NewChange(delta, data::ChangeKind::kDelete);
  Fill(delta, change.old_values, old_values);
  delta.changes.push_back(std::move(change));
}

data::Dataset DatasetIn(const std::unique_ptr<rpc::Binary>& answer, std::string_view name) {
  const data::DataStream stream = Decoded(answer);
  const data::Dataset* dataset = stream.FindDataset(name);
  if (dataset == nullptr) throw std::runtime_error("no dataset " + std::string(name) + " in the answer");
  // Returns a copy, because the decoded stream is local and a pointer into it would dangle.
  return *dataset;
}

data::Value Cell(const data::Dataset& dataset, std::size_t row, std::string_view field) {
  // Both lookups use at, so a missing row or position throws std::out_of_range.
  return dataset.rows.at(row).at(data::FieldIndex(dataset.fields, field, dataset.name));
}

std::vector<std::string> Column(const data::Dataset& dataset, std::string_view field) {
  std::vector<std::string> values;
  for (std::size_t row = 0; row < dataset.rows.size(); ++row) {
    const data::Value value = Cell(dataset, row, field);
    // Non-null values keep DescribeValue's text, which for strings is quoted, for example "Top"
    // with its quotes.
    values.push_back(value.IsNull() ? "NULL" : data::DescribeValue(value));
  }
  return values;
}

std::vector<std::string> FilledFields(const data::DataStream& history) {
  // Dereferenced without a check, so history must hold a Helpcalls dataset. The results run field
  // by field, then row by row, for example Subject="x".
  const data::Dataset& calls = *history.FindDataset("Helpcalls");
  std::vector<std::string> filled;
  for (const data::FieldDef& field : calls.fields) {
    for (const std::string& value : Column(calls, field.name)) {
      if (value != "NULL") filled.push_back(field.name + "=" + value);
    }
  }
  return filled;
}

}  // namespace vex::service::testing
