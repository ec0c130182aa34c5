// The memory the bodies of requests being read or served may hold, and how much of it one address
// may take. Whoever reaches the port can open requests and send their bodies slowly, so:
// - every body holds a part of one budget, "Body Budget" times "Max Request Size": what has come
//   of it, and its declared length once the library has judged it or it shows a session;
// - a body not shown to carry a session the library checked holds the same bytes in a budget of
//   one "Max Request Size", of which an address holding another such body takes a sixteenth;
// - a body that declares at most a 1024th of "Max Request Size" (64 KiB by default: a portal
//   call) is held instead in a lane of its own of one "Max Request Size", of which an address
//   takes a 64th; a body the lane cannot take holds the budgets like any other;
// - of these, one of at most 4 KiB (a logon, a status query), less than its connection costs
//   anyway, is held by nobody: the connections an address and the host may have bound them, so
//   that such calls are read however full the lane and the budgets are.
// An address counts by its key (address_key.h).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vex::host {

class BodyBudget {
 public:
  // Which budget had no room for a body.
  enum class Refusal { kNone, kWithoutSession, kAllBodies };

  BodyBudget(std::size_t max_request_bytes, std::size_t body_budget);
  BodyBudget(const BodyBudget&) = delete;
  BodyBudget& operator=(const BodyBudget&) = delete;

  // One request's body, from one address; given back when it ends.
  class Lease {
   public:
    Lease(BodyBudget& budget, std::string address) : budget_(budget), address_(std::move(address)) {}
    ~Lease() { Release(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Holds a body that declared `declared` bytes whole in the small lane (or nowhere, as above);
    // false when it is no small body or the lane or the address's share of it has no room.
    bool TakeSmallLane(std::size_t declared);
    // Holds `bytes` in all, or keeps what it holds when that is more; a body in the small lane
    // holds nothing more. A body shown to carry a session gives back its part of the budget of
    // those without one. Takes nothing when a budget has no room.
    [[nodiscard]] Refusal Hold(std::size_t bytes, bool with_session);
    void Release();

   private:
    enum class Place { kNowhere, kSmallLane, kWithSession, kWithoutSession };
    BodyBudget& budget_;
    const std::string address_;
    Place place_ = Place::kNowhere;
    std::size_t held_ = 0;
  };

 private:
  // An address's part of a budget shared by addresses.
  struct Shared {
    Shared(std::size_t total_bytes, std::size_t share_bytes) : total(total_bytes), share(share_bytes) {}
    const std::size_t total;
    const std::size_t share;
    std::size_t used = 0;
    std::unordered_map<std::string, std::size_t> by_address;
    // Whether `address`, which holds `held` of it in one body, may take `more` for that body.
    bool Spares(const std::string& address, std::size_t held, std::size_t more) const;
    void Take(const std::string& address, std::size_t bytes);
    void Give(const std::string& address, std::size_t bytes);
  };

  const std::size_t small_body_;
  std::mutex mutex_;
  Shared small_lane_;
  Shared without_session_;
  const std::size_t all_total_;
  std::size_t all_used_ = 0;
};

}  // namespace vex::host
