// The open connections of each address, by its key (address_key.h), bounded by "Connections Per
// Address": a site's /64 holds no more than one IPv4 address may, however many addresses it draws.
// The listening thread asks before it takes a connection and counts the connection as it starts;
// closing threads give it back.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vex::host {

class AddressConnections {
 public:
  // `limit` 0: no bound, and nothing is counted.
  explicit AddressConnections(std::size_t limit) : limit_(limit) {}
  AddressConnections(const AddressConnections&) = delete;
  AddressConnections& operator=(const AddressConnections&) = delete;

  // Whether the address of key `address` may open one more.
  bool Admits(const std::string& address) const;
  void Opened(const std::string& address);
  void Closed(const std::string& address);

 private:
  const std::size_t limit_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> open_;
};

}  // namespace vex::host
