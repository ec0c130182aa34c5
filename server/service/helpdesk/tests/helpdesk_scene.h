// A served service with its administrator, and what the help desk's tests build on it: rows
// put in behind the service's back, and deltas as the help-call window sends them.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "server/service/tests/support/service_conversation.h"
#include "vex/data/connection.h"
#include "vex/data/stream.h"

namespace vex::service::testing {

using FieldValues = std::vector<std::pair<std::string, data::Value>>;

class HelpDeskScene {
 public:
  contract::IVexService& Service() { return served_.Service(); }
  const std::string& Token() const { return served_.AdminToken(); }
  std::int32_t AdminId() const { return served_.Admin().Id; }
  ServedService& Served() { return served_; }

  // The statement's first value, run on the database directly.
  std::string Value(const std::string& sql) const;
  std::int32_t Number(const std::string& sql) const { return std::stoi(Value(sql)); }

  // A help call opened now with that subject, status and assignee (0: none); its id.
  std::int32_t AddCall(const std::string& subject, int status = 0, std::int32_t assignee = 0,
                       const std::string& email = "");
  // A message of the help desk's inbox on the call, with that status; its id.
  std::int32_t AddMessage(std::int32_t call, const std::string& subject, int status = 0);

  // From now on the database refuses every row inserted into the table.
  void Refuse(const std::string& table);

  // An empty delta of the schema dataset, with the fields the server gives it.
  data::Delta EmptyDelta(const std::string& dataset);

 private:
  ServedService served_;
};

// Service calls that meet at one help call at the same moment, arriving in the order the test
// chooses: the call's row is held (FOR UPDATE) while each goes out, on a client of its own, and
// waits for it; once all wait, the row is let go. Bounded: a call that answers without waiting
// lets the next one go out.
using ServiceCall = std::function<void(contract::IVexService&)>;

class CallsAtOneRow {
 public:
  CallsAtOneRow(HelpDeskScene& scene, std::int32_t call);
  ~CallsAtOneRow();

  // Sends the request once the calls sent before it wait for the row.
  void Send(ServiceCall request);
  // Lets the row go: each call's refusal in the order they were sent ("" when it answered).
  std::vector<std::string> Answers();

 private:
  std::string url_;
  data::Connection holder_, watcher_;
  std::vector<std::future<std::string>> calls_;
  bool held_ = true;
};

// A customer's request through the web portal from that address, with that subject.
std::unique_ptr<contract::TSupportRequestNew> PortalRequest(const std::string& email, const std::string& subject);
// The customer's addition to the call, through the portal.
std::unique_ptr<contract::TSupportRequestActivity> PortalFollowUp(std::int32_t call, const std::string& email,
                                                                  const std::string& details);

// Appends an insert whose named fields hold the values (the others null).
void AddInsert(data::Delta& delta, const FieldValues& values);
// Appends a delete of the row whose named fields held the values.
void AddDelete(data::Delta& delta, const FieldValues& old_values);

// The dataset of that name in an answer; raises when it is missing.
data::Dataset DatasetIn(const std::unique_ptr<rpc::Binary>& answer, std::string_view name);

// The fields of the portal's answer's one call that hold a value, as "Field=value".
std::vector<std::string> FilledFields(const data::DataStream& history);

// The value of the field in the row.
data::Value Cell(const data::Dataset& dataset, std::size_t row, std::string_view field);
// The values of one field over every row, as text ("NULL" for none).
std::vector<std::string> Column(const data::Dataset& dataset, std::string_view field);

}  // namespace vex::service::testing
