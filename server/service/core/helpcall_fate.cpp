#include "server/service/core/helpcall_fate.h"

#include "vex/lib/helpcall_texts.h"

namespace vex::service {

namespace {

// A call found merged may be merged on while its lock is awaited; each look follows the record
// the later merge left, and a few are more than a caller can meet.
constexpr int kLooks = 4;

}  // namespace

std::string HelpcallFate::Text() const {
  if (IsLive()) return {};
  const std::string name = std::to_string(number);
  if (!merged_into) return state == State::kDeleted ? lib::HelpcallDeletedText(name) : lib::NoHelpcallText(name);
  const std::string into = std::to_string(*merged_into);
  switch (state) {
    case State::kLive: return lib::HelpcallMergedText(name, into);
    case State::kDeleted: return lib::HelpcallMergedIntoDeletedText(name, into);
    case State::kMissing: break;
  }
  return lib::HelpcallMergedIntoMissingText(name, into);
}

std::optional<std::int32_t> MergedInto(data::Connection& db, std::int32_t call) {
  const data::QueryResult row = db.Execute("SELECT MergedIntoId FROM qmHelpcallMerges WHERE HelpcallId = $1", {call});
  if (row.RowCount() == 0) return std::nullopt;
  return std::stoi(std::string(row.Text(0, 0)));
}

HelpcallFate LockHelpcall(data::Connection& db, std::int32_t number) {
  HelpcallFate fate{number};
  for (int look = 0; look < kLooks; ++look) {
    const data::QueryResult row =
        db.Execute("SELECT IsArchived FROM qmHelpcalls WHERE Id = $1 FOR SHARE", {fate.Call()});
    if (row.RowCount() > 0) {
      fate.state = row.Text(0, 0) == "0" ? HelpcallFate::State::kLive : HelpcallFate::State::kDeleted;
      // Read under the lock: a merge into the call judges its customers before it lets go.
      if (fate.merged_into) {
        const char* same = "SELECT 1 FROM qmHelpcallMerges WHERE HelpcallId = $1 AND SameCustomer = 1";
        fate.same_customer = db.Execute(same, {number}).RowCount() > 0;
      }
      return fate;
    }
    const std::optional<std::int32_t> into = MergedInto(db, number);
    if (!into || into == fate.merged_into) break;
    fate.merged_into = into;
  }
  fate.state = HelpcallFate::State::kMissing;
  return fate;
}

}  // namespace vex::service
