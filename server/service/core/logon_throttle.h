// Failed logons per counted name (whom the caller counts them against: an account, or a name that
// is none), per source address (an IPv6 address by its /64, CountedAddress) and per network block
// (the address's /24 or /64): after half the allowed failures within the window each further
// failure is answered more slowly, and once the allowed number is reached (for a block,
// kBlockShare times it: a block holds many callers) logons under that name or from that address
// or block are refused until the oldest failures leave the window. Kept in memory by the server
// process; a right password resets the name. Names are counted as given: which names are one is
// the caller's to decide, as the database decides it.
//
// A logon refused for its name has cost the database its look-up, and fails nothing: the name as
// typed is remembered (its digest, with the count it found) and refused before any look-up while
// that count refuses, so that a locked-out user retrying his right password costs the database
// one look-up and refuses nobody behind his address. The look-ups of such logons, one per name
// as typed, are counted apart per address and block, kLookUpShare times the limit for an address,
// its block kBlockShare times the address's, within the same window, and once they are spent the
// address's logons are refused before any look-up: names that keep changing make no address have
// the database look names up without end. At most kMostTypedNames names as typed are remembered: a
// new one makes the one asked for longest ago forgotten, which frees nobody (its count still
// refuses it, after a look-up, and remembers it again). To push a user's name out between two of
// his tries, one must send as many new names, each a look-up his own addresses pay for.
//
// Any caller can send names of any length from as many networks as he holds, so the counts are
// bounded: a name, an address or a block is counted under its SHA-256 digest, the same few bytes
// whatever its length, and no name an attacker chooses shares a user's count; a key keeps only
// the failures its limit needs; at most kMostKeys keys are counted at once. When a new one finds
// them all taken, those whose failures left the window go, then, down to three quarters, those
// furthest from their limit (one failure of ten before nine of ten, the older first), so that a
// flood of new names, each a failure, clears no count that is near its limit.
//
// The failure that brings a name to its limit says so, for the caller to write a line naming the
// name that no count of repeated lines may swallow when it is an account's: once a window per
// name, the time of it kept with the name's count. So the lines are rationed as the failures
// are: each costs the limit's failures under one name, which the address and block limits share
// out.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/service/core/counted_memory.h"
#include "vex/lib/lru_map.h"

namespace vex::service {

struct LogonLimits {
  int failures = 10;  // 0 or less: no limit
  std::chrono::minutes window{10};
};

class LogonThrottle {
 public:
  static constexpr int kBlockShare = 4;
  static constexpr int kLookUpShare = kBlockShare;
  static constexpr std::size_t kMostKeys = std::size_t{1} << 15;
  // Fewer than the counts, so that the names remembered find their counts kept.
  static constexpr std::size_t kMostTypedNames = kMostKeys / 4;
  // A name's, an address's or a block's SHA-256 digest.
  using Key = std::array<unsigned char, 32>;

  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  explicit LogonThrottle(Clock clock = &std::chrono::steady_clock::now);

  // What refuses logons from an address: the address's or its block's count of failures or of
  // look-ups, which reached `limit` within the window.
  struct AddressRefusal {
    bool look_ups = false;
    bool block = false;
    std::size_t limit = 0;
  };
  // Whether logons from the address are refused for now, and why: asked before the name is looked
  // up, so that a refused caller costs the database nothing. The address is empty for callers in
  // this process, which count by name only.
  std::optional<AddressRefusal> RefusesAddress(std::string_view address, const LogonLimits& limits);
  // Whether logons counted under the name are refused for now.
  bool RefusesName(std::string_view counted_name, const LogonLimits& limits);
  // Whether the name as typed was found refused by its count, which still refuses it: asked
  // before the name is looked up.
  bool RefusesTypedName(std::string_view typed_name, const LogonLimits& limits);
  struct Failure {
    std::chrono::milliseconds delay{};  // how long to hold back its answer
    bool locked_name = false;           // it brought the name to its limit, first within the window
  };
  // Counts a failure.
  Failure Failed(std::string_view counted_name, std::string_view address, const LogonLimits& limits);
  // Counts the look-up of a logon from the address that its name's count then refused, and
  // remembers the name as typed for that count.
  void RefusedAfterLookUp(std::string_view typed_name, std::string_view counted_name, std::string_view address,
                          const LogonLimits& limits);
  void Succeeded(std::string_view counted_name);

  // The bytes the counts hold.
  std::size_t Bytes();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct Counted {
    explicit Counted(std::pmr::memory_resource* memory) : failures(memory) {}
    std::pmr::vector<TimePoint> failures;  // or look-ups; oldest first
    int share = 1;                         // of the limit: 1 for a name, else as AddressKeys says
    std::optional<TimePoint> locked;       // a name's: when its reaching the limit was last told
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };
  using Table = std::pmr::unordered_map<Key, Counted, KeyHash>;

  // The key's failures within the window, older ones dropped; 0 for a key not counted.
  std::size_t Recent(const Key& key, const LogonLimits& limits);
  // Adds a failure to the key's, whose count takes `share` times the limit; answers the key's
  // count, its failures those within the window. Valid until the next key is counted.
  Counted& Count(const Key& key, int share, const LogonLimits& limits);
  // Drops the keys whose failures left the window, then those furthest from their limit, down to
  // three quarters of kMostKeys.
  void MakeRoom(const LogonLimits& limits);
  // The keys of an address's count of failures or of look-ups, and of its block's: none for an
  // address that names no block, or for one whose block is all its counted address holds (an
  // IPv6 /64), whose limit the block's would never reach.
  struct AddressKeys {
    Key address;
    std::optional<Key> block;
    int share;  // the address's of the limit; its block's kBlockShare times that
  };
  static AddressKeys FailureKeys(std::string_view address) { return KeysOf("", 1, address); }
  static AddressKeys LookUpKeys(std::string_view address) { return KeysOf("look-ups of ", kLookUpShare, address); }
  static AddressKeys KeysOf(std::string_view kind, int share, std::string_view address);
  // The address's or its block's count that reached its limit, if one did.
  std::optional<AddressRefusal> Reached(const AddressKeys& keys, const LogonLimits& limits);
  // Adds one to the address's count and its block's; answers the address's count.
  std::size_t CountAddress(const AddressKeys& keys, const LogonLimits& limits);
  bool RefusesKey(const Key& name, const LogonLimits& limits);

  Clock clock_;
  std::mutex lock_;
  CountedMemory memory_;
  Table failures_{&memory_};
  // A name as typed, by its digest's bytes, and the key of the count that refused it.
  lib::LruMap<Key> typed_names_{kMostTypedNames};
};

}  // namespace vex::service
