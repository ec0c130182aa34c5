// The server's one in-memory event store. A client registers its client id for event sinks
// ("VexServerEvent", "VexMonitorEvent"); every event stored for a sink is queued for each
// session registered for it (minus the sender and the session-list rule of the writer), and
// handed out once when the client fetches its queue. Queues are bounded (the oldest event
// makes way), and a registration that has not fetched for a while expires.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rpc/event_writer.h"

namespace vex::dispatch {

struct EventRepositoryLimits {
  std::size_t max_events_per_client = 1000;
  std::size_t max_clients = 10000;
  std::chrono::seconds idle_expiry{15 * 60};
};

// One stored event message, shared by every queue it was given to.
using SharedEvent = std::shared_ptr<const rpc::Bytes>;

class InMemoryEventRepository final : public rpc::EventRepository {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `registry` reads the sink name out of each stored event and makes the writers; it must
  // outlive the repository.
  explicit InMemoryEventRepository(const rpc::ClassRegistry& registry,
                                   EventRepositoryLimits limits = {},
                                   Clock clock = &std::chrono::steady_clock::now);

  // Adds the sinks named in `event_types` (comma-separated, compared without regard to case)
  // to the client's registration. Raises rpc::Error when no sink is named or when the
  // repository already holds its limit of clients.
  void RegisterClient(const rpc::ClientId& client, std::string_view event_types);
  // Removes the named sinks; with none named, or none left, the registration goes.
  void UnregisterClient(const rpc::ClientId& client, std::string_view event_types);

  void StoreEvent(const rpc::ClientId& sender, rpc::Bytes event_message, bool exclude_sender,
                  bool exclude_list, std::string_view session_list) override;

  // The client's queued events in the order stored, and an empty queue; nothing for a client
  // that is not (or no longer) registered.
  std::vector<SharedEvent> TakeEvents(const rpc::ClientId& client);

  // A new writer of the sink whose interface GUID is `sink_guid`, storing into this
  // repository; raises rpc::Error for a GUID without a registered writer.
  std::unique_ptr<rpc::EventWriterBase> CreateWriter(std::string_view sink_guid);

 private:
  struct Registration {
    std::vector<std::string> sinks;
    std::deque<SharedEvent> queue;
    std::chrono::steady_clock::time_point last_seen;
  };

  void DropExpired(std::chrono::steady_clock::time_point now);

  const rpc::ClassRegistry& registry_;
  const rpc::BinaryMessage event_message_;  // each writer works on its own copy
  const EventRepositoryLimits limits_;
  const Clock clock_;
  std::mutex lock_;
  std::map<rpc::ClientId, Registration> clients_;
};

}  // namespace vex::dispatch
