#include "server/service/core/helpcall_fate.h"

namespace vex::service {

namespace {

// A call found merged may be merged on while its lock is awaited; each look follows the record
// the later merge left, and a few are more than a caller can meet.
constexpr int kLooks = 4;

std::string NameOf(std::int32_t number) { return "help call " + std::to_string(number); }

}  // namespace

std::string HelpcallFate::Text() const {
  if (IsLive()) return {};
  if (!merged_into)
    return state == State::kDeleted ? "Help call " + std::to_string(number) + " was deleted"
                                    : "There is no " + NameOf(number);
  const std::string merged = "Help call " + std::to_string(number) + " was merged into " + NameOf(*merged_into);
  if (state == State::kLive) return merged;
  return merged + (state == State::kDeleted ? ", which was deleted" : ", which no longer exists");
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
