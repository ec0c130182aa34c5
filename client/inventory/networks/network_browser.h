// What the network wizard's tree lists: entries below an entry, or the top level. On this
// system the one real source is the inventory itself: the networks already stored and the
// ranges the user typed in this run; there is no other network neighbourhood to browse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex::client {

class ServerList;

struct BrowseEntry {
  // The kinds of entry the tree shows, as the Networks table's DisplayType keeps them.
  static constexpr int kDomain = 1;
  static constexpr int kNetwork = 6;
  static constexpr int kRange = 12;
  static constexpr int kContainer = 2;  // usage bit: the entry has entries below it

  int display_type = 0;
  int usage = 0;
  std::string remote_name;
  std::string comment{};
  std::string provider{};
  // A range's bounds, for entries of kind kRange.
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

class NetworkBrowser {
 public:
  virtual ~NetworkBrowser() = default;
  // The entries below `under`; the top level for none. Raises what the source raises.
  virtual std::vector<BrowseEntry> Browse(const BrowseEntry* under) = 0;
  // A range the user typed; later top levels list it.
  virtual void RememberRange(std::uint32_t first, std::uint32_t last) = 0;
};

// The stored networks of the list (loaded on first browse) and the ranges typed, at the top
// level; nothing lies below them. A list that cannot be loaded raises RefusalTold (told once).
class InventoryNetworkBrowser final : public NetworkBrowser {
 public:
  explicit InventoryNetworkBrowser(ServerList& networks) : networks_(networks) {}
  std::vector<BrowseEntry> Browse(const BrowseEntry* under) override;
  void RememberRange(std::uint32_t first, std::uint32_t last) override;

 private:
  ServerList& networks_;
  std::vector<BrowseEntry> typed_;
};

}  // namespace vex::client
