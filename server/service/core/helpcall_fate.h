// What became of the help call a number names. A call deleted is archived and keeps its row; a
// call merged into another is removed, and qmHelpcallMerges names the call that remains. The call
// found is locked (FOR SHARE) until the caller's transaction ends, as a merge locks the calls it
// folds before it moves anything: what the caller then files under the call lands before the
// merge, which moves it along, or after it, and then finds the call merged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vex/data/connection.h"

namespace vex::service {

struct HelpcallFate {
  enum class State { kLive, kDeleted, kMissing };

  std::int32_t number = 0;                  // the number asked for
  std::optional<std::int32_t> merged_into;  // the call a merge folded it into
  State state = State::kMissing;            // of the call it is now: its own, or the one it went into
  // Merged away, its customer was the remaining call's as the merges that moved it found him.
  bool same_customer = false;

  // The call that number leads to: its own, or the one it was merged into.
  std::int32_t Call() const { return merged_into.value_or(number); }
  // The call whose customer what is filed under the number is for: the call it leads to, or the
  // number itself when it went into another customer's call.
  std::int32_t CustomerCall() const { return merged_into && !same_customer ? number : Call(); }
  // The call itself, there and not deleted.
  bool IsLive() const { return state == State::kLive && !merged_into; }
  // Deleted, or merged into another: a technician files nothing under that number any more.
  bool IsGone() const { return merged_into.has_value() || state == State::kDeleted; }
  // Why nothing is filed under the number: "Help call 10003 was deleted", "… was merged into help
  // call 10004", "There is no help call 10003"; empty for a live call.
  std::string Text() const;
};

HelpcallFate LockHelpcall(data::Connection& db, std::int32_t number);

// The call a merge folded that call into, whether or not it is still there.
std::optional<std::int32_t> MergedInto(data::Connection& db, std::int32_t call);

}  // namespace vex::service
