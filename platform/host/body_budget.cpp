#include "platform/host/body_budget.h"

#include <limits>

namespace vex::host {
namespace {

constexpr std::size_t kSmallBodiesInMaxRequest = 1024;
constexpr std::size_t kSmallLaneShares = 64;
constexpr std::size_t kWithoutSessionShares = 16;
// An open connection costs some 20 KiB (its thread and the engine's buffers); a body of a fifth of
// that adds little to what the bounds on connections allow.
constexpr std::size_t kConnectionSizedBody = 4 << 10;

std::size_t Times(std::size_t bytes, std::size_t count) {
  return count != 0 && bytes > std::numeric_limits<std::size_t>::max() / count ? std::numeric_limits<std::size_t>::max()
                                                                               : bytes * count;
}

}  // namespace

BodyBudget::BodyBudget(std::size_t max_request_bytes, std::size_t body_budget)
    : small_body_(max_request_bytes / kSmallBodiesInMaxRequest),
      small_lane_{max_request_bytes, max_request_bytes / kSmallLaneShares},
      without_session_{max_request_bytes, max_request_bytes / kWithoutSessionShares},
      all_total_(Times(max_request_bytes, body_budget)) {}

bool BodyBudget::Shared::Spares(const std::string& address, std::size_t held, std::size_t more) const {
  if (more > total - used) return false;
  const auto mine = by_address.find(address);
  const std::size_t others = mine == by_address.end() ? 0 : mine->second - held;
  // An address's first body may take more than its share: a share never stops one request.
  return others == 0 || others + held + more <= share;
}

void BodyBudget::Shared::Take(const std::string& address, std::size_t bytes) {
  used += bytes;
  by_address[address] += bytes;
}

void BodyBudget::Shared::Give(const std::string& address, std::size_t bytes) {
  used -= bytes;
  const auto mine = by_address.find(address);
  if ((mine->second -= bytes) == 0) by_address.erase(mine);
}

bool BodyBudget::Lease::TakeSmallLane(std::size_t declared) {
  if (place_ != Place::kNowhere || declared == 0 || declared > budget_.small_body_) return false;
  if (declared > kConnectionSizedBody) {
    const std::lock_guard lock(budget_.mutex_);
    if (!budget_.small_lane_.Spares(address_, 0, declared)) return false;
    budget_.small_lane_.Take(address_, declared);
    held_ = declared;
  }
  place_ = Place::kSmallLane;
  return true;
}

BodyBudget::Refusal BodyBudget::Lease::Hold(std::size_t bytes, bool with_session) {
  if (place_ == Place::kSmallLane) return Refusal::kNone;
  const std::lock_guard lock(budget_.mutex_);
  if (with_session && place_ == Place::kWithoutSession) {
    budget_.without_session_.Give(address_, held_);
    place_ = Place::kWithSession;
  }
  if (bytes <= held_) return Refusal::kNone;
  const std::size_t more = bytes - held_;
  if (more > budget_.all_total_ - budget_.all_used_) return Refusal::kAllBodies;
  if (!with_session) {
    if (!budget_.without_session_.Spares(address_, held_, more)) return Refusal::kWithoutSession;
    budget_.without_session_.Take(address_, more);
  }
  budget_.all_used_ += more;
  held_ = bytes;
  place_ = with_session ? Place::kWithSession : Place::kWithoutSession;
  return Refusal::kNone;
}

void BodyBudget::Lease::Release() {
  if (held_ == 0) {
    place_ = Place::kNowhere;
    return;
  }
  const std::lock_guard lock(budget_.mutex_);
  if (place_ == Place::kSmallLane) {
    budget_.small_lane_.Give(address_, held_);
  } else {
    budget_.all_used_ -= held_;
    if (place_ == Place::kWithoutSession) budget_.without_session_.Give(address_, held_);
  }
  place_ = Place::kNowhere;
  held_ = 0;
}

}  // namespace vex::host
