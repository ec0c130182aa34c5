// The memory the bodies of requests being read or served may hold, and how much of it one address
// or one user may take. Whoever reaches the port can open requests and send their bodies slowly,
// and so can whoever holds a session, whatever his rights, so:
// - every body holds a part of one budget, "Body Budget" times "Max Request Size": what has come
//   of it, and its declared length once the library has judged it or it shows a session;
// - a body shown to carry a session the library checked holds that part for the session's holder
//   (its user, whichever of his sessions it is, or its monitor) and for its address: a holder takes
//   at most a quarter of the budget and an address half, so that what one user or one site holds
//   leaves the rest to the others;
// - a body not shown to carry such a session holds the same bytes in a budget of one "Max Request
//   Size", of which an address takes a sixteenth;
// - a body that declares at most a 1024th of "Max Request Size" (64 KiB by default: a portal
//   call) is held instead in a lane of its own of one "Max Request Size", of which an address
//   takes a 64th; a body the lane cannot take holds the budgets like any other;
// - of these, one of at most 4 KiB (a logon, a status query), less than its connection costs
//   anyway, is held by nobody: the connections an address and the host may have bound them, so
//   that such calls are read however full the lane and the budgets are.
// A share never stops one request: the first body of a holder or an address may take more.
// A holder whose body with a session ended before it was whole, having fallen behind the rate the
// host takes after its first seconds (cut at its deadline, or left by its client after), has no
// body but a small one read for a while (kSlowBodyPause): else a few users, each opening such a
// body again as the last one is cut, would keep everyone else's large requests out for good. A
// body left sooner, but behind that rate since its first byte, is forgiven once: a cancelled send
// or a dropped connection costs nothing, while a second such body of the holder's within
// kSlowBodyPause pauses him as a cut does (else opening such bodies again, each left just before
// its first seconds end, would hold the budget as well). A body left while it kept that rate
// counts for nothing. At most kPausedHoldersAtMost holders paused or forgiven are remembered, one
// mark each however many bodies he leaves, so that many users' slow bodies cost a bounded memory.
// A full memory forgets first the marks that are over, then of those only forgiven the one that
// ends first (he may be forgiven once more); it never frees a paused holder before his pause
// ends, whatever the others do. Full of paused holders, it remembers no one new: his body is let
// go as if forgiven, for pausing every holder it does not know would pause innocent users; only
// holders beyond kPausedHoldersAtMost paused within five minutes go so unpaused.
// An address counts by its key (address_key.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace vex::host {

class BodyBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::minutes kSlowBodyPause{5};
  static constexpr std::size_t kPausedHoldersAtMost = 4096;

  // Which budget had no room for a body: that of bodies without a session (or an address's share
  // of it), or that of all bodies (or the share of a session's holder or address); or the
  // session's holder is paused.
  enum class Refusal { kNone, kWithoutSession, kAllBodies, kHolderPaused };
  // How far behind the rate the host takes a body that ended before it was whole had fallen: past
  // its deadline (its first seconds over), or only behind that rate since its first byte.
  enum class Behind { kDeadline, kRateSinceStart };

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
    // holds nothing more. `holder` names who holds the session the body was shown to carry (0:
    // none yet); once it is shown, the body gives back its part of the budget of those without
    // one. Takes nothing when a budget or a share has no room, or the holder is paused at `now`.
    [[nodiscard]] Refusal Hold(std::size_t bytes, std::uint64_t holder, Clock::time_point now);
    // The body ends before it is whole, having fallen `behind` the rate the host takes: when it
    // holds a part of the budget as its session's, its holder is paused from `now`, but for the
    // first body of his within kSlowBodyPause that was behind only since its first byte.
    void PauseHolder(Behind behind, Clock::time_point now);
    void Release();

   private:
    enum class Place { kNowhere, kSmallLane, kWithSession, kWithoutSession };
    BodyBudget& budget_;
    const std::string address_;
    Place place_ = Place::kNowhere;
    std::uint64_t holder_ = 0;
    std::size_t held_ = 0;
  };

 private:
  // What each key holds of a budget, of which one key takes at most `share`.
  template <class Key>
  struct Shares {
    explicit Shares(std::size_t share_bytes) : share(share_bytes) {}
    const std::size_t share;
    std::unordered_map<Key, std::size_t> held;
    // Whether `key`, which holds `mine` of it in one body, may take `more` for that body.
    bool Spares(const Key& key, std::size_t mine, std::size_t more) const;
    void Take(const Key& key, std::size_t bytes);
    void Give(const Key& key, std::size_t bytes);
  };
  // A budget of its own, shared by addresses.
  struct Shared {
    Shared(std::size_t total_bytes, std::size_t share_bytes) : total(total_bytes), addresses(share_bytes) {}
    const std::size_t total;
    std::size_t used = 0;
    Shares<std::string> addresses;
    bool Spares(const std::string& address, std::size_t mine, std::size_t more) const;
    void Take(const std::string& address, std::size_t bytes);
    void Give(const std::string& address, std::size_t bytes);
  };

  // Holders paused, or forgiven a body, until a time: one mark each, and its end among those of
  // its kind, in the order of their ends.
  struct PausedHolders {
    struct Mark {
      Clock::time_point until;
      bool paused;
    };
    using Ends = std::set<std::pair<Clock::time_point, std::uint64_t>>;
    std::unordered_map<std::uint64_t, Mark> marks;
    Ends paused_ends;
    Ends forgiven_ends;
    bool Holds(std::uint64_t holder, Clock::time_point now) const;
    void Pause(std::uint64_t holder, Behind behind, Clock::time_point now);
    Ends& EndsOf(const Mark& mark) { return mark.paused ? paused_ends : forgiven_ends; }
    // Forgets the mark whose end comes first of `ends`.
    void ForgetFirst(Ends& ends);
  };

  const std::size_t small_body_;
  std::mutex mutex_;
  Shared small_lane_;
  Shared without_session_;
  const std::size_t all_total_;
  std::size_t all_used_ = 0;
  // The parts of all_total_ that bodies with a session hold, by holder and by address.
  Shares<std::uint64_t> session_holders_;
  Shares<std::string> session_addresses_;
  PausedHolders paused_;
};

}  // namespace vex::host
